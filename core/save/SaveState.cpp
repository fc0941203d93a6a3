/*
 * Ties the save state to its single file: SaveCodec converts between record and bytes, while
 * savefiles supplies the path, queues writes and deletes, and on loading applies the size cap and
 * sets a damaged file aside.
 */
#include "core/save/SaveState.h"

#include "core/save/RecordChecks.h"
#include "core/save/SaveCodec.h"
#include "core/save/SaveFiles.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

std::string SaveState::FilePath() {
    return savefiles::Path("/savestate.txt");
}

void SaveState::SaveSaveState(const SaveState& state) {
    savefiles::Write(FilePath(), SaveCodec::Write(state));
}

std::optional<SaveState> SaveState::LoadSaveState() {
    return savefiles::Load<SaveState>(
        FilePath(), "ERROR LOADING SAVE STATE: ", recordchecks::kMaxSaveStateBytes,
        [](auto bytes, std::string* error) { return SaveCodec::ReadSaveState(bytes, error); });
}

void SaveState::DeleteSavedSaveState() {
    savefiles::Delete(FilePath(), "Error deleting save state ");
}
