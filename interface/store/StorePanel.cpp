/*
 * Runs the store's three purchases and keeps its buttons in step with what the hero can afford and
 * carries. SetButtons reads the balance and the inventory afresh and enables or dims each button.
 * A purchase ends its changes with another SetButtons call, because the buttons are what hold back
 * a purchase that is not allowed. SetButtons therefore also has to run before the store is first
 * used.
 */
#include "interface/store/StorePanel.h"

#include <algorithm>

#include "characters/base/BaseCharacter.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "core/flow/GameUtils.h"
#include "interface/hud/MoneyText.h"
#include "interface/inventory/Inventory.h"
#include "interface/inventory/MoneyFormat.h"
#include "interface/items/ConsumableItem.h"
#include "interface/screens/InventoryManager.h"
#include "interface/screens/ItemsScreen.h"
#include "interface/store/Prices.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

Inventory* HeroInventory() {
    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    return hero ? hero->Inventory.Get() : nullptr;
}

// False without a hero or an inventory, which leaves both power buttons disabled. Inventory
// entries that hold no consumable are skipped.
bool Carries(ConsumableItemType type) {
    Inventory* inventory = HeroInventory();
    if (!inventory) return false;
    const auto& items = inventory->GetInventoryItems();
    return std::any_of(items.begin(), items.end(), [type](const InventoryItem& entry) {
        return entry.ConsumableItem && entry.ConsumableItem->Type == type;
    });
}

ItemsScreen* TheItemsScreen() {
    InventoryManager* screens = InventoryManager::Current();
    return screens ? screens->ItemsScreen.Get() : nullptr;
}

// The notice is separate text and is not derived from the price, so a price change needs both
// edited. The balance stops at 0: paying 5.00 out of 3.00 leaves 0.00, not -2.00.
void Spend(float price, const char* notice) {
    if (MoneyText* text = MoneyText::Current()) text->SendText(notice, platform::Color::Red());
    Inventory::MoneyBalance = std::max(0.0f, Inventory::MoneyBalance - price);
}

// G is the kind of graphic to fade; inactive children are included, so one shown later already has
// the right alpha.
template <class G>
void SetAlpha(platform::Object& root, float alpha) {
    for (G* graphic : root.GetComponentsInChildren<G>(true))
        graphic->SetAlpha(alpha);
}

}  // namespace

void StorePanel::Describe(platform::TypeInfo<StorePanel>& t) {
    t.Summary("The basement store-keeper's store, shown while his store conversation runs.");
    t.Field("InstallMindControlButton", &StorePanel::InstallMindControlButton);
    t.Field("InstallPushPullButton", &StorePanel::InstallPushPullButton);
    t.Field("BuyStimpackButton", &StorePanel::BuyStimpackButton);
    t.Field("BalanceText", &StorePanel::BalanceText);
    t.Field("StimpackTemplate", &StorePanel::StimpackTemplate);
    t.Method("SetButtons", &StorePanel::SetButtons);
    t.Method("EnablePushPullPower", &StorePanel::EnablePushPullPower);
    t.Method("EnableMindControlPower", &StorePanel::EnableMindControlPower);
    t.Method("BuyStimpack", &StorePanel::BuyStimpack);
}

void StorePanel::SetButtons() {
    if (platform::Text* balance = BalanceText.Get())
        balance->SetText("You have $" + money::FormatN2(Inventory::MoneyBalance));
    // The mind-control power costs nothing, so carrying its item is the whole condition.
    setButton(InstallMindControlButton.Get(), Carries(ConsumableItemType::DuveruMindControl));
    // Needs both the money and the item. The test is in whole cents, so exactly 20.00 is enough.
    setButton(InstallPushPullButton.Get(), prices::AtLeast(Inventory::MoneyBalance, prices::kPushPullPower) &&
                                               Carries(ConsumableItemType::DuveruPushPull));
    // Tests the lower entry amount and not the full price: with 1.00 the button is live, with 0.99
    // it is not.
    setButton(BuyStimpackButton.Get(),
              prices::AtLeast(Inventory::MoneyBalance, prices::kStimpackEnabledFrom));
}

// A disabled button stays visible, with its texts and images at 0.3 alpha.
void StorePanel::setButton(platform::Button* b, bool enabled) {
    if (!b) return;
    b->SetInteractable(enabled);
    float alpha = enabled ? 1 : 0.3f;
    SetAlpha<platform::Text>(b->GetObject(), alpha);
    SetAlpha<platform::Image>(b->GetObject(), alpha);
}

void StorePanel::EnablePushPullPower() {
    if (ItemsScreen* items = TheItemsScreen()) items->InstallPushPullPower();
    Spend(prices::kPushPullPower, "-$20.00");
    // Must follow Spend so that the new balance counts. From 25.00 the hero is left with 5.00, so
    // the push-pull button goes dead while the stimpack button stays live.
    SetButtons();
    GameUtils::TriggerEvent(GameEvents::DuveruDuveruNewPower);
}

void StorePanel::EnableMindControlPower() {
    if (ItemsScreen* items = TheItemsScreen()) items->InstallMindControlPower();
    // Follows the install so that the buttons reflect what the hero carries afterwards.
    SetButtons();
    GameUtils::TriggerEvent(GameEvents::DuveruDuveruNewPower);
}

void StorePanel::BuyStimpack() {
    platform::Log::Debug("CLICKED BUY STIMPACK");
    Spend(prices::kStimpack, "-$5.00");
    Inventory* inventory = HeroInventory();
    if (StimpackTemplate && inventory) {
        // Buys a copy, so the template is still there for the next purchase.
        platform::Object* copy = GetWorld().Instantiate(StimpackTemplate->GetObject());
        // The template may be inactive in the scene, and the copy would then start out inactive as
        // well.
        copy->SetActive(true);
        if (auto* stimpack = copy->GetComponent<ConsumableItem>())
            inventory->AddInventoryItem(stimpack, true);
    }
    SetButtons();
}
