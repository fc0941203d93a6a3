/*
 * Moves a parent object whose descendants are the slots that kids run to, so moving or turning the
 * parent carries every slot along. Kids are handed out once, after a delay, and then follow their
 * slots by themselves. A kid's own Target marks him as taken, which lets several formations draw
 * from the same kids without sharing one.
 */
#include "characters/kids/GymKidSystem.h"

#include <algorithm>

#include "characters/base/BaseCharacter.h"
#include "characters/kids/GymKid.h"
#include "core/flow/GameUtils.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"

namespace {
constexpr float kAssignDelay = 1;
constexpr float kShuttleSpeed = 13;
constexpr float kTurnDistance = 0.1f;
}  // namespace

void GymKidSystem::Describe(platform::TypeInfo<GymKidSystem>& t) {
    t.Summary("A moving formation of the gym.");
    t.Field("Positions", &GymKidSystem::Positions);
    t.Field("RotatingSystem", &GymKidSystem::RotatingSystem);
    t.Field("RotationSpeed", &GymKidSystem::RotationSpeed);
    t.Field("Target", &GymKidSystem::Target);
    t.Field("MovementPattern", &GymKidSystem::MovementPattern);
    t.Field("MovementAmount", &GymKidSystem::MovementAmount);
    t.Method("AssignKids", &GymKidSystem::AssignKids);
}

void GymKidSystem::OnStart() {
    if (Positions.empty()) {
        platform::Vec3 start = GetTransform().LocalPosition();
        platform::Vec3 along =
            MovementPattern == ::MovementPattern::EW ? platform::Vec3(-1, 0, 0) : platform::Vec3(0, 0, 1);
        // From (0, 0, 0) with an amount of 40, EW gives a second stop at (-40, 0, 0) and NS one at
        // (0, 0, 40). Filling the list here also keeps Shuttle from dividing by a size of zero.
        Positions = {start, start + along * MovementAmount};
    }
    currentTargetPosition = Positions.front();
    Schedule(&GymKidSystem::AssignKids, kAssignDelay);
}

void GymKidSystem::AssignKids() {
    if (!GetObject().ActiveInHierarchy()) return;
    gymKids.clear();
    for (GymKid* kid : platform::FindObjectsOfType<GymKid>())
        gymKids.emplace_back(kid);
    for (platform::Object* slot : GameUtils::GetAllChildrenRecursive(GetObject())) {
        // Setting Target below removes the kid from the next search, so no kid gets two slots.
        // With 5 slots and 3 free kids, three slots are filled and the error is logged twice.
        auto free =
            std::find_if(gymKids.begin(), gymKids.end(), [](const auto& k) { return k && !k->Target; });
        if (free == gymKids.end()) {
            platform::Log::Error("NO MORE KIDS");
            continue;
        }
        (*free)->Target = slot;
    }
}

void GymKidSystem::OnUpdate() {
    float dt = platform::Time::DeltaTime();
    platform::Transform& t = GetTransform();
    if (RotatingSystem)
        t.RotateAround(t.Position(), {0, 1, 0}, RotationSpeed * dt);
    else
        Shuttle(dt);
    // Comes last, so the rider's position replaces whatever the shuttle did in this frame, while a
    // rotation is kept.
    if (Target) t.SetPosition(Target->GetTransform().Position());
}

// The step stops at the stop, so the formation turns there at any frame rate.
void GymKidSystem::Shuttle(float dt) {
    platform::Transform& t = GetTransform();
    platform::Vec3 d = currentTargetPosition - t.LocalPosition();
    float distance = platform::math::Magnitude(d);
    if (distance > kTurnDistance) {
        // At 0.02 s a step is 0.26 units; with 0.2 left only 0.2 is taken, landing on the stop.
        // The distance test above also keeps the division away from zero.
        t.SetLocalPosition(t.LocalPosition() + d / distance * std::min(dt * kShuttleSpeed, distance));
        return;
    }
    // Wraps from the last stop to the first. The frame that picks a new stop does not move.
    currentIndex = (currentIndex + 1) % static_cast<int>(Positions.size());
    currentTargetPosition = Positions[static_cast<size_t>(currentIndex)];
}
