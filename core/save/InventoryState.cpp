/*
 * Ties the inventory record to its one file: SaveCodec turns the record into bytes and back, and
 * the savefiles helpers write, load and delete them.
 */
#include "core/save/InventoryState.h"

#include "core/save/RecordChecks.h"
#include "core/save/SaveCodec.h"
#include "core/save/SaveFiles.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

std::string InventoryState::FilePath() {
    return savefiles::Path("/inventory.txt");
}

void InventoryState::SaveInventoryState(const InventoryState& state) {
    savefiles::Write(FilePath(), SaveCodec::Write(state));
}

std::optional<InventoryState> InventoryState::LoadInventoryState() {
    // The loader is given the log prefix, the size limit and the codec's reader, so this class
    // holds no file handling of its own.
    return savefiles::Load<InventoryState>(
        FilePath(), "ERROR LOADING INVENTORY STATE: ", recordchecks::kMaxInventoryBytes,
        [](auto bytes, std::string* error) { return SaveCodec::ReadInventoryState(bytes, error); });
}

void InventoryState::DeleteSavedInventoryState() {
    savefiles::Delete(FilePath(), "Error deleting inventory ");
}
