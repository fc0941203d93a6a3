// SaveState: where the game was last saved, the scene and the hero's position. The title screen
// offers continuing only when it loads. Kept in "/savestate.txt" in the data folder.
#pragma once

#include <optional>
#include <string>

#include "core/save/SVector3.h"

class SaveState {
public:
    std::string LastSceneName;
    SVector3 LastPosition;

    // Replaces the file atomically. When it cannot be written the reason is logged and the old file
    // is left as it was.
    static void SaveSaveState(const SaveState& state);
    // The hero's position and the active scene's name, written at once.
    static void SaveCurrentSaveState();
    // None when there is no file. A file that cannot be read is moved aside and logged.
    static std::optional<SaveState> LoadSaveState();
    static void DeleteSavedSaveState();
    static std::string FilePath();

    bool operator==(const SaveState&) const = default;
};
