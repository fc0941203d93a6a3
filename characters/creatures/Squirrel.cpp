/*
 * The squirrel searches, closes in and bites, with the character's CombatTarget as the link:
 * SphereCheck sets it and thereby ends its own timer, and from then on CloseIn steers towards the
 * prey on each frame. Within reach CloseIn calls Attack, whose isAttacking flag holds back both
 * steering and further bites until ClearAttack lifts it a second later. Chirping runs on its own
 * timer, and OnUpdate also watches for the moment of death.
 */
#include "characters/creatures/Squirrel.h"

#include "characters/base/AnimParams.h"
#include "characters/base/BaseCharacter.h"
#include "characters/creatures/CreatureParts.h"
#include "characters/targeting/TargetableObject.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "core/flow/GameUtils.h"
#include "platform/animation/Animator.h"
#include "platform/core/Services.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Physics.h"

namespace {
constexpr float kFirstSearchDelay = 1;
constexpr float kSearchPeriod = 0.5f;
constexpr float kFirstStop = 2;       // the first run ends this far from the hero
constexpr float kCloseMargin = 0.2f;  // then it closes to this much inside its bite range
constexpr int kBiteDamage = 3;
constexpr float kBiteSeconds = 1;
constexpr int kChirpMin = 5, kChirpMax = 15;  // whole seconds, 5 to 14

float ChirpDelay() {
    return static_cast<float>(platform::Random::Range(kChirpMin, kChirpMax));
}
}  // namespace

void Squirrel::Describe(platform::TypeInfo<Squirrel>& t) {
    t.Summary("The hostile animal of the hero's house, beside its BaseCharacter.");
    t.Field("Armature", &Squirrel::Armature);
    t.Field("SphereCheckOnStart", &Squirrel::SphereCheckOnStart);
    t.Field("sphereCheckRadius", &Squirrel::sphereCheckRadius);
    t.Field("minAttackDistance", &Squirrel::minAttackDistance);
    // SphereCheck is overloaded, so the casts here and at each Schedule pick the form that is
    // meant.
    t.Method("SphereCheck", static_cast<void (Squirrel::*)()>(&Squirrel::SphereCheck));
    t.Method("SphereCheck", static_cast<void (Squirrel::*)(float)>(&Squirrel::SphereCheck));
    t.Method("Attack", &Squirrel::Attack);
    t.Method("ClearAttack", &Squirrel::ClearAttack);
    t.Method("Chirp", &Squirrel::Chirp);
}

void Squirrel::OnCreate() {
    BaseCharacter = GetComponent<::BaseCharacter>();
}

void Squirrel::OnStart() {
    // With the flag off the squirrel does not look for the hero until SphereCheck is called from
    // outside.
    if (SphereCheckOnStart)
        Schedule(static_cast<void (Squirrel::*)()>(&Squirrel::SphereCheck), kFirstSearchDelay);
    if (auto* agent = GetComponent<platform::NavAgent>()) agent->SetUpdateRotation(true);
    // Starting from the present state keeps a squirrel that begins dead from raising the death
    // event on its first update.
    previouslyDead = BaseCharacter && BaseCharacter->Dead;
    if (BaseCharacter && !BaseCharacter->Dead) Schedule(&Squirrel::Chirp, ChirpDelay());
}

void Squirrel::SphereCheck(float radius) {
    // The radius is kept because the timed searches that follow pass none: after SphereCheck(40)
    // they all use 40.
    sphereCheckRadius = radius;
    SphereCheck();
}

