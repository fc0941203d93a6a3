// PLACEHOLDER: only the members that built code calls; its own issue builds the rest.
// HealthBar: the HUD hearts. Only the process-wide heart count is here so far (the hero's health
// capacity); the HUD widgets' issue builds it whole.
#pragma once

#include "platform/core/TypeInfo.h"

class HealthBar final : public platform::Component {
public:
    // The hero's capacity in hearts of 30 health points; survives scene changes.
    static inline int NumHearts = 3;

    static void ResetStatics() { NumHearts = 3; }
};
