/*
 * Shows the hero's carried items in a grid, previews the selected one and applies, installs or
 * quick-slots it. UpdateItems copies the inventory order into the slots and selects the first;
 * SelectItem then builds a preview copy, and selectedItem refers to that copy. The use and
 * quick-slot actions therefore find the carried entry again by its type. useItem is the common
 * path for consuming: it applies the effect, removes one entry, refills the quick slot if needed
 * and ends in UpdateItems, which makes a new selection. Money, key counts and battery charge are
 * static values shared with other classes.
 */
#include "interface/screens/ItemsScreen.h"

#include <algorithm>
#include <cstdio>

#include "characters/base/BaseCharacter.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "core/flow/GameUtils.h"
#include "interface/hud/BatteryBugGuage.h"
#include "interface/hud/DuveruRecticle.h"
#include "interface/hud/KeyUI.h"
#include "interface/inventory/Inventory.h"
#include "interface/items/ConsumableItem.h"
#include "interface/screens/ItemsScreenSlot.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using T = ConsumableItemType;

namespace {

BaseCharacter* Hero() {
    return GameManager::CurrentPlayerCharacter.Get();
}

Inventory* HeroInventory() {
    BaseCharacter* hero = Hero();
    return hero ? hero->Inventory.Get() : nullptr;
}

// Returns the inventory's own list, not a copy, so it changes when an item is removed. With no
// hero or no inventory it is a shared empty list, which lets callers loop and look up without a
// null test.
const std::vector<InventoryItem>& HeroItems() {
    static const std::vector<InventoryItem> none;
    Inventory* inventory = HeroInventory();
    return inventory ? inventory->GetInventoryItems() : none;
}

// The index of the first carried entry of the type, or -1.
int FirstOfType(const std::vector<InventoryItem>& items, T type) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].ConsumableItem && items[i].ConsumableItem->Type == type) return static_cast<int>(i);
    return -1;
}

// Power chips are installed into the gadget instead of being consumed. They are refused by the
// plain use path and by the quick slot.
bool IsPowerChip(T type) {
    return type == T::DuveruMindControl || type == T::DuveruPushPull;
}

