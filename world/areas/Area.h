// Area: one room, hall, stairwell or outdoor zone of a level, on the root of its object tree. The
// area's object layer is its identity: its lights light only that layer, and characters standing on
// its floors take that layer.
// Reads from the scene: IsOutside, Zone, LinkedArea and the lists prepared with the scene
// (Neighbors, AreaLids, the surface lists, CenterPosition); the lights, renderers and colliders of
// its tree when it starts.
// Offers: LightsEnabled (the area manager relights through it), Layer, the renderer switches.
#pragma once

#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"

class AreaLid;
class CeilingSurface;
class FloorSurface;
class LightSwitch;
class WallSurface;
namespace platform {
class Collider;
class Light;
class MeshRenderer;
}  // namespace platform

class Area final : public platform::Component {
public:
    bool IsOutside = false;
    std::vector<platform::Ref<Area>> Neighbors;
    std::vector<platform::Ref<AreaLid>> AreaLids;
    std::vector<platform::Ref<CeilingSurface>> CeilingSurfaces;
    std::vector<platform::Ref<WallSurface>> WallSurfaces;
    std::vector<platform::Ref<FloorSurface>> FloorSurfaces;
    platform::Vec3 CenterPosition{0};
    std::string Zone;
    platform::Ref<Area> LinkedArea;

    std::vector<platform::Ref<platform::Light>> lights;
    std::vector<platform::Ref<LightSwitch>> lightSwitches;  // nothing adds to it
    std::vector<platform::Ref<platform::MeshRenderer>> propRenderers;
    std::vector<platform::Ref<platform::MeshRenderer>> allRenderers;
    std::vector<platform::Ref<platform::Collider>> allColliders;

    bool LightsEnabled() const { return lightsEnabled; }
    void SetLightsEnabled(bool value);
    int Layer() const { return GetObject().Layer(); }
    void SetLayer(int layer);
    bool PropRenderersEnabled() const { return propRenderersEnabled; }
    void SetPropRenderersEnabled(bool value);
    bool AllRenderersEnabled() const { return allRenderersEnabled; }
    void SetAllRenderersEnabled(bool value);

    void populateCollidersAndRenderers();

    void OnStart() override;

    static void Describe(platform::TypeInfo<Area>& t);

private:
    bool lightsEnabled = true;
    bool propRenderersEnabled = true;
    bool allRenderersEnabled = true;
    bool allCollidersEnabled = true;  // read nowhere
};
