/*
 * Works out a seat point on first request and keeps it, and turns whoever is set as Sitter every
 * frame.
 */
#include "world/props/Chair.h"

#include "characters/base/BaseCharacter.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace {
constexpr float kRayLift = 1;
constexpr float kRayLength = 5;
constexpr float kSideOffset = 1.2f;
constexpr float kSeatDrop = 0.5f;
const platform::Vec3 kUp{0, 1, 0};
}  // namespace

platform::Vec3 Chair::GetSittingPosition() {
    // A zero vector means not found yet. The fallbacks below are not stored, so a later call casts
    // again; a stored point does not follow a chair that moves.
    if (sittingPosition != platform::Vec3(0)) return sittingPosition;
    auto* collider = GetComponent<platform::Collider>();
    if (!collider) {
        platform::Log::Warning("Chair " + GetObject().Name() + " has no collider to find its seat with");
        return GetTransform().Position();
    }
    platform::Vec3 from = collider->Bounds().Center + kUp * kRayLift;
    for (const platform::RaycastHit& hit : platform::Physics::RaycastAll(from, -kUp, kRayLength)) {
        if (!hit.Object().GetComponent<Chair>()) continue;
        // With the chair's right along +x, a hit at (0, 1, 0) gives the seat (1.2, 0.5, 0).
        sittingPosition = hit.Point + GetTransform().Right() * kSideOffset - kUp * kSeatDrop;
        return sittingPosition;
    }
    return GetTransform().Position();
}

void Chair::OnUpdate() {
    BaseCharacter* sitter = Sitter.Get();
    if (!sitter) return;
    platform::Transform& t = sitter->GetTransform();
    t.LookAt(t.Position() + GetTransform().Right());
}
