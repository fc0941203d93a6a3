/*
 * Gathers the lights, renderers and colliders below an area's object when it starts, and
 * afterwards switches the lights and renderers in groups. The on/off setters walk lists that the
 * start fills, so before that a call changes little more than its flag. Each of them returns at
 * once when asked for the state its flag already holds. List entries are resolved at every use,
 * and one that yields null is skipped.
 */
#include "world/areas/Area.h"

#include <algorithm>

#include "core/flow/GameUtils.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "world/areas/AreaLid.h"
#include "world/areas/CeilingSurface.h"
#include "world/areas/FloorSurface.h"
#include "world/areas/WallSurface.h"
#include "world/doors/Door.h"
#include "world/lights/LightSwitch.h"

void Area::Describe(platform::TypeInfo<Area>& t) {
    t.Summary("One room, hall, stairwell or outdoor zone of a level, on the root of its object tree.");
    t.Field("IsOutside", &Area::IsOutside);
    t.Field("Neighbors", &Area::Neighbors);
    t.Field("AreaLids", &Area::AreaLids);
    t.Field("CeilingSurfaces", &Area::CeilingSurfaces);
    t.Field("WallSurfaces", &Area::WallSurfaces);
    t.Field("FloorSurfaces", &Area::FloorSurfaces);
    t.Field("CenterPosition", &Area::CenterPosition);
    t.Field("Zone", &Area::Zone);
    t.Field("LinkedArea", &Area::LinkedArea);
}

void Area::OnStart() {
    populateCollidersAndRenderers();
    lights.clear();
    const std::string& layerName = platform::Layers::LayerToName(GetObject().Layer());
    for (platform::Light* light : GetObject().GetComponentsInChildren<platform::Light>()) {
        // The layer name is read once, at the start, so a later SetLayer leaves these masks on the
        // earlier layer.
        light->SetCullingMask(layerName);
        lights.push_back(light);
    }
    if (IsOutside) SetLightsEnabled(true);
    std::erase_if(Neighbors, [](const platform::Ref<Area>& a) { return !a; });
}

void Area::populateCollidersAndRenderers() {
    allRenderers.clear();
    propRenderers.clear();
    allColliders.clear();
    for (platform::MeshRenderer* r : GetObject().GetComponentsInChildren<platform::MeshRenderer>()) {
        allRenderers.push_back(r);
        const platform::Object& o = r->GetObject();
        // Only the renderer's own object is tested, not its parents: a mesh on a plain child of a
        // Door object counts as a prop, and so does a ceiling.
        if (!o.GetComponent<FloorSurface>() && !o.GetComponent<WallSurface>() &&
            !o.GetComponent<LightSwitch>() && !o.GetComponent<Door>())
            propRenderers.push_back(r);
    }
    for (platform::Collider* c : GetObject().GetComponentsInChildren<platform::Collider>())
        allColliders.push_back(c);
}

void Area::SetLightsEnabled(bool value) {
    // The flag decides, not the lights themselves: a light switched directly is not corrected by a
    // call that repeats the current value.
    if (value == lightsEnabled) return;
    lightsEnabled = value;
    for (const auto& s : lightSwitches)
        if (LightSwitch* sw = s.Get()) sw->SetLightsEnabled(value);
    for (const auto& l : lights)
        if (platform::Light* light = l.Get()) light->SetEnabled(value);
}

void Area::SetLayer(int layer) {
    GameUtils::SetLayerRecursive(GetObject(), layer);
}

// Nothing in the game writes these two; they switch the area's renderers for tools and level tests.
void Area::SetPropRenderersEnabled(bool value) {
    if (value == propRenderersEnabled) return;
    propRenderersEnabled = value;
    for (const auto& r : propRenderers)
        if (platform::MeshRenderer* mr = r.Get()) mr->SetEnabled(value);
}

void Area::SetAllRenderersEnabled(bool value) {
    if (value == allRenderersEnabled) return;
    allRenderersEnabled = value;
    for (const auto& r : allRenderers) {
        platform::MeshRenderer* mr = r.Get();
        if (!mr) continue;
        // A linear search for each renderer, so the cost grows with the product of the two list
        // sizes.
        bool isProp = std::find(propRenderers.begin(), propRenderers.end(), r) != propRenderers.end();
        mr->SetEnabled(isProp ? propRenderersEnabled : value);
    }
}
