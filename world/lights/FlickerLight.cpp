#include "world/lights/FlickerLight.h"

#include <algorithm>

#include "platform/core/Services.h"
#include "platform/render/Light.h"

namespace {
constexpr float kFirstMin = 0.5f, kFirstMax = 2;
constexpr float kNextMin = 0, kNextMax = 0.5f;
constexpr float kDimmest = 0.5f, kBrightest = 0.85f;
constexpr float kEaseRate = 0.5f * 20;  // of the gap per second
}  // namespace

void FlickerLight::Describe(platform::TypeInfo<FlickerLight>& t) {
    t.Summary("A faulty lamp whose brightness wanders toward a new random target every half second or so.");
    t.Method("SetRandomTarget", &FlickerLight::SetRandomTarget);
}

void FlickerLight::OnStart() {
    lightComponent = GetComponent<platform::Light>();
    Schedule(&FlickerLight::SetRandomTarget, platform::Random::Range(kFirstMin, kFirstMax));
}

void FlickerLight::SetRandomTarget() {
    targetIntensity = platform::Random::Range(kDimmest, kBrightest);
    Schedule(&FlickerLight::SetRandomTarget, platform::Random::Range(kNextMin, kNextMax));
}

// The step never passes the target, so a long frame cannot make the lamp swing past it and back.
void FlickerLight::OnUpdate() {
    platform::Light* light = lightComponent.Get();
    if (!light) return;
    float step = std::min(1.0f, kEaseRate * platform::Time::DeltaTime());
    light->Intensity += (targetIntensity - light->Intensity) * step;
}
