/*
 * Slides the backpack panel between a shown and a hidden place and switches its sub-screens and
 * main buttons. Show and HideAll only set isShowing and a target position; OnUpdate lets the
 * PanelApproach move the transform there over the following frames. The sub-screen methods go
 * through OpenSubScreen and CloseSubScreen, which keep the menu tick event and the return of the
 * main buttons in one place. Closing is staged by timers: the HUD comes back after 0.5 s, and the
 * main screen is switched off 0.3 s after that.
 */
#include "interface/screens/InventoryManager.h"

#include "characters/base/BaseCharacter.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "core/flow/GameUtils.h"
#include "interface/controls/GamePanel.h"
#include "interface/easing/AnimatedUIElement.h"
#include "interface/items/ConsumableItem.h"
#include "interface/screens/ItemsScreen.h"
#include "interface/screens/SlingshotAmmoScreen.h"
#include "interface/screens/StepKidScreen.h"
#include "platform/core/Services.h"
#include "platform/render/Camera.h"

namespace {

// An unset reference becomes a null object, which OpenSubScreen and CloseSubScreen skip, so a
// scene may lack a sub-screen.
template <class T>
platform::Object* ObjectOf(const platform::Ref<T>& ref) {
    return ref ? &ref->GetObject() : nullptr;
}

}  // namespace

void InventoryManager::Describe(platform::TypeInfo<InventoryManager>& t) {
    t.Summary("The backpack screen.");
    t.Field("SlingshotAmmoScreen", &InventoryManager::SlingshotAmmoScreen);
    t.Field("DuveruScreen", &InventoryManager::DuveruScreen);
    t.Field("StepkidScreen", &InventoryManager::StepkidScreen);
    t.Field("ItemsScreen", &InventoryManager::ItemsScreen);
    t.Field("MainScreen", &InventoryManager::MainScreen);
    t.Field("MainButtons", &InventoryManager::MainButtons);
    t.Method("Show", &InventoryManager::Show);
    t.Method("HideAll", &InventoryManager::HideAll, true);
    t.Method("ShowSlingshotAmmoScreen", &InventoryManager::ShowSlingshotAmmoScreen);
    t.Method("ShowDuveruScreen", &InventoryManager::ShowDuveruScreen);
    t.Method("ShowItemsScreen", &InventoryManager::ShowItemsScreen);
    t.Method("ShowStepkidScreen", &InventoryManager::ShowStepkidScreen);
    t.Method("HideSlingshotAmmoScreen", &InventoryManager::HideSlingshotAmmoScreen, true);
    t.Method("HideDuveruScreen", &InventoryManager::HideDuveruScreen, true);
    t.Method("HideItemsScreen", &InventoryManager::HideItemsScreen, true);
    t.Method("HideStepkidScreen", &InventoryManager::HideStepkidScreen, true);
    t.Method("ShowMainButtons", &InventoryManager::ShowMainButtons);
    t.Method("HideMainButtons", &InventoryManager::HideMainButtons);
    t.Method("DisableMainScreen", &InventoryManager::DisableMainScreen);
    t.Method("ShowGamePanel", &InventoryManager::ShowGamePanel);
}

// On 4:3 screens and narrower the panel stands a little farther from the camera. Its hidden place
// lies 20 below the shown one along its own up, in its parent's space.
void InventoryManager::OnStart() {
    platform::Transform& tr = GetTransform();
    // The shift must come before the shown place is recorded below, because both target positions
    // derive from it. An aspect of 4:3 is about 1.3333 and falls under the limit; 16:9, about
    // 1.78, does not.
    if (platform::Camera* camera = platform::Camera::Main(); camera && camera->Aspect() <= 1.3433333331098158)
        tr.SetLocalPosition(tr.LocalPosition() + platform::Vec3(0, 0, 0.4f));
    approach.enabledPosition = tr.LocalPosition();
    approach.disabledPosition =
        approach.enabledPosition - tr.LocalRotation() * platform::Vec3(0, 1, 0) * 20.0f;
    approach.targetPosition = approach.enabledPosition;
    // isShowing starts out true, so this puts the panel into its closed state, switches the
    // sub-screens off and schedules the HUD. It passes false because nobody closed anything: no
    // close or tick event is sent.
    HideAll(false);
}

void InventoryManager::OnUpdate() {
    // The flag is copied before each step, so the approach works with this frame's state and
    // isShowing here remains the one to change.
    approach.isShowing = isShowing;
    approach.Step(GetTransform(), platform::Time::DeltaTime());
}

