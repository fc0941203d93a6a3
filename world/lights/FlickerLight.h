// FlickerLight: a faulty lamp whose brightness wanders toward a new random target every half second
// or so.
// Reads from the scene: the light on its own object.
// Offers: SetRandomTarget, a named call.
#pragma once

#include "platform/core/TypeInfo.h"

namespace platform {
class Light;
}

class FlickerLight final : public platform::Component {
public:
    platform::Ref<platform::Light> lightComponent;
    float targetIntensity = 0.8f;

    void SetRandomTarget();

    void OnStart() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<FlickerLight>& t);
};
