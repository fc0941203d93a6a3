// Gathering the hero's inventory and the level's progress values into the inventory record.
#include "characters/base/BaseCharacter.h"
#include "characters/weapons/RangedAmmo.h"
#include "core/flow/GameManager.h"
#include "core/save/InventoryState.h"
#include "core/save/SceneState.h"
#include "interface/controls/ButtonPad.h"
#include "interface/controls/CustomButton.h"
#include "interface/controls/GamePanel.h"
#include "interface/controls/UIManager.h"
#include "interface/hud/DuveruRecticle.h"
#include "interface/hud/HealthBar.h"
#include "interface/inventory/AmmoInventoryItem.h"
#include "interface/inventory/Inventory.h"
#include "interface/items/ConsumableItem.h"
#include "interface/map/LevelMap.h"
#include "interface/screens/KidsSavedPage.h"
#include "interface/screens/QuestLog.h"
#include "platform/core/Log.h"

// Reads live objects and shared values without changing them. Where the panel, the level map, the
// hero or his inventory is missing, the fields that depend on it keep the values of a fresh
// record, so a save made at such a moment stores those.
InventoryState InventoryState::GatherCurrentInventoryState() {
    InventoryState record;
    // Keys are written as one entry per colour with its count, taken from the shared KeyCounts and
    // so independent of the hero.
    for (const auto& [colour, pieces] : Inventory::KeyCounts)
        record.ConsumableItemCounts.push_back({ConsumableItemType::Key, colour, pieces});

    UIManager* ui = UIManager::Current();
    GamePanel* panel = GamePanel::Current();
    if (DuveruRecticle* modes = panel ? panel->DuveruRecticle.Get() : nullptr) {
        record.DuveruPushPullPowerUnlocked = modes->PushPullPowerUnlocked;
        record.DuveruMindControlPowerUnlocked = modes->MindControlPowerUnlocked;
    }

    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    record.MoneyBalance = Inventory::MoneyBalance;
    record.WearingBackpack = hero && hero->WearingBackpack;

    ButtonPad* pad = panel ? panel->ButtonPad.Get() : nullptr;
    if (pad) {
        record.UnlockedDuveru = pad->CanUseDuveru();
        record.UnlockedSword = pad->CanUseSword();
        record.UnlockedScepter = pad->CanUseScepter();
        record.UnlockedSlingshot = pad->CanUseSlingshot();
    }
    if (LevelMap* map = ui ? ui->LevelMap.Get() : nullptr) record.EnabledVents = map->enabledVentNames;

    if (GameManager* gm = GameManager::Current()) record.BasementUnlocked = gm->BasementUnlocked;
    const std::array<int*, 6> counters = KidsSavedPage::ZoneCounters();
    // Counters and record members are paired by index alone, so ZoneCounters and kZoneKidsSaved
    // must list the zones in the same order.
    for (size_t zone = 0; zone < counters.size(); ++zone)
        record.*kZoneKidsSaved[zone] = *counters[zone];

    if (Inventory* inventory = hero ? hero->Inventory.Get() : nullptr) {
        // Each item becomes an entry of its own with count 1, so three of a kind give three
        // entries. The colour is always Red here, whatever the item.
        for (const InventoryItem& entry : inventory->GetInventoryItems())
            if (entry.ConsumableItem)
                record.ConsumableItemCounts.push_back({entry.ConsumableItem->Type, KeyColor::Red, 1});
        for (const auto& entry : inventory->GetAmmoInventoryItems()) {
            if (!entry || !entry->RangedAmmo) continue;
            record.AmmoItemCounts.push_back({entry->RangedAmmo->Type, entry->Count});
            platform::Log::Debug("SAVING ITEM TYPE:" + ToString(entry->RangedAmmo->Type) +
                                 std::to_string(entry->Count));
        }
    }

    record.NewQuestItems = QuestLog::GetNewItems();
    record.CompletedQuestItems = QuestLog::GetCompletedItems();
    record.NumberOfHearts = HealthBar::NumHearts;
    // The weapon is stored as the object name of its button, so renaming that object changes what
    // is saved. With no active button the field is left untouched.
    if (pad && pad->ActiveButton) record.SelectedWeapon = pad->ActiveButton->GetObject().Name();
    return record;
}

// The scene goes first: if saving it throws, the inventory record is not written. The stored
// inventory then cannot hold items that an older scene record still lists as lying about.
void InventoryState::SaveCurrentInventoryState() {
    SceneState::SaveCurrentSceneState();
    SaveInventoryState(GatherCurrentInventoryState());
}
