// The inventory's restore from the inventory record, when it is created in a level scene.
#include "characters/base/BaseCharacter.h"
#include "characters/weapons/RangedAmmo.h"
#include "core/flow/GameManager.h"
#include "core/save/InventoryState.h"
#include "interface/controls/ButtonPad.h"
#include "interface/controls/CustomButton.h"
#include "interface/controls/GamePanel.h"
#include "interface/controls/UIManager.h"
#include "interface/hud/HealthBar.h"
#include "interface/hud/StatusPanel.h"
#include "interface/inventory/AmmoInventoryItem.h"
#include "interface/inventory/Backpack.h"
#include "interface/inventory/Inventory.h"
#include "interface/items/ConsumableItem.h"
#include "interface/screens/KidsSavedPage.h"
#include "interface/screens/QuestLog.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace {

// Upper bound on carousel turns, so a saved name that matches no button ends the search instead of
// turning forever.
constexpr int kMaxWeaponTurns = 21;

// Gives null when there is no panel or no status panel, so callers must check. The bar set on the
// status panel wins; otherwise its descendants are searched, inactive ones included.
HealthBar* CurrentHealthBar() {
    GamePanel* panel = GamePanel::Current();
    StatusPanel* status = panel ? panel->StatusPanel.Get() : nullptr;
    if (!status) return nullptr;
    return status->HealthBar ? status->HealthBar.Get()
                             : status->GetObject().GetComponentInChildren<HealthBar>(true);
}

// A carried copy of a template: active from the start, so its creation step and the item table
// run, and it lies still.
ConsumableItem* MakeCopy(const ConsumableItem& original) {
    // The copy is switched on before its component is fetched, because templates may be inactive
    // in the scene. The result is null if the copied object carries no ConsumableItem, which
    // RestoreItems checks.
    platform::Object* copy = original.GetWorld().Instantiate(original.GetObject());
    copy->SetActive(true);
    return copy->GetComponent<ConsumableItem>();
}

}  // namespace

void Inventory::OnCreate() {
    Restore();
}

// The order matters: templates are gathered first because ammunition and items are looked up in
// them, and the lists are emptied beforehand so that a second run would not double them.
void Inventory::Restore() {
    CollectAmmoEntries();
    inventoryItems.clear();
    itemTemplates.clear();
    ammoTemplates.clear();
    // Inactive objects count here, both for the root and for its descendants. If the root is
    // missing the list stays empty, and RestoreItems then logs an error for each saved kind.
    if (platform::Object* root = GetWorld().FindIncludingInactive("Consumable Templates"))
        for (ConsumableItem* t : root->GetComponentsInChildren<ConsumableItem>(true))
            itemTemplates.push_back(t);
    if (platform::Object* root = GetWorld().FindIncludingInactive("Ranged Ammo Instances"))
        for (RangedAmmo* t : root->GetComponentsInChildren<RangedAmmo>(true))
            ammoTemplates.push_back(t);

    std::optional<InventoryState> record = InventoryState::LoadInventoryState();
    // These are process-wide, so they are reset before the check for a record; without one the
    // scene starts with no money and no key pieces rather than the previous scene's.
    KeyCounts.clear();
    MoneyBalance = 0;
    if (!record) {
        platform::Log::Debug("NO INVENTORY STATE FOUND");
        return;
    }

    // The counters and kZoneKidsSaved are read with the same index, so both must keep the same
    // zone order.
    const std::array<int*, 6> counters = KidsSavedPage::ZoneCounters();
    for (size_t zone = 0; zone < counters.size(); ++zone)
        *counters[zone] = (*record).*kZoneKidsSaved[zone];
    MoneyBalance = record->MoneyBalance;
    if (GameManager* gm = GameManager::Current()) gm->BasementUnlocked = record->BasementUnlocked;

    if (BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get()) {
        hero->WearingBackpack = record->WearingBackpack;
        if (record->WearingBackpack)
            if (auto* pack = hero->GetObject().GetComponentInChildren<::Backpack>(true))
                if (auto* r = pack->GetComponent<platform::MeshRenderer>()) r->SetEnabled(true);
    }

    // An empty saved list leaves the present ammunition entries alone; otherwise they are cleared
    // first, since AddAmmoInventoryItem adds to an existing entry and would count on top of it.
    if (!record->AmmoItemCounts.empty()) ClearAmmoInventory();
    for (const AmmoItemCount& saved : record->AmmoItemCounts)
        for (auto& tmpl : ammoTemplates)
            if (tmpl && tmpl->Type == saved.Type) AddAmmoInventoryItem(tmpl.Get(), saved.Count);

    RestoreItems(*record);

    QuestLog::RestoreEntries(record->NewQuestItems, record->CompletedQuestItems);
    UIManager* ui = UIManager::Current();
    if (QuestLog* log = ui ? ui->QuestLog.Get() : nullptr) log->UpdateUI();

    // Set after the items, so the record's number stands whatever the restored items granted on
    // the way.
    if (HealthBar* hearts = CurrentHealthBar()) hearts->SetNumberOfHearts(record->NumberOfHearts);

    // The carousel is filled when the button pad starts; the turns wait for that.
    selectedWeapon = record->SelectedWeapon;
    if (!selectedWeapon.empty()) Schedule(&Inventory::RestoreSelectedWeapon, 0);

    if (GameManager* gm = GameManager::Current()) gm->HideUsedItems();
}

// Makes one separate object per saved unit: a saved count of 3 bananas gives three copies and
// three AddInventoryItem calls, without game events. A kind with no template is logged and
// skipped, and the rest still load.
void Inventory::RestoreItems(const InventoryState& record) {
    for (const ConsumableItemCount& saved : record.ConsumableItemCounts) {
        const bool key = saved.Type == ConsumableItemType::Key;
        ConsumableItem* tmpl = nullptr;
        for (auto& t : itemTemplates) {
            // Key pieces of different colours share one type, so the colour must match too; for
            // other types it is ignored. The first match is used.
            if (t && t->Type == saved.Type && (!key || t->KeyColor == saved.KeyColor)) {
                tmpl = t.Get();
                break;
            }
        }
        if (!tmpl) {
            platform::Log::Error("Consumable item not found ConsumableItemCount");
            continue;
        }
        if (!key) platform::Log::Debug("LOADING ITEM TYPE:" + ToString(saved.Type));
        for (int i = 0; i < saved.Count; ++i) {
            ConsumableItem* copy = MakeCopy(*tmpl);
            if (!copy) continue;
            if (!key) {
                // Stops the spin of power chips and makes the body kinematic, so the carried copy
                // does not fall or get pushed about. Key pieces skip this.
                copy->AllowRotate = false;
                if (auto* body = copy->GetComponent<platform::Rigidbody>()) body->SetIsKinematic(true);
            }
            AddInventoryItem(copy, false);
        }
    }
}

void Inventory::RestoreSelectedWeapon() {
    GamePanel* panel = GamePanel::Current();
    ButtonPad* pad = panel ? panel->ButtonPad.Get() : nullptr;
    if (!pad) return;
    // The active button is checked before each turn: if the saved weapon is already active nothing
    // turns, and if it is two places on, ChangeWeapon runs twice.
    for (int turn = 0; turn < kMaxWeaponTurns; ++turn) {
        if (pad->ActiveButton && pad->ActiveButton->GetObject().Name() == selectedWeapon) return;
        pad->ChangeWeapon();
    }
    platform::Log::Debug("CANNOT SET SELECTED WEAPON - NAME MISMATCH");
}
