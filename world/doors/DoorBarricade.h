// PLACEHOLDER: only the members that built code calls; its own issue builds the rest.
// DoorBarricade: a gate of a level. Only what the game core calls is here so far; the gates'
// issue builds the component whole.
#pragma once

#include "platform/core/TypeInfo.h"

class DoorBarricade final : public platform::Component {
public:
    bool Temporary = false;

    // Lowers and hides the gate for good.
    void BreakDown();

    static void Describe(platform::TypeInfo<DoorBarricade>& t) {
        t.Field("Temporary", &DoorBarricade::Temporary);
        t.Method("BreakDown", &DoorBarricade::BreakDown);
    }
};
