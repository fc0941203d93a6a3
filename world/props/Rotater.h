// Rotater: turns its object about an axis of its own frame at a steady rate.
#pragma once

#include "platform/core/TypeInfo.h"

class Rotater final : public platform::Component {
public:
    float Speed = 1;  // degrees per second
    platform::Vec3 Axis{0, 1, 0};

    void OnUpdate() override;

    static void Describe(platform::TypeInfo<Rotater>& t) {
        t.Summary("Turns its object about an axis of its own frame at a steady rate.");
        t.Field("Speed", &Rotater::Speed);
        t.Field("Axis", &Rotater::Axis);
    }
};
