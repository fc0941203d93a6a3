/*
 * Turns a picked-up item into its effect. AddInventoryItem branches on the item's type:
 * consumables, money, ammunition, keys and gear change a count or unlock something and their
 * object is switched off, while other types go to TakeCarriedItem, which keeps the object itself
 * in inventoryItems. Ammunition is held as component entries under this object and shared with the
 * wheel, so their counts change in place.
 */
#include "interface/inventory/Inventory.h"

#include <algorithm>

#include "characters/base/BaseCharacter.h"
#include "characters/weapons/RangedAmmo.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "core/flow/GameUtils.h"
#include "interface/controls/ButtonPad.h"
#include "interface/controls/GamePanel.h"
#include "interface/hud/BatteryBugGuage.h"
#include "interface/hud/HealthBar.h"
#include "interface/hud/MoneyText.h"
#include "interface/hud/Recticle.h"
#include "interface/hud/StatusPanel.h"
#include "interface/inventory/AmmoInventoryItem.h"
#include "interface/inventory/MoneyFormat.h"
#include "interface/items/ConsumableItem.h"
#include "interface/screens/InventoryManager.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

using T = ConsumableItemType;

namespace {

constexpr int kInterfaceLayer = 5;
const platform::Color kMoneyFoundColor = platform::Color::Green();

ButtonPad* CurrentButtonPad() {
    GamePanel* panel = GamePanel::Current();
    return panel ? panel->ButtonPad.Get() : nullptr;
}

// An empty result means the kind has no pickup event of its own, as with the marbles; the caller
// tests for it before triggering.
std::string_view AmmoPickupEvent(RangedAmmoType type) {
    switch (type) {
        case RangedAmmoType::BBs:
            return GameEvents::WeaponBbsPickUp;
        case RangedAmmoType::BouncyBalls:
            return GameEvents::WeaponBounceBallPickUp;
        case RangedAmmoType::Pencils:
            return GameEvents::WeaponPencilsPickUp;
        case RangedAmmoType::CherryBombs:
            return GameEvents::WeaponBombsPickUp;
        case RangedAmmoType::Marbles:
            break;
    }
    return {};
}

}  // namespace

void Inventory::Describe(platform::TypeInfo<Inventory>& t) {
    t.Summary("The hero's store of picked-up things, on his inventory object.");
    t.Method("RestoreSelectedWeapon", &Inventory::RestoreSelectedWeapon);
}

