// ItemsScreen: the backpack's items grid. Every carried item shows as a small model in its slot; the
// selected one turns as a larger preview with its name, flavour text and bonus; the money balance and
// the key pieces of each colour show beside them. Use consumes the selected item. The HUD quick slot
// holds a copy of one carried item, and a tap on it uses one item of that type without opening
// anything.
// Reads from the scene: the labels, buttons, HighlightImage, SelectTransform, QuickSlot; the
// ItemsScreenSlots and KeyUIs among its children. Offers: UpdateItems, SelectItem, the button
// handlers, the power installs (the store), useItem, setQuickslot, AutoSetQuickslot.
#pragma once

#include <map>
#include <vector>

#include "core/save/ConsumableItemType.h"
#include "core/save/KeyColor.h"
#include "interface/inventory/InventoryItem.h"
#include "platform/core/TypeInfo.h"

class ConsumableItem;
class ItemsScreenSlot;
class KeyUI;
namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

class ItemsScreen final : public platform::Component {
public:
    platform::Ref<platform::Image> HighlightImage;
    platform::Ref<platform::Object> SelectTransform;
    platform::Ref<platform::Text> ItemNameText;
    platform::Ref<platform::Text> FlavorText;
    platform::Ref<platform::Text> BonusText;
    platform::Ref<platform::Text> MoneyText;
    platform::Ref<platform::Button> DropButton;
    platform::Ref<platform::Button> UseButton;
    platform::Ref<ItemsScreenSlot> QuickSlot;

    void UpdateItems();
    void SelectItem(ItemsScreenSlot* slot, bool triggerEvent);
    void SelectItem(ItemsScreenSlot* slot) { SelectItem(slot, true); }
    void UseButtonClick();
    void QuickslotButtonClick();
    void QuickslotSetButtonClick();
    void InstallMindControlPower();
    void InstallPushPullPower();
    void useItem(ConsumableItemType type, bool allowDuveruInstall);
    void setQuickslot(int index, const std::vector<InventoryItem>& inventoryItems);
    void setQuickslot(int index);
    void AutoSetQuickslot();

    const std::vector<platform::Ref<ItemsScreenSlot>>& Slots() const { return slots; }
    ConsumableItem* SelectedItem() const { return selectedItem.Get(); }

    void OnCreate() override;

    static void Describe(platform::TypeInfo<ItemsScreen>& t);

private:
    void ClearPreview();
    void ApplyBonus(ConsumableItemType type);

    std::vector<platform::Ref<ItemsScreenSlot>> slots;
    platform::Ref<ConsumableItem> selectedItem;
    std::map<::KeyColor, platform::Ref<KeyUI>> keyUIs;
};
