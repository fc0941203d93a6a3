// SceneState: what changed in one level scene (characters, gates, items, doors, triggers, cages,
// crystals, the basement's conversation progress), written at every save for the active scene and
// read when the scene is created. Kept in "/" + scene name + "_scene.txt" in the data folder.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/save/CharacterState.h"

class SceneState {
public:
    std::string SceneName;
    std::vector<CharacterState> CharacterStates;
    std::vector<std::string> EnabledBarricades;
    std::vector<std::string> EnabledConsumableItems;
    std::vector<std::string> OpenDoors;
    std::vector<std::string> ClosedDoors;
    std::vector<std::string> LockedDoors;
    std::vector<std::string> EnabledCameraPathTriggers;
    std::vector<std::string> EnabledCages;
    std::vector<std::string> EnabledCrystals;
    bool PlayedOpeningPath = false;
    int CurrentConversationIndex = 0;
    bool PlayedIntroConversation1 = false;

    // The level scenes whose files a new game deletes.
    static constexpr std::array<std::string_view, 8> sceneNames{
        "PetesHouse",       "HighSchool_Zone1", "HighSchool_Zone2", "HighSchool_Zone3",
        "HighSchool_Zone4", "HighSchool_Zone5", "HighSchool_Zone6", "HighSchool_Basement"};

    // Writes the file named after state.SceneName, atomically. When it cannot be written the reason
    // is logged and the old file is left as it was.
    static void Save(const SceneState& state);
    // The active scene's record; none when there is no file. A file that cannot be read is moved aside
    // (see savefiles::SetAside) and logged.
    static std::optional<SceneState> LoadSceneState();
    static std::optional<SceneState> LoadSceneState(std::string_view sceneName);
    // Deletes the files of every scene in sceneNames; one that cannot be deleted is logged and the
    // others are still deleted.
    static void DeleteSavedSceneStates();
    static std::string FilePath(std::string_view sceneName);

    // The active scene as it stands: characters, the dead, gates, cages, crystals, items, doors,
    // camera-path triggers and the basement script's progress.
    static SceneState GatherCurrentSceneState();
    // Gathers the active scene and writes its file.
    static void SaveCurrentSceneState();

    bool operator==(const SceneState&) const = default;
};