void Inventory::AddInventoryItem(ConsumableItem* item, bool triggerEvent) {
    if (!item) return;
    platform::Log::Debug("ADDING " + item->ItemName);
    // Silences only the events: with triggerEvent false the counts, unlocks, saves and money
    // notice still happen.
    auto event = [triggerEvent](std::string_view name) {
        if (triggerEvent) GameUtils::TriggerEvent(name);
    };
    platform::Object& object = item->GetObject();
    ButtonPad* pad = CurrentButtonPad();
    switch (item->Type) {
        case T::SweetBread:
            if (StatusPanel* status =
                    GamePanel::Current() ? GamePanel::Current()->StatusPanel.Get() : nullptr)
                if (HealthBar* hearts = status->HealthBar
                                            ? status->HealthBar.Get()
                                            : status->GetObject().GetComponentInChildren<HealthBar>(true))
                    hearts->AddHeart();
            item->IsVisible = false;
            object.SetActive(false);
            // Saved after the heart is added and the item switched off, so both changes come
            // before the save.
            GameManager::SaveGameState();
            event(GameEvents::ConsumablesHeartAdded);
            return;
        case T::Money:
            event(GameEvents::ConsumablesPickupMoney);
            // An amount of 1.5 raises the balance by 1.5 and sends the notice "+$1.50".
            MoneyBalance += item->MoneyAmount;
            if (MoneyText* text = MoneyText::Current())
                text->SendText("+$" + money::FormatN2(item->MoneyAmount), kMoneyFoundColor);
            item->IsVisible = false;
            object.SetActive(false);
            return;
        case T::Ammo: {
            RangedAmmo* ammo = item->GetRangedAmmo();
            if (!ammo) {
                // Nothing to add it to: the item stays where it lies rather than vanish.
                platform::Log::Warning("Ammunition item " + object.Name() +
                                       " has no ammunition kind; left in the scene");
                return;
            }
            // A kind with its own event triggers two, that one and then the general pickup;
            // marbles trigger just the general one.
            if (std::string_view e = AmmoPickupEvent(ammo->Type); !e.empty()) event(e);
            event(GameEvents::InventoryPickUpItem);
            AddAmmoInventoryItem(ammo, item->RangedAmmoCount);
            item->IsVisible = false;
            object.SetActive(false);
            return;
        }
        case T::Key: {
            auto held = KeyCounts.find(item->KeyColor);
            // The first key piece of a colour stores 1, the next 2, and so on.
            KeyCounts[item->KeyColor] = held == KeyCounts.end() ? 1 : held->second + 1;
            event(GameEvents::ConsumablesPickupKey);
            item->IsVisible = false;
            object.SetActive(false);
            return;
        }
        case T::Backpack:
            if (BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get()) hero->ShowBackpack();
            object.SetActive(false);
            event(GameEvents::InventoryPickUpItem);
            return;
        case T::Slingshot:
            if (pad) pad->UnlockSlingshot();
            object.SetActive(false);
            event(GameEvents::InventoryPickUpItem);
            platform::Log::Debug("UNLOCKING SLINGSHOT");
            return;
        case T::Sword:
            if (pad) pad->UnlockSword();
            object.SetActive(false);
            event(GameEvents::InventoryPickUpItem);
            platform::Log::Debug("UNLOCKING SWORD");
            return;
        case T::Duveru:
            if (pad) pad->UnlockDuveru();
            // The gauge is brought up now only if the game panel is in view.
            if (GamePanel* panel = GamePanel::Current();
                panel && panel->IsShowing() && panel->BatteryBugGuage)
                panel->BatteryBugGuage->Show();
            object.SetActive(false);
            // Without the backpack the screen stays shut, and so does its gadget page: opened
            // unseen, it would lie over the main buttons at the backpack's first opening.
            if (InventoryManager* screen = InventoryManager::Current()) {
                screen->Show();
                if (screen->IsShowing()) screen->ShowDuveruScreen();
            }
            event(GameEvents::InventoryPickUpItem);
            platform::Log::Debug("UNLOCKING DUVERU");
            return;
        case T::AgamemnonScepter:
            if (pad) pad->UnlockScepter();
            object.SetActive(false);
            event(GameEvents::EnvironmentNewWeapon);
            platform::Log::Debug("UNLOCKING SCEPTER");
            // The scepter's pickup saves the game straight away, after the unlock and with its
            // object already off.
            GameManager::SaveGameState();
            return;
        default:
            TakeCarriedItem(*item, triggerEvent);
            return;
    }
}

// Keeps the item's own object rather than a copy: it is detached, stilled and hidden, and the list
// entry refers to it.
void Inventory::TakeCarriedItem(ConsumableItem& item, bool triggerEvent) {
    if (triggerEvent) {
        // The health bonus is tested first, so an item with a bonus of 1 or more gets the health
        // event whatever its type.
        if (item.HealthBonus >= 1)
            GameUtils::TriggerEvent(GameEvents::ConsumablesPickupHealth);
        else if (item.Type == T::DuveruMindControl || item.Type == T::DuveruPushPull)
            GameUtils::TriggerEvent(GameEvents::ConsumablesPickupDuveruStuff);
        else
            GameUtils::TriggerEvent(GameEvents::InventoryPickUpItem);
    }
    InventoryItem entry;
    entry.ConsumableItem = &item;
    item.IsVisible = false;
    platform::Object& object = item.GetObject();
    // Taken out of its place in the scene's hierarchy, so it no longer depends on the object it
    // lay under.
    object.GetTransform().SetParent(nullptr, true);
    // A kinematic body is not moved by gravity or collisions, so the carried object stays put
    // while it remains active.
    if (auto* body = object.GetComponent<platform::Rigidbody>()) body->SetIsKinematic(true);
    GameUtils::SetLayerRecursive(object, kInterfaceLayer);
    item.SetRenderers(false);
    if (item.Collider) item.Collider->SetEnabled(false);
    // The object stays active: the items screen shows it.
    inventoryItems.push_back(entry);
}

