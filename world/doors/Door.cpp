/*
 * Turns a door in place by an angle that eases toward a target. Opening and closing change
 * targetAngle and isOpen, and OnUpdate steps currentAngle and rebuilds the rotation from the
 * closed pose that OnStart recorded.
 */
#include "world/doors/Door.h"

#include "platform/core/Services.h"
#include "world/areas/Area.h"
#include "world/doors/DoorSounds.h"
#include "world/doors/Swing.h"

namespace {
constexpr float kCloseSoundDelay = 0.15f;

}  // namespace

void Door::Describe(platform::TypeInfo<Door>& t) {
    t.Summary("A hinged door of a level.");
    t.Field("RotationAxis", &Door::RotationAxis);
    t.Field("Locked", &Door::Locked);
    t.Field("ConnectingAreas", &Door::ConnectingAreas);
    t.Field("OpenDegrees", &Door::OpenDegrees);
    t.Field("Teleport", &Door::Teleport);
    t.Field("Zone", &Door::Zone);
    t.Method("OpenClockwise", &Door::OpenClockwise, true);
    t.Method("OpenCounterClockwise", &Door::OpenCounterClockwise, true);
    t.Method("Close", &Door::Close, true);
    t.Method("TriggerCloseEvent", &Door::TriggerCloseEvent);
}

void Door::OnStart() {
    platform::Transform& t = GetTransform();
    Up = t.Up();
    // The pose is rebuilt from the scene's closed pose and the angle, so swings never drift.
    closedRotation = t.Rotation();
    poseTaken = true;
    ApplyAngle();
    // On a mirrored door 100 becomes -100, so both opening methods swap their direction of turn.
    if (t.LocalScale().x < 0) OpenDegrees = -OpenDegrees;
    if (GetObject().Name().find("door: fridge door") != std::string::npos) {
        // The lock makes Open refuse, in addition to the component being disabled.
        Locked = true;
        SetEnabled(false);
    }
}

void Door::OpenClockwise(bool triggerEvent) {
    Open(OpenDegrees, triggerEvent);
}

void Door::OpenCounterClockwise(bool triggerEvent) {
    Open(-OpenDegrees, triggerEvent);
}

void Door::Open(float degrees, bool triggerEvent) {
    if (Locked) {
        if (triggerEvent) DoorSounds::Locked();
        return;
    }
    isOpen = true;
    targetAngle += degrees;
    if (triggerEvent) DoorSounds::Opened();
}

// Does not look at Locked: DoorBarricade::FindDoors locks a door first and then closes it, which
// works only because of this.
void Door::Close(bool triggerEvent) {
    isOpen = false;
    targetAngle = 0;
    if (triggerEvent) Schedule(&Door::TriggerCloseEvent, kCloseSoundDelay);
}

void Door::TriggerCloseEvent() {
    DoorSounds::Closed();
}

void Door::Toggle(const platform::Vec3&) {
    if (isOpen)
        Close(true);
    else
        OpenClockwise(true);
}

void Door::OnUpdate() {
    if (currentAngle == targetAngle) return;
    currentAngle = Swing::Step(currentAngle, targetAngle, platform::Time::DeltaTime());
    ApplyAngle();
}

void Door::ApplyAngle() {
    if (!poseTaken) return;
    // The turn stands on the left, so it is about the world's vertical, however the closed door is
    // tilted.
    GetTransform().SetRotation(platform::math::AngleAxis(currentAngle, {0, 1, 0}) * closedRotation);
}
