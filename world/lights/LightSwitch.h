// LightSwitch: a tappable switch that brightens or dims a list of lights. A switch never lights a
// lamp that its area's relighting has switched off: it changes the intensity and leaves the lamp
// off until the hero's arrival lights the area again.
// Reads from the scene: lights, FullIntensity; its nearest ancestor Area when it starts.
// Offers: Toggle (the hero's tap), TurnOnLights/TurnOffLights, LightsOn and LightsEnabled, AddLight,
// RemoveLight and LightCheck (bound in the scene).
#pragma once

#include <vector>

#include "platform/core/TypeInfo.h"

class Area;
namespace platform {
class Light;
}

class LightSwitch final : public platform::Component {
public:
    std::vector<platform::Ref<platform::Light>> lights;
    float FullIntensity = 0.75f;
    platform::Ref<::Area> Area;
    float dimIntensity = 0.05f;

    void Toggle();
    void TurnOnLights() { TurnOnLights(true); }
    void TurnOffLights() { TurnOffLights(true); }
    void TurnOnLights(bool triggerEvent);
    void TurnOffLights(bool triggerEvent);
    bool LightsOn() const { return lightsOn; }
    void SetLightsOn(bool value);
    bool LightsEnabled() const { return lightsEnabled; }
    void SetLightsEnabled(bool value);
    void AddLight(platform::Light& light);
    void RemoveLight(platform::Light& light);
    void LightCheck();

    void OnStart() override;

    static void Describe(platform::TypeInfo<LightSwitch>& t);

private:
    void SetIntensity(float intensity);

    bool lightsEnabled = true;
    bool lightsOn = true;
};
