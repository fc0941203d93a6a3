#include "world/lights/ForceField.h"

#include "platform/core/Services.h"
#include "platform/navigation/NavObstacle.h"

namespace {
constexpr float kStartDrop = 10;
constexpr float kSinkSpeed = 15;
constexpr float kRiseSpeed = 6;
const platform::Vec3 kUp{0, 1, 0};
}  // namespace

void ForceField::Describe(platform::TypeInfo<ForceField>& t) {
    t.Summary("The shield wall that sinks 70 units into the ground when lowered and rises back when raised.");
    t.Field("sinkHeight", &ForceField::sinkHeight);
    t.Method("Lower", &ForceField::Lower);
    t.Method("Raise", &ForceField::Raise);
    t.Method("Toggle", &ForceField::Toggle);
}

void ForceField::Lower() {
    broken = true;
    updateCheck = true;
}

void ForceField::Raise() {
    broken = false;
    updateCheck = true;
}

void ForceField::Toggle() {
    broken = !broken;
    updateCheck = true;
}

void ForceField::OnStart() {
    platform::Transform& t = GetTransform();
    t.SetPosition(t.Position() - kUp * kStartDrop);
    startPosition = t.Position();
}

// A field that bars the way with a navigation hole keeps it only while it stands raised and still:
// paths open the moment it starts to sink, and a moving wall is not cut into the mesh every frame.
void ForceField::SetBarring(bool barring) {
    auto* obstacle = GetComponent<platform::NavObstacle>();
    if (obstacle && obstacle->Enabled() != barring) obstacle->SetEnabled(barring);
}

void ForceField::OnUpdate() {
    if (!updateCheck) return;
    platform::Transform& t = GetTransform();
    platform::Vec3 p = t.Position();
    float dt = platform::Time::DeltaTime();
    platform::Vec3 rest = broken ? startPosition - kUp * sinkHeight : startPosition;
    if (broken ? p.y > rest.y : p.y < rest.y) {
        SetBarring(false);
        p.y += broken ? -kSinkSpeed * dt : kRiseSpeed * dt;
        if (broken ? p.y <= rest.y : p.y >= rest.y) p = rest;
        t.SetPosition(p);
    }
    if (broken ? p.y <= rest.y : p.y >= rest.y) {
        t.SetPosition(rest);
        updateCheck = false;
        SetBarring(!broken);
    }
}
