// Inventory: the hero's store of picked-up things, on his inventory object. It holds the carried
// items (the picked-up objects themselves, hidden), one ammunition entry per kind, and the
// process-wide money balance and key pieces. AddInventoryItem is the one entry point for pickups
// (taps on items and containers, the store, the restore); what a pickup grants besides is handed on
// at once (a heart to the health bar, weapons and the gadget to the button pad, the backpack to
// the hero). When created in a level scene it rebuilds everything from the inventory record and
// then has the game manager hide the items that the scene record no longer lists.
// Reads from the scene: the AmmoInventoryItems on its object and active descendants; the objects
// "Consumable Templates" and "Ranged Ammo Instances"; the hero, the HUD and the button pad.
// Offers: the pickup and removal operations, the lists, MoneyBalance, KeyCounts, FillKeyPieces.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/save/KeyColor.h"
#include "interface/inventory/InventoryItem.h"
#include "platform/core/TypeInfo.h"

class AmmoInventoryItem;
class ConsumableItem;
class InventoryState;
class RangedAmmo;

class Inventory final : public platform::Component {
public:
    // Process-wide; each level scene's restore resets them to the record's values.
    static inline float MoneyBalance = 0;               // dollars
    static inline std::map<::KeyColor, int> KeyCounts;  // a colour absent counts as 0 pieces

    static void ResetStatics() {
        MoneyBalance = 0;
        KeyCounts.clear();
    }

    // Takes the item according to its type; game events only when triggerEvent.
    void AddInventoryItem(ConsumableItem* item, bool triggerEvent);
    // Adds the shots to the entry of the same kind, or appends an entry of its own.
    void AddAmmoInventoryItem(RangedAmmo* ammo, int count);
    void ClearAmmoInventory();
    // Removes the first carried entry of the item's type, which need not hold the item itself.
    void RemoveInventoryItem(ConsumableItem* item);
    const std::vector<InventoryItem>& GetInventoryItems() const { return inventoryItems; }
    const std::vector<platform::Ref<AmmoInventoryItem>>& GetAmmoInventoryItems();
    static void FillKeyPieces();

    // Named call: turns the carousel to the saved weapon once the button pad has filled it.
    void RestoreSelectedWeapon();

    void OnCreate() override;

    static void Describe(platform::TypeInfo<Inventory>& t);

private:
    void Restore();
    void RestoreItems(const InventoryState& record);
    void TakeCarriedItem(ConsumableItem& item, bool triggerEvent);
    void CollectAmmoEntries();

    std::vector<platform::Ref<AmmoInventoryItem>> ammoInventoryItems;
    std::vector<InventoryItem> inventoryItems;
    std::vector<platform::Ref<ConsumableItem>> itemTemplates;
    std::vector<platform::Ref<RangedAmmo>> ammoTemplates;
    std::string selectedWeapon;  // the record's, until the carousel has been turned to it
};
