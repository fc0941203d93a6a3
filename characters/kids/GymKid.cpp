/*
 * Keeps a kid running after a moving slot by a step that reschedules itself for as long as the kid
 * has a slot and is under control. The formation writes Target from outside, and clearing
 * MindControlled ends the run.
 */
#include "characters/kids/GymKid.h"

#include "characters/base/BaseCharacter.h"
#include "characters/weapons/DamageInflicter.h"
#include "core/flow/GameUtils.h"
#include "platform/navigation/NavAgent.h"

namespace {
constexpr float kFirstStep = 2;
constexpr float kStepPeriod = 0.5f;
}  // namespace

void GymKid::Describe(platform::TypeInfo<GymKid>& t) {
    t.Summary("A kid under the invaders' control in the gym.");
    t.Field("MindControlled", &GymKid::MindControlled);
    t.Method("UpdateGymKidDestination", &GymKid::UpdateGymKidDestination);
    t.Method("DestroyCrazyEyes", &GymKid::DestroyCrazyEyes);
}

void GymKid::OnCreate() {
    BaseCharacter = GetComponent<::BaseCharacter>();
    damageInflicter = GetObject().GetComponentInChildren<DamageInflicter>();
    Target = nullptr;
    // The wait of 2 s leaves time for a formation started together with the kid, which hands out
    // its slots after 1 s.
    Schedule(&GymKid::UpdateGymKidDestination, kFirstStep);
}

void GymKid::OnStart() {
    damageInflicter = GetObject().GetComponentInChildren<DamageInflicter>();
}

// A kid without a slot, or freed, stops for good.
void GymKid::UpdateGymKidDestination() {
    if (!Target || !MindControlled) return;
    // A missing agent skips only this renewal; the chain of steps goes on.
    if (auto* agent = GetComponent<platform::NavAgent>())
        agent->SetDestination(Target->GetTransform().Position());
    Schedule(&GymKid::UpdateGymKidDestination, kStepPeriod);
}

// Ends the look and the damage but not the running, which depends on MindControlled.
void GymKid::DestroyCrazyEyes() {
    if (BaseCharacter) BaseCharacter->DisableCrazyEyes();
    if (damageInflicter) damageInflicter->GetObject().SetActive(false);
}

bool GymKid::HasArrived() const {
    auto* agent = GetComponent<platform::NavAgent>();
    return agent && GameUtils::HasNavMeshAgentArrived(*agent);
}
