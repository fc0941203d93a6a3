// The game manager's vent taps. A new vent changes only the discovered vents of the stored inventory
// record: a whole new record would also store the items, money and kids gained since the last save
// while the scene record still lists them, and a reload after a death would hand them out again.
#include <algorithm>
#include <optional>

#include "core/flow/GameManager.h"
#include "core/save/InventoryState.h"
#include "interface/controls/UIManager.h"
#include "interface/hud/OkPrompt.h"
#include "interface/map/LevelMap.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace {
void LogSaveError(const std::exception& e) {
    platform::Log::Error(std::string("ERROR SAVING INVENTORY STATE: ") + e.what());
}
}  // namespace

void GameManager::TapVent(Door& vent) {
    UIManager* ui = uiManager.Get();
    LevelMap* map = ui ? ui->LevelMap.Get() : platform::FindObjectOfType<LevelMap>();
    std::optional<InventoryState> record = InventoryState::LoadInventoryState();
    if (!record) {
        // The first record of a game: everything as it stands now, as a save would write it.
        try {
            InventoryState::SaveCurrentInventoryState();
        } catch (const std::exception& e) {
            LogSaveError(e);
        }
        record = InventoryState::LoadInventoryState();
    }
    bool isNew = !record || !map || !map->IsVentEnabled(vent);
    if (isNew && map) {
        map->AddEnabledVent(vent);
        std::string key = map->VentKey(vent);
        if (record && std::find(record->EnabledVents.begin(), record->EnabledVents.end(), key) ==
                          record->EnabledVents.end()) {
            record->EnabledVents.push_back(key);
            try {
                InventoryState::SaveInventoryState(*record);
            } catch (const std::exception& e) {
                LogSaveError(e);
            }
        }
    }
    OkPrompt* prompt = ui ? ui->OkPrompt.Get() : platform::FindObjectOfType<OkPrompt>();
    if (prompt) prompt->Show(isNew);
}
