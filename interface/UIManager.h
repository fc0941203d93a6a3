// UIManager: the interface hub of a level. Only what the game core calls is here so far (the
// debug panel and its toggle, the input-point hand-over); the touch controls' issue builds the
// component whole.
#pragma once

#include <vector>

#include "core/DebugPanel.h"
#include "platform/core/TypeInfo.h"

class UIManager final : public platform::Component {
public:
    platform::Ref<::DebugPanel> DebugPanel;

    static UIManager* Current();
    static void ResetStatics() { current = nullptr; }

    // Shows or hides the debug panel.
    void ToggleDebugInterface();
    // Takes the points the controls claim out of the list; the rest are scene taps.
    void CheckPoints(std::vector<platform::Vec2>& points);

    static void Describe(platform::TypeInfo<UIManager>& t) {
        t.Field("DebugPanel", &UIManager::DebugPanel);
        t.Method("ToggleDebugInterface", &UIManager::ToggleDebugInterface);
    }

private:
    static platform::Ref<UIManager> current;
};
