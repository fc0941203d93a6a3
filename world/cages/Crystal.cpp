/*
 * Captures a nearby kid at the start and frees him in two stages once the crystal breaks. The
 * delayed Break announces the event and schedules the immediate one, which plays the effect,
 * switches off the crystal's own components and schedules ReleasePrisoner. The object is left in
 * the world by all these steps, since the release is scheduled on it. A crystal without a prisoner
 * breaks the same way but schedules no release.
 */
#include "world/cages/Crystal.h"

#include <vector>

#include "characters/base/BaseCharacter.h"
#include "characters/kids/Kid.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameUtils.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "world/cages/Prisoners.h"

namespace {
constexpr float kHoldDelay = 0.5f;
constexpr float kReleaseDelay = 1.5f;
constexpr float kSearchRadius = 3;
constexpr float kSearchLength = 1;
const platform::Vec3 kWorldUp{0, 1, 0};
}  // namespace

void Crystal::Describe(platform::TypeInfo<Crystal>& t) {
    t.Summary("Encloses a school kid until a breaking beaker's chain reaction shatters it.");
    t.Field("Offset", &Crystal::Offset);
    t.Field("Color", &Crystal::Color);
    t.Field("Effect", &Crystal::Effect);
    t.Method("Break", static_cast<void (Crystal::*)()>(&Crystal::Break));
    t.Method("Break", static_cast<void (Crystal::*)(float)>(&Crystal::Break));
    t.Method("SetPrisonerPosition", &Crystal::SetPrisonerPosition);
    t.Method("ReleasePrisoner", &Crystal::ReleasePrisoner);
}

// Only a kid is taken: anyone else standing close at the start stays free.
void Crystal::OnStart() {
    platform::Vec3 from = GetTransform().Position() + kWorldUp;
    // The short cast gives the full cast's hits in its order (a metre is within what the physics
    // tests compare), without the library's contact tests against every collider near the cage.
    std::vector<platform::RaycastHit> hits;
    platform::Physics::ShortSphereCastAll(from, kSearchRadius, -kWorldUp, hits, kSearchLength);
    // There is no break, so with several kids in reach the last one in the hit list becomes the
    // prisoner.
    for (const platform::RaycastHit& hit : hits) {
        BaseCharacter* character = hit.Object().GetComponent<BaseCharacter>();
        if (!character || !character->GetComponent<Kid>()) continue;
        Prisoner = character;
    }
    if (Prisoner) Schedule(&Crystal::SetPrisonerPosition, kHoldDelay);
}

void Crystal::SetPrisonerPosition() {
    if (BaseCharacter* prisoner = Prisoner.Get())
        Prisoners::Hold(*prisoner, GetTransform().Position() + Offset);
}

void Crystal::Break(float delay) {
    // The cast picks the overload without parameters. The event goes out now, not at the
    // shattering: Break(2) sends it at once, shatters after 2 seconds and releases the kid after
    // about 3.5.
    Schedule(static_cast<void (Crystal::*)()>(&Crystal::Break), delay);
    GameUtils::TriggerEvent(GameEvents::AiasFreeFromCrystal);
}

void Crystal::BreakFromRecord(float delay) {
    // The flag is read only in ReleasePrisoner, where it keeps this kid out of Prisoners::Count.
    countRelease = false;
    Break(delay);
}

void Crystal::Break() {
    // Several delayed breaks may be pending on one crystal; the first to run does the work and the
    // rest end here.
    if (Broken) return;
    platform::Log::Debug("Breaking Crystal: " + GetObject().Name());
    Broken = true;
    if (platform::ParticleEffect* effect = Effect.Get()) {
        platform::Object* copy = GetWorld().Instantiate(effect->GetObject(), GetTransform().Position(),
                                                        effect->GetTransform().Rotation());
        // The copy is activated before Play because the effect it was made from may be inactive,
        // and the colour is handled before any particle is started.
        if (copy) copy->SetActive(true);
        if (auto* particles = copy ? copy->GetComponent<platform::ParticleEffect>() : nullptr) {
            BurstColor(Color, particles->StartColor);
            particles->Play();
        }
    }
    if (auto* mesh = GetComponent<platform::MeshRenderer>()) mesh->SetEnabled(false);
    if (auto* obstacle = GetComponent<platform::NavObstacle>()) obstacle->SetEnabled(false);
    if (auto* collider = GetComponent<platform::Collider>()) collider->SetEnabled(false);
    if (BaseCharacter* prisoner = Prisoner.Get()) {
        Schedule(&Crystal::ReleasePrisoner, kReleaseDelay);
        // The agent stays off from here until ReleasePrisoner turns it on again, ahead of the
        // calls that free the kid and send him on.
        if (auto* agent = prisoner->GetComponent<platform::NavAgent>()) agent->SetEnabled(false);
        Prisoners::Detach(*prisoner);
    }
}

void Crystal::ReleasePrisoner() {
    BaseCharacter* prisoner = Prisoner.Get();
    if (prisoner) {
        if (auto* agent = prisoner->GetComponent<platform::NavAgent>()) agent->SetEnabled(true);
        Prisoners::Free(*prisoner);
        if (countRelease) Prisoners::Count();
        Prisoners::SendToGymOrAuditorium(*prisoner);
    }
    // Cleared even when the reference was already empty, so a further call would release nobody.
    Prisoner = nullptr;
}
