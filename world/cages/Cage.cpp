/*
 * Runs a prisoner's captivity as a chain of scheduled steps: hold after the start, then, once
 * opened, lift, release and removal of the cage. Open starts the chain, LiftCage sets the flag
 * that lets OnUpdate climb and schedules ReleasePrisoner, and whichever of climb and release
 * finishes last destroys the object. With these delays the prisoner is let go about 2.5 seconds
 * after Open.
 */
#include "world/cages/Cage.h"

#include "characters/base/BaseCharacter.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameUtils.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "world/areas/FloorSurface.h"
#include "world/cages/Prisoners.h"

namespace {
constexpr float kHoldDelay = 0.5f;
constexpr float kLiftDelay = 1;
constexpr float kReleaseDelay = 1.5f;
constexpr float kFloorRayLength = 8;
constexpr float kLiftSpeed = 20;
constexpr float kGoneHeight = 200;
const platform::Vec3 kWorldUp{0, 1, 0};
}  // namespace

void Cage::Describe(platform::TypeInfo<Cage>& t) {
    t.Summary(
        "Holds a prisoner (a school kid, or the dog in the house) until the gadget's unlock beam or a shot "
        "opens it.");
    t.Field("Offset", &Cage::Offset);
    t.Method("Open", &Cage::Open, true);
    t.Method("LiftCage", &Cage::LiftCage);
    t.Method("SetPrisonerPosition", &Cage::SetPrisonerPosition);
    t.Method("ReleasePrisoner", &Cage::ReleasePrisoner);
}

void Cage::OnCreate() {
    Prisoner = GetObject().GetComponentInChildren<BaseCharacter>();
}

void Cage::OnStart() {
    if (Prisoner) Schedule(&Cage::SetPrisonerPosition, kHoldDelay);
    platform::Vec3 from = GetTransform().Position() + kWorldUp;
    // The ray starts one unit up and is 8 long, so it reaches 7 below the cage's origin. All hits
    // are examined because the cage or its prisoner may lie between the start and the floor.
    for (const platform::RaycastHit& hit : platform::Physics::RaycastAll(from, -kWorldUp, kFloorRayLength)) {
        if (!hit.Object().GetComponent<FloorSurface>()) continue;
        GameUtils::SetLayerRecursive(GetObject(), hit.Object().Layer());
        break;
    }
}

void Cage::SetPrisonerPosition() {
    BaseCharacter* prisoner = Prisoner.Get();
    if (!prisoner) return;
    auto* agent = prisoner->GetComponent<platform::NavAgent>();
    // Hold is used only for an enabled agent standing on the navigation mesh; otherwise the
    // transform is set directly. Offset is added in world axes, so turning the cage does not turn
    // it.
    if (agent && agent->Enabled() && agent->IsOnNavMesh())
        Prisoners::Hold(*prisoner, GetTransform().Position() + Offset);
    else
        prisoner->GetTransform().SetPosition(GetTransform().Position() + Offset);
    prisoner->CanMove = false;
}

void Cage::Open(bool triggerEvent) {
    // Later calls end here, so the lift is scheduled and the events are sent at most once.
    if (triggered) return;
    Schedule(&Cage::LiftCage, kLiftDelay);
    triggered = true;
    if (triggerEvent) {
        GameUtils::TriggerEvent(GameEvents::DuveruDuveruCageUnlock);
        GameUtils::TriggerEvent(GameEvents::DuveruFreeKids);
    }
    if (auto* mesh = GetComponent<platform::MeshRenderer>())
        mesh->ShadowMode = platform::ShadowCastingMode::Off;
}

void Cage::OpenFromRecord() {
    countRelease = false;
    Open(false);
}

void Cage::LiftCage() {
    takeOff = true;
    if (BaseCharacter* prisoner = Prisoner.Get()) {
        Schedule(&Cage::ReleasePrisoner, kReleaseDelay);
        Prisoners::Detach(*prisoner);
    }
}

void Cage::OnUpdate() {
    if (!takeOff || landedAboveSight) return;
    platform::Transform& t = GetTransform();
    t.SetPosition(t.Position() + kWorldUp * kLiftSpeed * platform::Time::DeltaTime());
    if (t.Position().y <= kGoneHeight) return;
    // A cage that started high would be gone before its prisoner is let go: it waits up there.
    if (Prisoner && IsScheduled(&Cage::ReleasePrisoner)) {
        // At 20 units a second the cage climbs about 30 in the 1.5 seconds before the release, so
        // this normally concerns only a cage that started above roughly 170.
        landedAboveSight = true;
        return;
    }
    GetWorld().Destroy(&GetObject());
}

void Cage::ReleasePrisoner() {
    BaseCharacter* prisoner = Prisoner.Get();
    if (prisoner) {
        Prisoners::Free(*prisoner);
        prisoner->CanMove = true;
        if (countRelease) Prisoners::Count();
        // The second destination is tried only when the first call returns false.
        if (!Prisoners::SendToGymOrAuditorium(*prisoner)) Prisoners::SendToZone3OrHouse(*prisoner);
    }
    Prisoner = nullptr;
    // Finishes the removal that OnUpdate put off; a cage still climbing is destroyed there
    // instead.
    if (landedAboveSight) GetWorld().Destroy(&GetObject());
}
