/*
 * Swings a hatch about a fixed hinge by rebuilding its pose from the closed pose and an angle.
 * Opening and closing set targetAngle; OnUpdate moves currentAngle toward it through Swing::Step,
 * and ApplyAngle turns that angle into position and rotation. OnStart has to record hinge and
 * closed pose first, and poseTaken guards this.
 */
#include "world/doors/AuditoriumDoorHatch.h"

#include "platform/core/Services.h"
#include "platform/physics/BoxCollider.h"
#include "world/doors/DoorSounds.h"
#include "world/doors/Swing.h"

namespace {
constexpr float kCloseSoundDelay = 0.15f;
const platform::Vec3 kHingeAxis{0, 0, 1};

}  // namespace

void AuditoriumDoorHatch::Describe(platform::TypeInfo<AuditoriumDoorHatch>& t) {
    t.Summary("The auditorium's hinged hatch.");
    t.Field("OpenDegrees", &AuditoriumDoorHatch::OpenDegrees);
    t.Method("OpenCounterClockwise", &AuditoriumDoorHatch::OpenCounterClockwise, true);
    t.Method("Close", &AuditoriumDoorHatch::Close, true);
    t.Method("TriggerCloseEvent", &AuditoriumDoorHatch::TriggerCloseEvent);
    t.Method("Toggle", &AuditoriumDoorHatch::Toggle);
}

void AuditoriumDoorHatch::OnStart() {
    boxCollider = GetComponent<platform::BoxCollider>();
    Locked = false;
    platform::Transform& t = GetTransform();
    float width = boxCollider ? boxCollider->Bounds().Size.x : 0;
    // The hinge lies half the collider's width along the hatch's own up direction: 1 unit away for
    // a width of 2. Without a collider the width is 0 and the hatch turns about its own position.
    rotationPosition = t.Position() + t.Up() * width / 2.0f;
    closedPosition = t.Position();
    closedRotation = t.Rotation();
    poseTaken = true;
    ApplyAngle();
}

void AuditoriumDoorHatch::OpenCounterClockwise(bool triggerEvent) {
    if (Locked) {
        if (triggerEvent) DoorSounds::Locked();
        return;
    }
    isOpen = true;
    targetAngle -= OpenDegrees;
    if (triggerEvent) DoorSounds::Opened();
}

void AuditoriumDoorHatch::Close(bool triggerEvent) {
    isOpen = false;
    targetAngle = 0;
    if (triggerEvent) Schedule(&AuditoriumDoorHatch::TriggerCloseEvent, kCloseSoundDelay);
}

void AuditoriumDoorHatch::TriggerCloseEvent() {
    DoorSounds::Closed();
}

void AuditoriumDoorHatch::Toggle() {
    if (isOpen)
        Close(true);
    else
        OpenCounterClockwise(true);
}

void AuditoriumDoorHatch::OnUpdate() {
    if (currentAngle == targetAngle) return;
    currentAngle = Swing::Step(currentAngle, targetAngle, platform::Time::DeltaTime());
    ApplyAngle();
}

void AuditoriumDoorHatch::ApplyAngle() {
    if (!poseTaken) return;
    platform::Quat turn = platform::math::AngleAxis(currentAngle, kHingeAxis);
    // The offset from the hinge is turned along with the rotation, so the hinge point stays still;
    // at angle 0 this gives exactly the closed pose.
    GetTransform().SetPositionAndRotation(rotationPosition + turn * (closedPosition - rotationPosition),
                                          turn * closedRotation);
}
