// Compass: the HUD dial that turns in its plane with the main camera's heading.
#pragma once

#include <cstdint>

#include "platform/core/TypeInfo.h"

class Compass final : public platform::Component {
public:
    static void Describe(platform::TypeInfo<Compass>& t) {
        t.Summary("The HUD dial that turns in its plane with the main camera's heading.");
    }

    void OnUpdate() override;

private:
    // The heading last turned to, and the dial's pose after it.
    bool turned = false;
    float turnedToYaw = 0;
    uint64_t turnedVersion = 0;
};