// A pending ShowGamePanel of an earlier close is cancelled too, so the HUD never slides in over an
// open screen.
void InventoryManager::Show() {
    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    // Without a hero, or before the backpack is worn, the call changes nothing: timers, HUD and
    // panel stay as they are.
    if (!hero || !hero->WearingBackpack) return;
    // A close or a sub-screen may have left this call pending; it would switch the main screen off
    // just after the panel has opened.
    Cancel(&InventoryManager::DisableMainScreen);
    Cancel(&InventoryManager::ShowGamePanel);
    isShowing = true;
    ShowMainButtons();
    approach.targetPosition = approach.enabledPosition;
    if (GamePanel* panel = GamePanel::Current()) panel->Hide();
    GameUtils::TriggerEvent(GameEvents::InventoryOpenInventory);
}

void InventoryManager::HideAll(bool triggerEvent) {
    isShowing = false;
    // The sub-screens are closed silently, so that a close sends one tick below instead of five.
    // Each of these calls also brings the main buttons back up; ShowGamePanel scales them down
    // again later.
    HideSlingshotAmmoScreen(false);
    HideDuveruScreen(false);
    HideItemsScreen(false);
    HideStepkidScreen(false);
    approach.targetPosition = approach.disabledPosition;
    // The delay gives the panel time to slide away before the HUD returns. Show cancels this call
    // when the backpack is reopened within the half second.
    Schedule(&InventoryManager::ShowGamePanel, 0.5f);
    if (triggerEvent) {
        GameUtils::TriggerEvent(GameEvents::InventoryCloseInventory);
        GameUtils::TriggerEvent(GameEvents::MenusMenuTick);
    }
}

void InventoryManager::OpenSubScreen(platform::Object* screen) {
    GameUtils::TriggerEvent(GameEvents::MenusMenuTick);
    if (screen) screen->SetActive(true);
}

// Closing also works on a screen that is already inactive, which HideAll relies on when it closes
// all four whatever was open.
void InventoryManager::CloseSubScreen(platform::Object* screen, bool triggerEvent) {
    if (screen) screen->SetActive(false);
    ShowMainButtons();
    if (triggerEvent) GameUtils::TriggerEvent(GameEvents::MenusMenuTick);
}

void InventoryManager::ShowSlingshotAmmoScreen() {
    OpenSubScreen(ObjectOf(SlingshotAmmoScreen));
    // The counts may have changed since the screen was last open, so they are refreshed on each
    // opening.
    if (SlingshotAmmoScreen) SlingshotAmmoScreen->UpdateText();
    HideMainButtons();
}

void InventoryManager::ShowDuveruScreen() {
    OpenSubScreen(DuveruScreen.Get());
    HideMainButtons();
}

void InventoryManager::ShowItemsScreen() {
    OpenSubScreen(ObjectOf(ItemsScreen));
    // Rebuilds the grid from what the hero carries now; this also selects the first item again.
    if (ItemsScreen) ItemsScreen->UpdateItems();
    HideMainButtons();
}

void InventoryManager::ShowStepkidScreen() {
    OpenSubScreen(ObjectOf(StepkidScreen));
    HideMainButtons();
}

void InventoryManager::HideSlingshotAmmoScreen(bool triggerEvent) {
    CloseSubScreen(ObjectOf(SlingshotAmmoScreen), triggerEvent);
}
void InventoryManager::HideDuveruScreen(bool triggerEvent) {
    CloseSubScreen(DuveruScreen.Get(), triggerEvent);
}
void InventoryManager::HideItemsScreen(bool triggerEvent) {
    CloseSubScreen(ObjectOf(ItemsScreen), triggerEvent);
}
void InventoryManager::HideStepkidScreen(bool triggerEvent) {
    CloseSubScreen(ObjectOf(StepkidScreen), triggerEvent);
}

void InventoryManager::ShowMainButtons() {
    if (MainScreen) MainScreen->SetActive(true);
    for (const auto& button : MainButtons)
        if (button) button->ScaleUp();
}

void InventoryManager::HideMainButtons() {
    for (const auto& button : MainButtons)
        if (button) button->ScaleDown();
    // Switching the screen off at once would cut the scale-down short.
    Schedule(&InventoryManager::DisableMainScreen, 0.3f);
}

void InventoryManager::DisableMainScreen() {
    if (MainScreen) MainScreen->SetActive(false);
}

// The last stage of HideAll: the main buttons, left up by the closing sub-screens, go down as the
// HUD comes in.
void InventoryManager::ShowGamePanel() {
    HideMainButtons();
    if (GamePanel* panel = GamePanel::Current()) panel->Show();
}
