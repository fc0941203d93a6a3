// PLACEHOLDER: the break itself (pieces, sound, dropped items) is not built yet; Break only marks it broken.
// Vase: a breakable vase. Targeting finds it; swords and shots break it.
#pragma once

#include "platform/core/TypeInfo.h"

class Vase final : public platform::Component {
public:
    bool Broken = false;

    void Break() { Broken = true; }

    static void Describe(platform::TypeInfo<Vase>& t) {
        t.Field("Broken", &Vase::Broken);
        t.Method("Break", &Vase::Break);
    }
};
