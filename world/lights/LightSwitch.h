// PLACEHOLDER: only the members that built code calls; its own issue builds the rest.
// LightSwitch: a light switch of an area. Only what targeting, the areas and scene taps call is here
// so far: the switch's light state and its toggle, which only flips that state; its own issue
// builds it whole.
#pragma once

#include "platform/core/TypeInfo.h"

class LightSwitch final : public platform::Component {
public:
    bool LightsEnabled() const { return lightsEnabled; }
    void SetLightsEnabled(bool value) { lightsEnabled = value; }
    void Toggle() { lightsEnabled = !lightsEnabled; }

    static void Describe(platform::TypeInfo<LightSwitch>& t) { t.Method("Toggle", &LightSwitch::Toggle); }

private:
    bool lightsEnabled = true;
};
