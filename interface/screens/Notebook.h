// Notebook: the game's menu, a book that slides into view in front of the camera and whose leaves
// swing open one by one. Its spreads: the main page with buttons to the others (at leaf 1), the
// settings page (3), the quest log (5) and the kids-saved tally (7); and a code field. The game runs
// on while it is open, but scene taps, the action buttons and the stick ignore input.
// Reads from the scene: the three settings switches, PageContainer (the leaves), CheatCodeField,
// KidsSavedPage. Offers: Show, Hide, IsShowing, the go-to operations and the switch and field
// handlers (bound in the scene), SetShadows, the leaf timers.
#pragma once

#include <string>
#include <vector>

#include "interface/easing/PanelApproach.h"
#include "interface/screens/KidsSavedPage.h"
#include "platform/core/TypeInfo.h"

class Page;
namespace platform {
class InputField;
class Toggle;
}  // namespace platform

class Notebook final : public platform::Component {
public:
    platform::Ref<platform::Toggle> StreamingEnabledToggle;
    platform::Ref<platform::Toggle> ShadowsEnabledToggle;
    platform::Ref<platform::Toggle> SwipeToRotateCameraToggle;
    platform::Ref<platform::Object> PageContainer;
    platform::Ref<platform::InputField> CheatCodeField;
    platform::Ref<::KidsSavedPage> KidsSavedPage;

    void Show();
    void Hide();
    bool IsShowing() const { return isShowing; }
    void GoToGameSettings();
    void GoToQuestLog();
    void GoToKidsSaved();
    void GoToMain();
    void nextPages(int count);
    void prevPages(int count);
    // Named calls.
    void NextPage();
    void PrevPage();
    void ResetPages();
    void SetPageDepth();
    void EnablePages();
    void DisablePages();
    void UpdateTargetPosition();

    // Applies the shadows setting to every prop and character of the scene.
    static void SetShadows();
    void OnStreamingEnabledChanged(bool value);
    void OnShadowsEnabledChanged(bool value);
    void OnSwipeToRotateCameraChanges(bool value);
    void CheatCodeFieldChange();

    int CurrentPage() const { return currentPage; }
    const std::vector<platform::Ref<Page>>& Pages() const { return pages; }
    const PanelApproach& Approach() const { return approach; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<Notebook>& t);

private:
    void QuickSlot(bool show);
    void WireSwitches();

    std::vector<platform::Ref<Page>> pages;
    bool isShowing = false;
    PanelApproach approach{PanelApproach::Law::Notebook};
    int currentPage = 0;
    float coolDown = 0;
};
