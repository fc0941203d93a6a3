/*
 * Controls a list of lights through two separate states: lightsOn chooses between full and dim
 * brightness, while the enabled state decides whether the lamps shine at all. Toggle and
 * SetLightsOn pass through TurnOnLights or TurnOffLights, which set the brightness through
 * SetIntensity and can announce the change as an event.
 */
#include "world/lights/LightSwitch.h"

#include <algorithm>

#include "core/events/GameEvents.h"
#include "core/flow/GameUtils.h"
#include "platform/render/Light.h"
#include "world/areas/Area.h"

namespace {
constexpr float kStartIntensity = 0.6f;
constexpr const char* kFrontCloset = "area-room: Front Closet";
}  // namespace

void LightSwitch::Describe(platform::TypeInfo<LightSwitch>& t) {
    t.Summary("A tappable switch that brightens or dims a list of lights.");
    t.Field("lights", &LightSwitch::lights);
    t.Field("FullIntensity", &LightSwitch::FullIntensity);
    t.Field("dimIntensity", &LightSwitch::dimIntensity);
    t.Method("Toggle", &LightSwitch::Toggle);
    // The cast picks the overload without parameters, since the name alone would be ambiguous.
    t.Method("TurnOnLights", static_cast<void (LightSwitch::*)()>(&LightSwitch::TurnOnLights));
    t.Method("TurnOffLights", static_cast<void (LightSwitch::*)()>(&LightSwitch::TurnOffLights));
    t.Method("LightCheck", &LightSwitch::LightCheck);
}

void LightSwitch::OnStart() {
    FullIntensity = kStartIntensity;
    for (auto& l : lights)
        if (platform::Light* light = l.Get()) light->Intensity = FullIntensity;
    // The search begins at the parent; without one Area stays null and SetIntensity falls back on
    // lightsEnabled.
    platform::Object* parent = GetTransform().Parent();
    Area = parent ? parent->GetComponentInParent<::Area>() : nullptr;
}

void LightSwitch::Toggle() {
    if (lightsOn)
        TurnOffLights(true);
    else
        TurnOnLights(true);
}

void LightSwitch::TurnOnLights(bool triggerEvent) {
    lightsOn = true;
    SetIntensity(FullIntensity);
    if (triggerEvent) GameUtils::TriggerEvent(GameEvents::EnvironmentLightsOn);
}

void LightSwitch::TurnOffLights(bool triggerEvent) {
    lightsOn = false;
    SetIntensity(dimIntensity);
    if (triggerEvent) GameUtils::TriggerEvent(GameEvents::EnvironmentLightsOff);
}

// The lamps stay off while the area they hang in is dark; the switch only sets how bright they
// will be once it is lit.
void LightSwitch::SetIntensity(float intensity) {
    bool enabled = Area ? Area->LightsEnabled() : lightsEnabled;
    for (auto& l : lights) {
        platform::Light* light = l.Get();
        if (!light) continue;
        light->SetEnabled(enabled);
        light->Intensity = intensity;
    }
}

void LightSwitch::SetLightsOn(bool value) {
    // An unchanged value returns early, so the event is not sent again; TurnOnLights and
    // TurnOffLights have no such check themselves.
    if (value == lightsOn) return;
    if (value)
        TurnOnLights(true);
    else
        TurnOffLights(true);
}

void LightSwitch::SetLightsEnabled(bool value) {
    if (value == lightsEnabled) return;
    // Only the enabled state changes; intensity and lightsOn keep their values.
    lightsEnabled = value;
    for (auto& l : lights)
        if (platform::Light* light = l.Get()) light->SetEnabled(value);
}

void LightSwitch::AddLight(platform::Light& light) {
    light.SetEnabled(lightsEnabled);
    light.Intensity = lightsEnabled ? FullIntensity : dimIntensity;
    lights.push_back(&light);
}

void LightSwitch::RemoveLight(platform::Light& light) {
    // Removes every entry for this light, as AddLight does not check for duplicates; the light
    // keeps its current state.
    std::erase_if(lights, [&](const platform::Ref<platform::Light>& l) { return l.Get() == &light; });
}

void LightSwitch::LightCheck() {
    // Needs an exact match with the area object's name, and sends the lights-off event even when
    // the lights are already off.
    if (Area && Area->GetObject().Name() == kFrontCloset) TurnOffLights(true);
}
