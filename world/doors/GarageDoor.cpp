#include "world/doors/GarageDoor.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Services.h"

namespace {
constexpr float kClosed = -90;
constexpr float kOpen = -180;
constexpr float kRoll = -90;  // the fixed turn about z under the swing
constexpr float kSnap = 0.1f;
constexpr float kRate = 2;

platform::Quat Pose(float swing) {
    return platform::math::Euler({swing, 0, kRoll});
}

// The swing about x that, under the fixed roll, gives this rotation; in [-270, 90) so that the two
// poses the game uses, -90 and -180, read back as themselves.
float SwingOf(const platform::Quat& rotation) {
    platform::Quat swing = rotation * platform::math::Inverse(Pose(0));
    float degrees = 2 * std::atan2(swing.x, swing.w) * 180.0f / 3.14159265f;
    degrees = std::fmod(degrees + 270.0f, 360.0f);
    if (degrees < 0) degrees += 360.0f;
    return degrees - 270.0f;
}
}  // namespace

void GarageDoor::Describe(platform::TypeInfo<GarageDoor>& t) {
    t.Summary("The up-and-over garage door.");
    t.Method("Open", &GarageDoor::Open);
    t.Method("Close", &GarageDoor::Close);
    t.Method("Toggle", &GarageDoor::Toggle);
}

void GarageDoor::OnCreate() {
    currentRotation = targetRotation = SwingOf(GetTransform().LocalRotation());
}

void GarageDoor::Open() {
    targetRotation = kOpen;
    isOpen = true;
}

void GarageDoor::Close() {
    targetRotation = kClosed;
    isOpen = false;
}

void GarageDoor::Toggle() {
    if (isOpen)
        Close();
    else
        Open();
}

void GarageDoor::OnUpdate() {
    float d = targetRotation - currentRotation;
    if (std::abs(d) > kSnap)
        currentRotation += std::clamp(kRate * d * platform::Time::DeltaTime(), -std::abs(d), std::abs(d));
    else
        currentRotation = targetRotation;
    if (applied && appliedRotation == currentRotation) return;
    GetTransform().SetLocalRotation(Pose(currentRotation));
    applied = true;
    appliedRotation = currentRotation;
}
