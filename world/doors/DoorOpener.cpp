/*
 * Lets characters other than the hero pass through closed doors. OnCreate hides the box, and
 * OnStart collects the doors near it once. OnTriggerEnter then opens those doors for a moving
 * character and schedules CloseDoors, which works on the same list.
 */
#include "world/doors/DoorOpener.h"

#include "characters/base/BaseCharacter.h"
#include "core/flow/GameManager.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "world/doors/Door.h"

namespace {
constexpr float kDoorSearchRadius = 3;
constexpr float kCloseDelay = 2;
}  // namespace

void DoorOpener::Describe(platform::TypeInfo<DoorOpener>& t) {
    t.Summary(
        "An invisible box around doors that opens them for characters other than the hero who walk into it, "
        "silently and counter-clockwise, and shuts them again 2 s later.");
    t.Method("CloseDoors", &DoorOpener::CloseDoors);
}

void DoorOpener::OnCreate() {
    boxCollider = GetComponent<platform::BoxCollider>();
    for (auto* r : GetObject().GetComponentsInChildren<platform::MeshRenderer>(true))
        r->SetEnabled(false);
}

void DoorOpener::OnStart() {
    // Without a box collider the list stays empty, so entries open nothing.
    if (!boxCollider) return;
    // One entry per collider hit, as the cast gives them.
    for (platform::Collider* c :
         platform::Physics::OverlapSphere(boxCollider->Bounds().Center, kDoorSearchRadius))
        if (Door* door = c->GetObject().GetComponent<Door>()) doors.emplace_back(door);
}

void DoorOpener::OnTriggerEnter(platform::Collider& other) {
    platform::Log::Debug("Door Opener Triggered by " + other.GetObject().Name());
    Cancel(&DoorOpener::CloseDoors);
    BaseCharacter* walker = other.GetObject().GetComponent<BaseCharacter>();
    if (!walker || walker == GameManager::CurrentPlayerCharacter.Get()) return;
    platform::NavAgent* agent = walker->GetComponent<platform::NavAgent>();
    // A character standing still, or one without a nav agent, opens nothing. Written as a negated
    // "greater than", the test also rejects a NaN speed.
    if (!agent || !(platform::math::Magnitude(agent->Velocity()) > 0)) return;
    bool opened = false;
    for (auto& door : doors) {
        // Locked doors stay shut for these characters too, and doors already open do not count as
        // opened by this entry.
        if (!door || door->Locked || door->IsOpen()) continue;
        door->OpenCounterClockwise(false);
        opened = true;
    }
    if (opened) Schedule(&DoorOpener::CloseDoors, kCloseDelay);
}

// Shuts every open door of the list, the hero's too, without a sound.
void DoorOpener::CloseDoors() {
    // This can also be called by name, so a close still pending is dropped rather than run a
    // second time.
    Cancel(&DoorOpener::CloseDoors);
    for (auto& door : doors) {
        if (!door || !door->IsOpen()) continue;
        door->isOpen = false;
        door->targetAngle = 0;
    }
}
