/*
 * Raises and sinks a gate and locks or frees the doors near it. FindDoors, scheduled for one
 * second after the start, collects and locks those doors; BreakDown checks the keys and hands over
 * to breakDown, and SetUp does the reverse. Both directions set broken and updateCheck, and
 * OnUpdate then moves the gate between startPosition and sinkHeight below it until it arrives. The
 * blocking parts switch at once, the door locks 0.1 s later.
 */
#include "world/doors/DoorBarricade.h"

#include <algorithm>
#include <string>

#include "core/events/GameEvents.h"
#include "core/flow/GameUtils.h"
#include "interface/inventory/Inventory.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "world/doors/Door.h"

namespace {
constexpr float kDoorSearchRadius = 3;
constexpr float kFindDoorsDelay = 1;
constexpr float kLockDelay = 0.1f;
constexpr float kSpeed = 6;
const platform::Vec3 kWorldUp{0, 1, 0};
}  // namespace

void DoorBarricade::Describe(platform::TypeInfo<DoorBarricade>& t) {
    t.Summary("A coloured gate in front of doors.");
    t.Field("Doors", &DoorBarricade::Doors);
    t.Field("KeyColor", &DoorBarricade::KeyColor);
    t.Field("BreakOnStart", &DoorBarricade::BreakOnStart);
    t.Field("Temporary", &DoorBarricade::Temporary);
    t.Method("BreakDown", &DoorBarricade::BreakDown);
    t.Method("SetUp", &DoorBarricade::SetUp);
    t.Method("FindDoors", &DoorBarricade::FindDoors);
    t.Method("UnlockDoors", &DoorBarricade::UnlockDoors);
    t.Method("LockDoors", &DoorBarricade::LockDoors);
    t.Method("SetRenderers", &DoorBarricade::SetRenderers, true);
    t.Method("Deactivate", &DoorBarricade::Deactivate);
}

void DoorBarricade::OnCreate() {
    boxCollider = GetComponent<platform::BoxCollider>();
    navMeshObstacle = GetComponent<platform::NavObstacle>();
    for (auto* r : GetObject().GetComponentsInChildren<platform::MeshRenderer>())
        meshRenderers.emplace_back(r);
    // A renderer listed twice does no harm, since SetRenderers would just write the same value
    // again.
    if (auto* own = GetComponent<platform::MeshRenderer>()) meshRenderers.emplace_back(own);
}

void DoorBarricade::OnStart() {
    startPosition = GetTransform().Position();
    Schedule(&DoorBarricade::FindDoors, kFindDoorsDelay);
    if (BreakOnStart) {
        // Until FindDoors runs a second later, a gate that starts broken still stands at full
        // height, so it is made passable and invisible for that time.
        SetBlocking(false);
        SetRenderers(false);
    }
}

void DoorBarricade::SetBlocking(bool on) {
    if (boxCollider) boxCollider->SetEnabled(on);
    if (navMeshObstacle) navMeshObstacle->SetEnabled(on);
}

// May run more than once: a door enters Doors a single time, but every door found is locked again
// on each call. The collider is fetched here too, in case OnCreate has not run yet.
void DoorBarricade::FindDoors() {
    if (!boxCollider) boxCollider = GetComponent<platform::BoxCollider>();
    if (boxCollider) {
        for (Door* door : DoorsAround(boxCollider->Bounds().Center)) {
            if (std::find(Doors.begin(), Doors.end(), platform::Ref<Door>(door)) == Doors.end())
                Doors.emplace_back(door);
            door->Locked = true;
            if (door->IsOpen()) door->Close(true);
        }
    }
    if (BreakOnStart) {
        breakDown();
        // Skips the sinking: a gate that starts at height 2 is put straight at -5, and only then
        // shown again. The doors locked just above are freed by the UnlockDoors call that
        // breakDown scheduled.
        GetTransform().SetPosition(startPosition - kWorldUp * sinkHeight);
        SetRenderers(true);
    }
}

