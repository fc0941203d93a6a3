// PLACEHOLDER: only the slide out and back and the health bar that others reach through it are here so far.
// StatusPanel: the HUD panel with hearts, stamina and money.
#pragma once

#include "interface/easing/AnimatedUIElement.h"
#include "interface/hud/HealthBar.h"
#include "platform/core/TypeInfo.h"

class StatusPanel final : public platform::Component {
public:
    platform::Ref<::HealthBar> HealthBar;

    void Hide() {
        if (auto* e = GetComponent<AnimatedUIElement>()) e->SlideUp(1.5f);
    }
    void Show() {
        if (auto* e = GetComponent<AnimatedUIElement>()) e->SlideDown(1.5f);
    }

    static void Describe(platform::TypeInfo<StatusPanel>& t) {
        t.Field("HealthBar", &StatusPanel::HealthBar);
    }
};
