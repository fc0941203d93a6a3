// The wiring of a level, done once before it ships (vovo --wire): each door learns the two areas it
// joins and makes them neighbours, and each area lists its lids and surface markers and its centre.
// Nothing calls it while the game runs.
#include <algorithm>

#include "core/flow/GameUtils.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "world/areas/Area.h"
#include "world/areas/AreaLid.h"
#include "world/areas/AreaManager.h"
#include "world/areas/CeilingSurface.h"
#include "world/areas/FloorSurface.h"
#include "world/areas/WallSurface.h"
#include "world/doors/Door.h"

using platform::Ref;
using platform::Vec3;

namespace {
// The radius does the reaching: a sphere of 5 around the door's centre is moved down by only 0.1.
constexpr float kFloorSearchRadius = 5;
constexpr float kFloorSearchLength = 0.1f;

// Compares by pointer, so two areas with the same name still count as different.
template <class T>
bool Holds(const std::vector<Ref<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<T>& r) { return r.Get() == item; });
}

Area* AreaAbove(platform::Object& floor) {
    for (platform::Object* o : GameUtils::GetAllParentsRecursive(floor))
        if (Area* a = o->GetComponent<Area>()) return a;
    return nullptr;
}

// The floors below the door's centre, nearest hit point first.
std::vector<platform::Object*> FloorsBelow(const Vec3& centre) {
    auto hits =
        platform::Physics::SphereCastAll(centre, kFloorSearchRadius, Vec3(0, -1, 0), kFloorSearchLength);
    // WireDoor takes only the first two floors, so this order decides which areas a door joins.
    // The stable sort leaves equal distances in the order the cast returned them.
    std::stable_sort(hits.begin(), hits.end(),
                     [&](const platform::RaycastHit& a, const platform::RaycastHit& b) {
                         return glm::distance(a.Point, centre) < glm::distance(b.Point, centre);
                     });
    std::vector<platform::Object*> floors;
    for (const auto& hit : hits) {
        platform::Object& o = hit.Object();
        if (!o.GetComponent<FloorSurface>()) continue;
        // The sphere also reaches upwards, so floors whose collider centre is not below the door's
        // are left out: for a door centred at height 1.5, a floor at 0 stays and one at 4 goes.
        if (hit.Collider->Bounds().Center.y < centre.y) floors.push_back(&o);
    }
    return floors;
}

void WireDoor(Door& door) {
    auto* box = door.GetObject().GetComponent<platform::BoxCollider>();
    if (!box) {
        platform::Log::Warning("Door " + door.GetObject().Name() + " has no box collider; it joins no areas");
        return;
    }
    std::vector<platform::Object*> floors = FloorsBelow(box->Bounds().Center);
    // With fewer than two floors there is nothing to join, and the door keeps the areas it already
    // had.
    if (floors.size() < 2) return;
    // Both floors may belong to one area; it is then added once, and the pairing below finds no
    // second area to link it with.
    for (size_t i = 0; i < 2; ++i) {
        Area* area = AreaAbove(*floors[i]);
        // Added once, so that wiring a level again changes nothing.
        if (area && !Holds(door.ConnectingAreas, area)) door.ConnectingAreas.push_back(area);
    }
    // Going through every ordered pair makes the link mutual: areas A and B give B to A's
    // neighbours and A to B's. Links are only added here, so those already present stay.
    for (const auto& a : door.ConnectingAreas)
        for (const auto& b : door.ConnectingAreas)
            if (a && b && a.Get() != b.Get() && !Holds(a->Neighbors, b.Get())) a->Neighbors.push_back(b);
}

template <class T>
std::vector<Ref<T>> ActiveInTree(Area& area) {
    std::vector<Ref<T>> out;
    for (T* t : area.GetObject().GetComponentsInChildren<T>())
        out.push_back(t);
    return out;
}

Vec3 BoundsCentre(platform::Component& marker) {
    auto* c = marker.GetObject().GetComponent<platform::Collider>();
    if (!c) {
        platform::Log::Warning("Surface marker " + marker.GetObject().Name() + " has no collider");
        return marker.GetObject().GetTransform().Position();
    }
    return c->Bounds().Center;
}

// The lists are replaced rather than extended, so a second run does not double them. The centre is
// the plain mean of the floor and wall centres, whatever their size: heights 0, 1 and 2 give 1.
// Lids and ceilings have no part in it.
void WireArea(Area& area) {
    area.AreaLids = ActiveInTree<AreaLid>(area);
    area.CeilingSurfaces = ActiveInTree<CeilingSurface>(area);
    area.WallSurfaces = ActiveInTree<WallSurface>(area);
    area.FloorSurfaces = ActiveInTree<FloorSurface>(area);
    size_t count = area.FloorSurfaces.size() + area.WallSurfaces.size();
    if (count == 0) {
        // No markers, no centre: it keeps the position of the area's own object.
        area.CenterPosition = area.GetObject().GetTransform().Position();
        return;
    }
    Vec3 sum(0);
    // No null test is needed, since the lists were filled from live components just above.
    for (const auto& f : area.FloorSurfaces)
        sum += BoundsCentre(*f);
    for (const auto& w : area.WallSurfaces)
        sum += BoundsCentre(*w);
    area.CenterPosition = sum / static_cast<float>(count);
}
}  // namespace

// AllAreas must already be filled, which OnCreate does; the doors are looked up afresh in the
// manager's own world.
void AreaManager::initializeDoorsAndAreas() {
    for (Door* door : GetObject().GetWorld().FindObjectsOfType<Door>())
        WireDoor(*door);
    for (const auto& area : AllAreas)
        if (area) WireArea(*area);
}
