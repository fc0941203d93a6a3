// PLACEHOLDER: only the members that built code calls; its own issue builds the rest.
// BatteryBugGuage: the gadget's battery gauge. Only the process-wide juice and drain flag and the
// slides that the controls use are here so far; the HUD widgets' issue builds it whole.
#pragma once

#include "interface/easing/AnimatedUIElement.h"
#include "platform/core/TypeInfo.h"

class BatteryBugGuage final : public platform::Component {
public:
    // Percent of battery; never saved, so it carries over in memory only.
    static inline float BatteryBugJuice = 100;
    // The beam is running and the gauge drains the juice.
    static inline bool BatteryBugDrain = false;

    static void ResetStatics() {
        BatteryBugJuice = 100;
        BatteryBugDrain = false;
    }

    void Show() {
        show = true;
        if (auto* e = GetComponent<AnimatedUIElement>()) e->SlideLeft(2);
    }
    void Hide() {
        show = false;
        if (auto* e = GetComponent<AnimatedUIElement>()) e->SlideRight(2);
    }
    bool IsShown() const { return show; }

private:
    bool show = true;
};
