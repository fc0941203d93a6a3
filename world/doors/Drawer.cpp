/*
 * Slides a drawer between two local positions worked out once in OnStart. Open, Close and Toggle
 * only set the target and the flag; OnUpdate does the moving, so a call in mid-slide simply turns
 * the drawer round.
 */
#include "world/doors/Drawer.h"

#include <algorithm>

#include "platform/core/Services.h"

namespace {
constexpr float kTravel = 0.01f;
constexpr float kSpeed = 0.05f;
constexpr float kSnap = 0.00005f;
constexpr float kSelfCloseDelay = 0.5f;
}  // namespace

void Drawer::Describe(platform::TypeInfo<Drawer>& t) {
    t.Summary(
        "A sliding drawer, placed open in the scene, that shuts itself 0.5 s after the level starts and then "
        "slides 0.01 units along its up direction at 0.05 units per second when toggled.");
    t.Method("Open", &Drawer::Open);
    t.Method("Close", &Drawer::Close);
    t.Method("Toggle", &Drawer::Toggle);
}

void Drawer::OnStart() {
    platform::Transform& t = GetTransform();
    // The scene pose is the open one, which matches IsOpen starting as true.
    openPosition = targetPosition = t.LocalPosition();
    // The drawer's up in its parent's axes, so a rotated parent slides it the right way.
    platform::Vec3 localUp = t.LocalRotation() * platform::Vec3(0, 1, 0);
    closedPosition = t.LocalPosition() + localUp * kTravel;
    Schedule(&Drawer::Close, kSelfCloseDelay);
}

void Drawer::Open() {
    targetPosition = openPosition;
    IsOpen = true;
}

void Drawer::Close() {
    targetPosition = closedPosition;
    IsOpen = false;
}

void Drawer::Toggle() {
    if (IsOpen)
        Close();
    else
        Open();
}

void Drawer::OnUpdate() {
    platform::Transform& t = GetTransform();
    platform::Vec3 position = t.LocalPosition();
    if (position == targetPosition) return;
    platform::Vec3 d = targetPosition - position;
    float distance = platform::math::Magnitude(d);
    // The step is capped at the distance left, so a long frame cannot overshoot. The full 0.01
    // units at 0.05 per second take 0.2 s; a 0.02 s frame moves 0.001.
    if (distance > kSnap)
        t.SetLocalPosition(position +
                           d / distance * std::min(kSpeed * platform::Time::DeltaTime(), distance));
    else
        t.SetLocalPosition(targetPosition);
}