// The hero is the only prey; the search ends once he is found.
void Squirrel::SphereCheck() {
    ::BaseCharacter* self = BaseCharacter.Get();
    // A search that finds the hero still schedules one more call, and that call ends the timer
    // here, as the target is now set.
    if (!self || self->Dead || self->CombatTarget) return;
    platform::Vec3 here = GetTransform().Position();
    auto* agent = GetComponent<platform::NavAgent>();
    // The buffer is shared by all squirrels, so its hits are good only within one call.
    static std::vector<platform::RaycastHit> hits;  // kept, so that a search allocates nothing
    // With a length of 0 the sphere does not travel: it tests only the space around the squirrel,
    // and the upward direction plays no part.
    platform::Physics::SphereCastAll(here, sphereCheckRadius, {0, 1, 0}, hits, 0);
    for (const platform::RaycastHit& hit : hits) {
        platform::Object& o = hit.Object();
        auto* hero = o.GetComponent<::BaseCharacter>();
        // A squirrel whose agent is missing or off takes no target, so it goes on searching until
        // it can run.
        if (!GameUtils::IsHero(o) || !hero || hero->Dead || !agent || !agent->Enabled()) continue;
        self->CombatTarget = hero->TargetableObject;
        platform::Vec3 at = hero->GetTransform().Position();
        // The goal lies on the line between the two, on the squirrel's side: from (10, 0, 0) with
        // the hero at the origin it is (2, 0, 0).
        agent->SetDestination(at + platform::math::Normalized(here - at) * kFirstStop);
    }
    Schedule(static_cast<void (Squirrel::*)()>(&Squirrel::SphereCheck), kSearchPeriod);
}

void Squirrel::OnUpdate() {
    ::BaseCharacter* self = BaseCharacter.Get();
    if (!self) return;
    CloseIn(*self);
    // Comparing with the last frame raises the event once, on the frame in which Dead turns true,
    // and again only if it has lived in between.
    if (!previouslyDead && self->Dead) GameUtils::TriggerEvent(GameEvents::SquirrelsSquirrelDeath);
    previouslyDead = self->Dead;
}

void Squirrel::CloseIn(::BaseCharacter& self) {
    TargetableObject* target = self.CombatTarget.Get();
    ::BaseCharacter* prey = target ? target->BaseCharacter.Get() : nullptr;
    auto* agent = GetComponent<platform::NavAgent>();
    if (self.Dead || !prey || prey->Dead || !agent || !agent->Enabled() || isAttacking) return;
    platform::Vec3 here = GetTransform().Position();
    platform::Vec3 there = prey->GetTransform().Position();
    // The test is strict: at exactly minAttackDistance there is no bite yet.
    if (platform::math::Distance(here, there) < minAttackDistance) {
        Attack();
        return;
    }
    // The goal lies inside the bite range: with a range of 2 the squirrel aims for 1.8 from the
    // prey. Aiming for 2 itself, it could halt on the edge and never pass the test above.
    agent->SetDestination(there +
                          platform::math::Normalized(here - there) * (minAttackDistance - kCloseMargin));
}

void Squirrel::Attack() {
    // The flag, CanMove and the animator's Attack are set together here and undone together in
    // ClearAttack, so a state added to one belongs in the other too.
    isAttacking = true;
    if (::BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get()) {
        // The damage falls at once, at the start of the bite, so a hero who steps back during the
        // animation is still hurt.
        hero->Health -= kBiteDamage;
        hero->SetHit(GetTransform().Position(), true, true, false);
    }
    if (BaseCharacter) BaseCharacter->CanMove = false;
    if (auto* animator = GetComponent<platform::Animator>()) animator->SetBool(AnimParams::Attack, true);
    Schedule(&Squirrel::ClearAttack, kBiteSeconds);
    GameUtils::TriggerEvent(GameEvents::SquirrelsSquirrelAttack);
}

void Squirrel::ClearAttack() {
    isAttacking = false;
    if (BaseCharacter) BaseCharacter->CanMove = true;
    if (auto* animator = GetComponent<platform::Animator>()) animator->SetBool(AnimParams::Attack, false);
}

void Squirrel::Chirp() {
    // A dead squirrel schedules no further chirp, which ends the timer.
    if (!BaseCharacter || BaseCharacter->Dead) return;
    GameUtils::TriggerEvent(GameEvents::SquirrelsSquirrelChirp, CreatureParts::DistanceToHero(GetObject()));
    Schedule(&Squirrel::Chirp, ChirpDelay());
}

void Squirrel::OnLateUpdate() {
    auto* agent = GetComponent<platform::NavAgent>();
    if (agent && agent->Enabled()) CreatureParts::TurnArmature(Armature.Get());
}
