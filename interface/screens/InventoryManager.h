// PLACEHOLDER: the inventory screen itself is not built yet; Show and ShowDuveruScreen only set the shown
// state. InventoryManager: the inventory screen (items, ammunition and gadget pages). Offers: Current,
// isShowing, Show, ShowDuveruScreen.
#pragma once

#include "core/flow/CurrentInstance.h"
#include "platform/core/TypeInfo.h"

class InventoryManager final : public platform::Component {
public:
    bool isShowing = false;
    bool ShowingDuveruScreen = false;

    static InventoryManager* Current() { return current.Get(); }
    static void ResetStatics() { current.Clear(); }

    void Show() { isShowing = true; }
    void ShowDuveruScreen() { ShowingDuveruScreen = true; }

    void OnDestroy() override { current.ClearIf(this); }

    static void Describe(platform::TypeInfo<InventoryManager>& t) {
        t.Method("Show", &InventoryManager::Show);
        t.Method("ShowDuveruScreen", &InventoryManager::ShowDuveruScreen);
    }

private:
    static inline CurrentInstance<InventoryManager> current;
};
