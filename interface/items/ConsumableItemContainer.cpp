/*
 * Links a container to an item near it: a delayed search after start takes the first item found,
 * hides it and points it back here, then records the floor point for the marker.
 */
#include "interface/items/ConsumableItemContainer.h"

#include "interface/items/ConsumableItem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "world/areas/FloorSurface.h"

namespace {
constexpr float kFindItemDelay = 1;
constexpr float kFloorRayLength = 5;
}  // namespace

void ConsumableItemContainer::Describe(platform::TypeInfo<ConsumableItemContainer>& t) {
    t.Summary("A scene object (a box, a locker) that hides one item inside it.");
    t.Field("Item", &ConsumableItemContainer::Item);
    t.Method("FindItem", &ConsumableItemContainer::FindItem);
}

void ConsumableItemContainer::OnStart() {
    Schedule(&ConsumableItemContainer::FindItem, kFindItemDelay);
}

void ConsumableItemContainer::FindItem() {
    // Without a collider there are no bounds to search, so Item stays empty.
    auto* own = GetComponent<platform::Collider>();
    if (!own) return;
    platform::Bounds bounds = own->Bounds();
    platform::Vec3 centre = bounds.Center;
    // The radius is the whole diagonal of the bounds, as the level data was laid out for.
    float radius = glm::length(bounds.Size);
    // The cast has length 0, so the sphere stays at the centre. Bounds of 1 x 2 x 2 give a radius
    // of 3.
    for (const platform::RaycastHit& hit :
         platform::Physics::SphereCastAll(centre, radius, platform::Vec3(0, 1, 0), 0)) {
        auto* item = hit.Object().GetComponent<ConsumableItem>();
        if (!item) continue;
        Item = item;
        item->SetRenderers(false);
        item->Container = this;
        // If several floor surfaces are hit, the last in the list sets the marker.
        for (const platform::RaycastHit& floor :
             platform::Physics::RaycastAll(centre, platform::Vec3(0, -1, 0), kFloorRayLength))
            if (floor.Object().GetComponent<FloorSurface>()) markerPosition = floor.Point;
        return;
    }
}