void SetText(const platform::Ref<platform::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void SetButton(const platform::Ref<platform::Button>& button, bool interactable,
               const platform::Color& labels) {
    if (!button) return;
    button->SetInteractable(interactable);
    for (platform::Text* label : button->GetObject().GetComponentsInChildren<platform::Text>(true))
        label->SetColor(labels);
}

std::string Format2(float value) {
    // 64 characters are enough for any finite float: the largest has 39 digits before the point,
    // which makes 43 characters with sign, point and two decimals. 3.5 becomes "3.50".
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

void DestroyChildren(platform::Object* holder) {
    if (!holder) return;
    platform::Transform& tr = holder->GetTransform();
    // The loop ends only because DestroyImmediate removes the child at once; a deferred
    // destruction would leave the count unchanged and loop forever. Taking the last child first
    // avoids shifting the others.
    while (tr.ChildCount() > 0)
        holder->GetWorld().DestroyImmediate(&tr.GetChild(tr.ChildCount() - 1));
}

}  // namespace

void ItemsScreen::Describe(platform::TypeInfo<ItemsScreen>& t) {
    t.Summary("The backpack's items grid.");
    t.Field("HighlightImage", &ItemsScreen::HighlightImage);
    t.Field("SelectTransform", &ItemsScreen::SelectTransform);
    t.Field("ItemNameText", &ItemsScreen::ItemNameText);
    t.Field("FlavorText", &ItemsScreen::FlavorText);
    t.Field("BonusText", &ItemsScreen::BonusText);
    t.Field("MoneyText", &ItemsScreen::MoneyText);
    t.Field("DropButton", &ItemsScreen::DropButton);
    t.Field("UseButton", &ItemsScreen::UseButton);
    t.Field("QuickSlot", &ItemsScreen::QuickSlot);
    t.Method("UpdateItems", &ItemsScreen::UpdateItems);
    t.Method("UseButtonClick", &ItemsScreen::UseButtonClick);
    t.Method("QuickslotButtonClick", &ItemsScreen::QuickslotButtonClick);
    t.Method("QuickslotSetButtonClick", &ItemsScreen::QuickslotSetButtonClick);
    t.Method("InstallMindControlPower", &ItemsScreen::InstallMindControlPower);
    t.Method("InstallPushPullPower", &ItemsScreen::InstallPushPullPower);
    t.Method("AutoSetQuickslot", &ItemsScreen::AutoSetQuickslot);
}

void ItemsScreen::OnCreate() {
    slots.clear();
    // The order found here is the grid order: slot i shows carried entry i.
    for (ItemsScreenSlot* slot : GetObject().GetComponentsInChildren<ItemsScreenSlot>(true)) {
        slots.emplace_back(slot);
        if (slot->Button) {
            // The handler holds a reference instead of the bare pointer, so a click that arrives
            // after the slot is gone does nothing.
            platform::Ref<ItemsScreenSlot> ref(slot);
            slot->Button->AddClickHandler([this, ref] {
                if (ref) SelectItem(ref.Get(), true);
            });
        }
    }
    // Scheduled here rather than at start: the backpack closes its sub-screens as it starts, and an
    // items screen that never started would leave the HUD's quick slot empty until first opened.
    Schedule(&ItemsScreen::AutoSetQuickslot, 1);
    keyUIs.clear();
    // One display is kept per colour; a second one of the same colour replaces the first.
    for (KeyUI* key : GetObject().GetComponentsInChildren<KeyUI>(true))
        keyUIs[key->KeyColor] = key;
}

void ItemsScreen::UpdateItems() {
    SetText(MoneyText, "$" + Format2(Inventory::MoneyBalance));
    const std::vector<InventoryItem>& items = HeroItems();
    // The loop runs over the slots, not the items: with 12 slots and 3 items, slots 3 to 11 are
    // emptied, and with more items than slots the surplus is not shown.
    for (size_t i = 0; i < slots.size(); ++i) {
        ItemsScreenSlot* slot = slots[i].Get();
        if (!slot) continue;
        ::ConsumableItem* item = i < items.size() ? items[i].ConsumableItem.Get() : nullptr;
        if (item) {
            slot->SetConsumableItem(item);
            platform::Log::Debug("Slot: " + std::to_string(i) + " Type: " + ToString(item->Type));
        } else {
            slot->SetConsumableItem(nullptr);
            if (slot->Button) slot->Button->SetInteractable(false);
        }
    }
    if (items.empty()) {
        if (HighlightImage) HighlightImage->SetEnabled(false);
        SetText(BonusText, "");
        SetText(FlavorText, "");
        SetText(ItemNameText, "");
        platform::Color grey{0.5f, 0.5f, 0.5f, 1};
        SetButton(DropButton, false, grey);
        SetButton(UseButton, false, grey);
    } else if (!slots.empty() && slots[0]) {
        // Every refresh moves the selection back to the first slot. It is made without the select
        // event, since the player did not click.
        SelectItem(slots[0].Get(), false);
    }
    for (const auto& [color, count] : Inventory::KeyCounts) {
        // Colours that have a count but no display on this screen are skipped.
        auto key = keyUIs.find(color);
        if (key != keyUIs.end() && key->second) key->second->SetPieces(count);
    }
}

void ItemsScreen::SelectItem(ItemsScreenSlot* slot, bool triggerEvent) {
    // An empty slot leaves the current selection and preview as they are.
    if (!slot || !slot->ConsumableItem()) return;
    ::ConsumableItem* item = slot->ConsumableItem();
    if (HighlightImage) {
        HighlightImage->SetEnabled(true);
        HighlightImage->GetTransform().SetPosition(slot->GetTransform().Position());
    }
    // The old preview must go before the new copy is made, as clearing destroys everything under
    // the holder. It also ends the previous selectedItem, which lived there.
    ClearPreview();
    platform::Object* holder = SelectTransform.Get();
    platform::Object* copy = holder ? GetWorld().Instantiate(item->GetObject(), holder, false)
                                    : GetWorld().Instantiate(item->GetObject());
    // The selection is the preview copy, not the carried item. It has the same type and bonuses,
    // but removing it from the inventory needs the carried entry, which useItem looks up by type.
    selectedItem = copy->GetComponent<::ConsumableItem>();
    if (holder) holder->GetTransform().SetLocalEulerAngles({0, -45, 0});
    platform::Transform& tr = copy->GetTransform();
    // The placement is set after parenting because these values are local to the holder, and each
    // item brings its own so that differently sized models fit the preview.
    tr.SetLocalScale(item->InventoryViewScale);
    tr.SetLocalPosition(item->InventoryViewPosOffset);
    tr.SetLocalEulerAngles(item->InventoryViewRotation);
    if (BonusText) {
        BonusText->SetText(item->BonusText);
        BonusText->SetColor(item->BonusTextColor);
    }
    SetText(ItemNameText, item->ItemName);
    SetText(FlavorText, item->ItemFlavorText);
    SetButton(DropButton, true, platform::Color::White());
    SetButton(UseButton, true, platform::Color::White());
    if (triggerEvent) GameUtils::TriggerEvent(GameEvents::InventorySelectInInventory);
}

void ItemsScreen::ClearPreview() {
    DestroyChildren(SelectTransform.Get());
}

void ItemsScreen::UseButtonClick() {
    // Passing false means that a power chip selected here is neither installed nor used up.
    if (selectedItem) useItem(selectedItem->Type, false);
}

void ItemsScreen::QuickslotButtonClick() {
    ItemsScreenSlot* quick = QuickSlot.Get();
    ::ConsumableItem* shown = quick ? quick->ConsumableItem() : nullptr;
    if (!shown) return;
    const std::vector<InventoryItem>& items = HeroItems();
    int index = FirstOfType(items, shown->Type);
    if (index < 0) return;
    // ApplyBonus reads the bonuses from selectedItem, so it must point at the quick slot's kind of
    // item first; otherwise the item selected in the grid would decide the gain.
    selectedItem = items[index].ConsumableItem;
    useItem(shown->Type, false);
}

// Nothing happens without a selection: after the grid has emptied the preview copy is gone.
void ItemsScreen::QuickslotSetButtonClick() {
    platform::Log::Debug("Trying to set quickslot");
    if (!selectedItem) return;
    const std::vector<InventoryItem>& items = HeroItems();
    // The selected preview is not in the inventory, so its type is looked up. With several entries
    // of that type the first is taken.
    int index = FirstOfType(items, selectedItem->Type);
    if (index < 0) return;
    std::string name = items[index].ConsumableItem->ItemName;
    setQuickslot(index);
    platform::Log::Debug("Set Quickslot to index " + std::to_string(index) + " " + name);
    GameUtils::TriggerEvent(GameEvents::MenusQuickSlotSelect);
}

// The install methods are the callers that pass true, which lets useItem accept a chip.
void ItemsScreen::InstallMindControlPower() {
    useItem(T::DuveruMindControl, true);
}
void ItemsScreen::InstallPushPullPower() {
    useItem(T::DuveruPushPull, true);
}

void ItemsScreen::ApplyBonus(T type) {
    ::ConsumableItem* item = selectedItem.Get();
    // Without a selected item both bonuses are 0; the event for the type is still sent.
    int health = item ? item->HealthBonus : 0;
    int battery = item ? item->BatteryBonus : 0;
    BaseCharacter* hero = Hero();
    switch (type) {
        case T::GreenBatteryBug:
        case T::RedBatteryBug:
        case T::YellowBatteryBug: {
            float& juice = BatteryBugGuage::BatteryBugJuice;
            // The charge stops at 100: 90 plus a bonus of 25 gives 100, not 115.
            juice = std::min(100.0f, juice + static_cast<float>(battery));
            platform::Log::Debug("Increased Vovo's Battery by " + std::to_string(battery) +
                                 " Battery is now " + std::to_string(juice));
            GameUtils::TriggerEvent(type == T::GreenBatteryBug ? GameEvents::DuveruBatteryBugGreen
                                    : type == T::RedBatteryBug ? GameEvents::DuveruBatteryBugRed
                                                               : GameEvents::DuveruBatteryBugYellow);
            // Battery bugs end here, so a health bonus set on one has no effect.
            return;
        }
        default:
            break;
    }
    // Health from items has no upper limit.
    if (hero) hero->Health += health;
    platform::Log::Debug("Increased Vovo's Health by " + std::to_string(health) + " Heath is now " +
                         std::to_string(hero ? hero->Health : 0));
    // These three drinks share one event whatever their bonus. Other items choose by size: 30
    // counts as small, 31 to 60 as medium, 61 and more as large.
    if (type == T::TosserSoda || type == T::Rootbeer || type == T::Radicola)
        GameUtils::TriggerEvent(GameEvents::ConsumablesDrinkingARootbeer);
    else
        GameUtils::TriggerEvent(health <= 30   ? GameEvents::ConsumablesHealthUpSmall
                                : health <= 60 ? GameEvents::ConsumablesHealthUpMedium
                                               : GameEvents::ConsumablesHealthUpLarge);
}

void ItemsScreen::useItem(T type, bool allowDuveruInstall) {
    if (IsPowerChip(type)) {
        // Leaving before anything is changed keeps the chip in the inventory and the preview on
        // screen.
        if (!allowDuveruInstall) return;
        DuveruRecticle* selector = platform::FindObjectOfType<DuveruRecticle>(true);
        if (type == T::DuveruMindControl) {
            if (selector) selector->MindControlPowerUnlocked = true;
            platform::Log::Debug("Unlocked Mind Control Power");
        } else {
            if (selector) selector->PushPullPowerUnlocked = true;
            platform::Log::Debug("Unlocked Push Power");
        }
        if (selector) selector->UpdateImages();
    } else {
        // This must run before ClearPreview, which may destroy the object that selectedItem refers
        // to and with it the bonus values.
        ApplyBonus(type);
    }
    ClearPreview();
    SetButton(DropButton, false, platform::Color::White());
    SetButton(UseButton, false, platform::Color::White());
    Inventory* inventory = HeroInventory();
    // The carried entry is found by type, so the first one goes, even if another of the same type
    // was selected.
    int index = inventory ? FirstOfType(inventory->GetInventoryItems(), type) : -1;
    if (index >= 0) {
        inventory->RemoveInventoryItem(inventory->GetInventoryItems()[index].ConsumableItem.Get());
        ItemsScreenSlot* quick = QuickSlot.Get();
        ::ConsumableItem* shown = quick ? quick->ConsumableItem() : nullptr;
        // The quick slot keeps its item while another of the type is carried. With two root beers,
        // the first use leaves the slot alone; the second finds none left and hands the slot to
        // entry 0, or empties it if nothing remains.
        if (shown && shown->Type == type && FirstOfType(inventory->GetInventoryItems(), type) < 0)
            setQuickslot(0);
    }
    // Comes last so that the grid shows the list after the removal. It selects the first remaining
    // item and enables the buttons again, or greys them when nothing is left.
    UpdateItems();
}

void ItemsScreen::setQuickslot(int index) {
    setQuickslot(index, HeroItems());
}

void ItemsScreen::setQuickslot(int index, const std::vector<InventoryItem>& inventoryItems) {
    ItemsScreenSlot* quick = QuickSlot.Get();
    if (!quick) return;
    // The slot is filled below with a copy, so destroying the old one does not touch the carried
    // item.
    if (::ConsumableItem* old = quick->ConsumableItem()) {
        GetWorld().DestroyImmediate(&old->GetObject());
        quick->SetConsumableItem(nullptr);
    }
    // The slot has been emptied by now, so an index outside the list clears it. That is how
    // setQuickslot(0) acts on an empty inventory.
    if (index < 0 || index >= static_cast<int>(inventoryItems.size())) return;
    ::ConsumableItem* item = inventoryItems[index].ConsumableItem.Get();
    // A chip is not passed over for the next entry: if entry 0 is a chip, setQuickslot(0) leaves
    // the slot empty.
    if (!item || IsPowerChip(item->Type)) return;
    platform::Object* copy = GetWorld().Instantiate(item->GetObject());
    ::ConsumableItem* shown = copy ? copy->GetComponent<::ConsumableItem>() : nullptr;
    if (!shown) {
        platform::Log::Error("Consumable Item is null");
        return;
    }
    quick->SetConsumableItem(shown);
    platform::Log::Debug("Quickslot is now " + copy->Name());
}

void ItemsScreen::AutoSetQuickslot() {
    // A quick slot that was filled before this timer ran is kept.
    if (QuickSlot && !QuickSlot->ConsumableItem()) setQuickslot(0);
}
