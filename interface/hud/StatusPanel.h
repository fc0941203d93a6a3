// PLACEHOLDER: only the members that built code calls; its own issue builds the rest.
// StatusPanel: the HUD panel with hearts, stamina and money. Only the slide out and back that the
// game panel calls is here so far; the HUD widgets' issue builds it whole.
#pragma once

#include "interface/easing/AnimatedUIElement.h"
#include "platform/core/TypeInfo.h"

class StatusPanel final : public platform::Component {
public:
    void Hide() {
        if (auto* e = GetComponent<AnimatedUIElement>()) e->SlideUp(1.5f);
    }
    void Show() {
        if (auto* e = GetComponent<AnimatedUIElement>()) e->SlideDown(1.5f);
    }
};
