// InventoryManager: the backpack screen. Once the hero wears the backpack it slides in front of the
// camera with its row of main buttons, each opening one sub-screen over them: the slingshot
// ammunition counts, the gadget's powers, the cassette player and the items grid. While it is shown
// the HUD is hidden and scene taps are off.
// Reads from the scene: the four sub-screens, MainScreen, MainButtons. Offers: Current, IsShowing,
// Show, HideAll, the show and hide of each sub-screen (bound to buttons), ItemsScreen.
#pragma once

#include <vector>

#include "core/flow/CurrentInstance.h"
#include "interface/easing/PanelApproach.h"
#include "platform/core/TypeInfo.h"

class AnimatedUIElement;
class ItemsScreen;
class SlingshotAmmoScreen;
class StepKidScreen;

class InventoryManager final : public platform::Component {
public:
    platform::Ref<::SlingshotAmmoScreen> SlingshotAmmoScreen;
    platform::Ref<platform::Object> DuveruScreen;
    platform::Ref<StepKidScreen> StepkidScreen;
    platform::Ref<::ItemsScreen> ItemsScreen;
    platform::Ref<platform::Object> MainScreen;
    std::vector<platform::Ref<AnimatedUIElement>> MainButtons;
    bool isShowing = true;

    static InventoryManager* Current() { return current.Get(); }
    static void ResetStatics() { current.Clear(); }

    bool IsShowing() const { return isShowing; }
    void Show();
    void HideAll(bool triggerEvent);
    void HideAll() { HideAll(true); }
    void ShowSlingshotAmmoScreen();
    void ShowDuveruScreen();
    void ShowItemsScreen();
    void ShowStepkidScreen();
    void HideSlingshotAmmoScreen(bool triggerEvent);
    void HideDuveruScreen(bool triggerEvent);
    void HideItemsScreen(bool triggerEvent);
    void HideStepkidScreen(bool triggerEvent);
    void HideSlingshotAmmoScreen() { HideSlingshotAmmoScreen(true); }
    void HideDuveruScreen() { HideDuveruScreen(true); }
    void HideItemsScreen() { HideItemsScreen(true); }
    void HideStepkidScreen() { HideStepkidScreen(true); }
    void ShowMainButtons();
    void HideMainButtons();
    // Named calls.
    void DisableMainScreen();
    void ShowGamePanel();

    const PanelApproach& Approach() const { return approach; }

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override { current.ClearIf(this); }

    static void Describe(platform::TypeInfo<InventoryManager>& t);

private:
    static inline CurrentInstance<InventoryManager> current;
    void OpenSubScreen(platform::Object* screen);
    void CloseSubScreen(platform::Object* screen, bool triggerEvent);

    PanelApproach approach{PanelApproach::Law::InventoryManager};
};
