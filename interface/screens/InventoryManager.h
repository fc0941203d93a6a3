// PLACEHOLDER: the inventory screen itself is not built yet; Show and ShowDuveruScreen only set the shown
// state. InventoryManager: the inventory screen (items, ammunition and gadget pages). Offers: Current,
// isShowing, Show, ShowDuveruScreen, and the items screen.
#pragma once

#include "core/flow/CurrentInstance.h"
#include "interface/screens/ItemsScreen.h"
#include "platform/core/TypeInfo.h"

class ItemsScreen;

class InventoryManager final : public platform::Component {
public:
    platform::Ref<::ItemsScreen> ItemsScreen;
    bool isShowing = false;
    bool ShowingDuveruScreen = false;

    static InventoryManager* Current() { return current.Get(); }
    static void ResetStatics() { current.Clear(); }

    bool IsShowing() const { return isShowing; }
    void Show() { isShowing = true; }
    void HideAll() { isShowing = false; }
    void ShowDuveruScreen() { ShowingDuveruScreen = true; }

    void OnDestroy() override { current.ClearIf(this); }

    static void Describe(platform::TypeInfo<InventoryManager>& t) {
        t.Field("ItemsScreen", &InventoryManager::ItemsScreen);
        t.Method("Show", &InventoryManager::Show);
        t.Method("HideAll", &InventoryManager::HideAll);
        t.Method("ShowDuveruScreen", &InventoryManager::ShowDuveruScreen);
    }

private:
    static inline CurrentInstance<InventoryManager> current;
};
