#include "core/save/SceneState.h"

#include "core/save/RecordChecks.h"
#include "core/save/SaveCodec.h"
#include "core/save/SaveFiles.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"

std::string SceneState::FilePath(std::string_view sceneName) {
    // "PetesHouse" gives "/PetesHouse_scene.txt". The suffix must match the one in savefiles'
    // IsRecordFileName, or leftover temporary files of scenes would no longer be recognised.
    return savefiles::Path("/" + std::string(sceneName) + "_scene.txt");
}

void SceneState::Save(const SceneState& state) {
    // The file follows the record's own SceneName, not the scene active at the time.
    savefiles::Write(FilePath(state.SceneName), SaveCodec::Write(state));
}

std::optional<SceneState> SceneState::LoadSceneState() {
    return LoadSceneState(platform::Scenes::ActiveName());
}

std::optional<SceneState> SceneState::LoadSceneState(std::string_view sceneName) {
    return savefiles::Load<SceneState>(
        FilePath(sceneName), "ERROR LOADING SCENESTATE: ", recordchecks::kMaxSceneBytes,
        [](auto bytes, std::string* error) { return SaveCodec::ReadSceneState(bytes, error); });
}

void SceneState::DeleteSavedSceneStates() {
    // A file left behind is reported, and the later ones still go: none of them may be restored
    // into the new game.
    for (std::string_view name : sceneNames)
        savefiles::Delete(FilePath(name), "Error deleting scenes ");
}
