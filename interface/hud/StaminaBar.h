// PLACEHOLDER: only the members that built code calls; its own issue builds the rest.
// StaminaBar: the HUD bar that shows the hero's stamina. Only the value hand-over is here so far;
// the HUD widgets' issue builds it whole.
#pragma once

#include "platform/core/TypeInfo.h"

class StaminaBar final : public platform::Component {
public:
    void SetValue(float value) { currentValue = value; }
    float Value() const { return currentValue; }

private:
    float currentValue = 1;
};