// A sphere cast of length 0 only sees what touches it, so the search direction (up, or down for a
// "Double" gate) does not change what is found. While the scene is still being created (the scene
// record applies then) the colliders are not in the physics world yet, so their bounds are used.
std::vector<Door*> DoorBarricade::DoorsAround(const platform::Vec3& center) const {
    std::vector<Door*> found;
    if (boxCollider && boxCollider->IsCreated()) {
        for (platform::Collider* c : platform::Physics::OverlapSphere(center, kDoorSearchRadius))
            if (Door* door = c->GetObject().GetComponent<Door>()) found.push_back(door);
        return found;
    }
    for (Door* door : platform::FindObjectsOfType<Door>()) {
        for (platform::Collider* c : door->GetObject().GetComponents<platform::Collider>()) {
            platform::Bounds b = c->Bounds();
            // Clamping the centre to the box gives the box's nearest point, or the centre itself
            // when it lies inside. A box from 2 to 4 along x is 2 away from a centre at 0 and
            // counts as near. A door with several colliders can be found several times; FindDoors
            // filters the repeats.
            platform::Vec3 nearest = glm::clamp(center, b.Min(), b.Max());
            if (platform::math::Distance(nearest, center) <= kDoorSearchRadius) found.push_back(door);
        }
    }
    return found;
}

void DoorBarricade::BreakDown() {
    if (broken) return;  // a sunk gate raises nothing again
    auto held = Inventory::KeyCounts.find(KeyColor);
    // A colour with no entry counts as too few pieces. The pieces are only read here, not taken
    // from the inventory.
    bool enoughKeys = held != Inventory::KeyCounts.end() && held->second >= kKeyPiecesNeeded;
    if (!enoughKeys && !Temporary) {
        platform::Log::Debug("Not enough " + ToString(KeyColor) + " keys");
        return;
    }
    breakDown();
    GameUtils::TriggerEvent(GameEvents::EnvironmentGateOpening);
}

// The part without key check or event, shared by BreakDown and by gates that FindDoors breaks at
// the start.
void DoorBarricade::breakDown() {
    Schedule(&DoorBarricade::UnlockDoors, kLockDelay);
    SetBlocking(false);
    broken = true;
    updateCheck = true;
}

void DoorBarricade::SetUp() {
    Schedule(&DoorBarricade::LockDoors, kLockDelay);
    SetBlocking(true);
    // Clearing this turns OnUpdate's movement upward and lets BreakDown work again.
    broken = false;
    GameUtils::TriggerEvent(GameEvents::EnvironmentGateOpening);
    updateCheck = true;
}

void DoorBarricade::UnlockDoors() {
    for (auto& door : Doors)
        if (door) door->Locked = false;
}

// The doors swing shut without a sound.
void DoorBarricade::LockDoors() {
    for (auto& door : Doors) {
        if (!door) continue;
        door->isOpen = false;
        // Enough to shut the door: its own OnUpdate follows the target even while it is locked.
        door->targetAngle = 0;
        door->Locked = true;
    }
}

void DoorBarricade::SetRenderers(bool enabled) {
    for (auto& r : meshRenderers)
        if (r) r->SetEnabled(enabled);
}

void DoorBarricade::Deactivate() {
    GetObject().SetActive(false);
}

void DoorBarricade::OnUpdate() {
    if (!updateCheck) return;
    platform::Transform& t = GetTransform();
    platform::Vec3 position = t.Position();
    // At 6 units per second the 7 units take about 1.2 s. The last step may overshoot: with 0.1 s
    // frames the twelfth reaches 7.2, and the next update sets the exact end position and stops
    // the checks.
    float step = kSpeed * platform::Time::DeltaTime();
    if (broken) {
        float bottom = startPosition.y - sinkHeight;
        if (position.y > bottom) {
            t.SetPosition(position - kWorldUp * step);
        } else {
            t.SetPosition(startPosition - kWorldUp * sinkHeight);
            updateCheck = false;
        }
    } else {
        if (position.y < startPosition.y) {
            t.SetPosition(position + kWorldUp * step);
        } else {
            t.SetPosition(startPosition);
            updateCheck = false;
        }
    }
}