// Entries are matched by ammunition type, not by template object: 5 shots from another template of
// a held type with 10 raise that entry to 15.
void Inventory::AddAmmoInventoryItem(RangedAmmo* ammo, int count) {
    if (!ammo) return;
    for (auto& entry : GetAmmoInventoryItems()) {
        if (entry && entry->RangedAmmo && entry->RangedAmmo->Type == ammo->Type) {
            entry->Count += count;
            return;
        }
    }
    // An entry of its own, beside the scene's entries.
    platform::Object* holder = GetWorld().CreateObject(ammo->GetObject().Name() + " Entry", &GetObject());
    // The entry has to sit under this object, because CollectAmmoEntries rebuilds the list from
    // the children and would lose one placed elsewhere.
    auto* entry = holder->AddComponent<AmmoInventoryItem>();
    entry->RangedAmmo = ammo;
    entry->Count = count;
    // Added after the search loop has ended, since growing the vector inside it could invalidate
    // the loop's iterators.
    ammoInventoryItems.push_back(entry);
    // The wheel keeps its own list, filled by LoadAmmo, so a new entry has to be handed to it; its
    // next ShowAll can then place the kind on a free option.
    if (Recticle* wheel = GamePanel::Current() ? GamePanel::Current()->AmmoRecticle.Get() : nullptr)
        wheel->AddLoadedItem(entry);
}

// Sets the counts to 0 but keeps the entries, so the wheel's references still hold and a later
// pickup adds to the same entry.
void Inventory::ClearAmmoInventory() {
    for (auto& entry : GetAmmoInventoryItems())
        if (entry) entry->Count = 0;
}

void Inventory::RemoveInventoryItem(ConsumableItem* item) {
    if (!item) return;
    platform::Log::Debug("Trying remove...");
    // Matches by type, so the item removed is the first carried one of that type and need not be
    // the object passed in. Entries whose reference is empty are skipped, which makes the use of
    // taken below valid.
    auto it = std::find_if(inventoryItems.begin(), inventoryItems.end(), [&](const InventoryItem& e) {
        return e.ConsumableItem && e.ConsumableItem->Type == item->Type;
    });
    if (it == inventoryItems.end()) return;
    // Fetched before the erase, which invalidates the iterator.
    ConsumableItem* taken = it->ConsumableItem.Get();
    platform::Log::Debug("Removing inventory item " + taken->ItemName);
    inventoryItems.erase(it);
    taken->IsVisible = false;
    taken->SetRenderers(false);
    taken->GetObject().SetActive(false);
    platform::Log::Debug("Successfully removed " + taken->GetObject().Name());
}

const std::vector<platform::Ref<AmmoInventoryItem>>& Inventory::GetAmmoInventoryItems() {
    // Until this component is created, each call rebuilds the list from the children, so another
    // component can ask for the entries early. Such a call refills the same vector, so iterators
    // into it must not be kept across calls.
    if (!IsCreated()) CollectAmmoEntries();
    return ammoInventoryItems;
}

void Inventory::CollectAmmoEntries() {
    // Emptied first, as repeated early calls would otherwise list each entry again.
    ammoInventoryItems.clear();
    for (AmmoInventoryItem* entry : GetObject().GetComponentsInChildren<AmmoInventoryItem>())
        ammoInventoryItems.push_back(entry);
}

void Inventory::FillKeyPieces() {
    GameUtils::TriggerEvent(GameEvents::ConsumablesPickupKey);
    // Sets the count rather than adding to it: a colour with no pieces and one with some both end
    // at kKeyPiecesNeeded. The pickup event is triggered once for the whole set, not per colour.
    for (const auto& colour : kKeyColorEntries)
        KeyCounts[colour.Value] = kKeyPiecesNeeded;
}
