/*
 * Drives the worm from Check, a step that schedules itself again every 0.25 s until the character
 * is dead. A check first patrols, then looks for prey if there is no CombatTarget, or hunts the
 * one it has. Hunt starts an attack, and the attack schedules its own damage step and ClearAttack.
 * Until ClearAttack runs, isAttacking holds back patrol, chase and a second attack. The egg pod's
 * side is Disable, which parks the worm high up, and Enable, which puts it down and restarts the
 * loop.
 */
#include "characters/creatures/VovedeHatchling.h"

#include "characters/base/AnimParams.h"
#include "characters/base/BaseCharacter.h"
#include "characters/creatures/CreatureParts.h"
#include "characters/kids/Kid.h"
#include "characters/targeting/TargetableObject.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameUtils.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Physics.h"

namespace {
constexpr float kParkHeight = 1000;
constexpr float kFirstCheckDelay = 0.5f;
constexpr float kCheckPeriod = 0.25f;
constexpr float kPreyRadius = 15;
// The cast needs a direction and a length; with 15 units of radius this short one reaches 16 units
// upwards and 15 to the sides.
constexpr float kPreySweep = 1;
constexpr float kAttackRange = 4.5f;
// Must stay below both clear delays, so that the blow lands while the attack still holds the worm
// in place.
constexpr float kDamageDelay = 0.4f;
constexpr float kBiteClear = 0.82f;
constexpr float kWhipClear = 0.8f;
constexpr float kDamageRadius = 3;
constexpr float kDamageSweep = 0.01f;
constexpr int kDamage = 5;
const platform::Vec3 kUp{0, 1, 0};

// A zero offset stands for "no patrol".
bool HasPatrol(const platform::Vec3& v) {
    return v != platform::Vec3(0);
}
}  // namespace

void VovedeHatchling::Describe(platform::TypeInfo<VovedeHatchling>& t) {
    t.Summary("A small Vovede worm, beside its BaseCharacter.");
    t.Field("RelativePatrolPosition", &VovedeHatchling::RelativePatrolPosition);
    t.Method("Disable", &VovedeHatchling::Disable);
    t.Method("Check", &VovedeHatchling::Check);
    t.Method("Attack", &VovedeHatchling::Attack);
    t.Method("TailAttack", &VovedeHatchling::TailAttack);
    t.Method("CheckAttackDamage", &VovedeHatchling::CheckAttackDamage);
    t.Method("CheckTailAttackDamage", &VovedeHatchling::CheckTailAttackDamage);
    t.Method("ClearAttack", &VovedeHatchling::ClearAttack);
}

void VovedeHatchling::OnStart() {
    // Patrol's return point, taken once here; Enable does not move it.
    startPosition = GetTransform().Position();
    // The leading :: is needed because the member of the same name hides the class inside this
    // scope.
    BaseCharacter = GetComponent<::BaseCharacter>();
    if (BaseCharacter) BaseCharacter->AutoLookAtCombatTarget = false;
    // A worm without a patrol does not start its loop here and stays idle, without hunting, until
    // Enable starts it.
    if (HasPatrol(RelativePatrolPosition)) Schedule(&VovedeHatchling::Check, kFirstCheckDelay);
    FindParts();
}

// A name with "tailtip" is the tail even when it also holds "skull"; the last match wins.
void VovedeHatchling::FindParts() {
    for (platform::Object* o : GameUtils::GetAllChildrenRecursive(GetObject())) {
        if (CreatureParts::NameHas(*o, "tailtip"))
            TailTip = o;
        else if (CreatureParts::NameHas(*o, "skull"))
            Skull = o;
    }
}

void VovedeHatchling::OnUpdate() {
    // Written anew every frame, so the worm turns to its target during an attack and otherwise
    // faces as its movement takes it.
    if (BaseCharacter) BaseCharacter->AutoLookAtCombatTarget = isAttacking;
}

// The agent goes off before the height test, so a worm that is already parked has it switched off
// as well.
void VovedeHatchling::Disable() {
    if (auto* agent = GetComponent<platform::NavAgent>()) {
        agent->SetEnabled(false);
        agent->SetUpdatePosition(false);
    }
    // A worm the scene record brought back is already parked: lifting it again would add another
    // 1000 to its saved height with every save and entry, until the record's bounds refuse it.
    platform::Transform& t = GetTransform();
    // Half the park height leaves room for worms that start below zero: one at -20 parks at 980,
    // which a test against 1000 would miss and lift again.
    if (t.Position().y >= kParkHeight / 2) return;
    t.SetPosition(t.Position() + kUp * kParkHeight);
}

// A parked worm may already run its loop; it keeps one, restarted from here.
void VovedeHatchling::Enable(const platform::Vec3& position) {
    // The worm is moved before its agent comes back on, so that the agent takes over at the drop
    // point and not up at the park height.
    GetTransform().SetPosition(position);
    if (auto* agent = GetComponent<platform::NavAgent>()) {
        agent->SetUpdatePosition(true);
        agent->SetEnabled(true);
    }
    // Check renews itself, so without the cancel an old chain would run on beside the new one and
    // double the rate.
    Cancel(&VovedeHatchling::Check);
    Schedule(&VovedeHatchling::Check, kFirstCheckDelay);
}

// Prey found in one check is hunted from the next, 0.25 s later. Without a character the loop ends
// at once; with a dead one it ends after the death event.
void VovedeHatchling::Check() {
    ::BaseCharacter* self = BaseCharacter.Get();
    if (!self) return;
    Patrol(*self);
    if (!self->CombatTarget)
        FindPrey(*self);
    else
        Hunt(*self);
    if (!self->Dead) {
        Schedule(&VovedeHatchling::Check, kCheckPeriod);
        return;
    }
    // Enable can start the loop again on a dead worm; the flag keeps the event to one per worm.
    if (!deathRaised) GameUtils::TriggerEvent(GameEvents::WormsSmallWormDeath);
    deathRaised = true;
}

void VovedeHatchling::Patrol(::BaseCharacter& self) {
    auto* agent = GetComponent<platform::NavAgent>();
    if (self.Dead || self.CombatTarget || !agent || !agent->Enabled() || isAttacking ||
        !HasPatrol(RelativePatrolPosition) || !GameUtils::HasNavMeshAgentArrived(*agent))
        return;
    // The offset counts from where the worm stands now, not from startPosition. Starting at x = 10
    // with an offset of 5, it walks to 15, back to 10, then to 15 again; after a chase the outward
    // leg begins wherever the chase left it.
    agent->SetDestination(goToStart ? startPosition : GetTransform().Position() + RelativePatrolPosition);
    goToStart = !goToStart;
}

// Every candidate in turn becomes the target, so the last one the cast returns wins.
void VovedeHatchling::FindPrey(::BaseCharacter& self) {
    for (const platform::RaycastHit& hit :
         platform::Physics::SphereCastAll(GetTransform().Position(), kPreyRadius, kUp, kPreySweep)) {
        platform::Object& o = hit.Object();
        auto* other = o.GetComponent<::BaseCharacter>();
        // The worm's own collider may be among the hits; the side test drops it, since it is on
        // its own side.
        if (!other || other->IsEnemy == self.IsEnemy || other->Dead || o.GetComponent<Kid>()) continue;
        if (other->TargetableObject) self.CombatTarget = other->TargetableObject;
    }
}

void VovedeHatchling::Hunt(::BaseCharacter& self) {
    TargetableObject* target = self.CombatTarget.Get();
    ::BaseCharacter* prey = target ? target->BaseCharacter.Get() : nullptr;
    // Letting go of a dead or vanished prey sends the next check back to FindPrey and lets Patrol
    // resume.
    if (!prey || prey->Dead) {
        self.CombatTarget = nullptr;
        return;
    }
    if (isAttacking || self.Dead) return;
    platform::Vec3 there = prey->GetTransform().Position();
    if (auto* agent = GetComponent<platform::NavAgent>()) agent->SetDestination(there);
    if (platform::math::Distance(GetTransform().Position(), there) >= kAttackRange) return;
    // The upper bound is exclusive: the draw is 0, 1, 2 or 3, and 0 gives the tail.
    if (platform::Random::Range(0, 4) == 0)
        TailAttack();
    else
        Attack();
}

void VovedeHatchling::Attack() {
    StartAttack(AnimParams::Attack, &VovedeHatchling::CheckAttackDamage, kBiteClear);
}

void VovedeHatchling::TailAttack() {
    StartAttack(AnimParams::TailAttack, &VovedeHatchling::CheckTailAttackDamage, kWhipClear);
}

// Shared by both attacks, which differ in animator flag, damage step and clear delay. A bite begun
// at 0 s lands at 0.4 s and clears at 0.82 s; the checks at 0.25, 0.5 and 0.75 s find isAttacking
// set, so the next attack can start at about 1 s.
void VovedeHatchling::StartAttack(const char* flag, void (VovedeHatchling::*damage)(), float clearDelay) {
    if (isAttacking) return;
    isAttacking = true;
    if (auto* animator = GetComponent<platform::Animator>()) animator->SetBool(flag, true);
    if (BaseCharacter) BaseCharacter->CanMove = false;
    // Its own position as destination ends the chase, which would otherwise go on towards the
    // point Hunt has just set.
    if (auto* agent = GetComponent<platform::NavAgent>()) agent->SetDestination(GetTransform().Position());
    Schedule(damage, kDamageDelay);
    Schedule(&VovedeHatchling::ClearAttack, clearDelay);
}

void VovedeHatchling::CheckAttackDamage() {
    Damage(Skull.Get(), "skull");
    // Raised whether or not the bite hit anyone.
    GameUtils::TriggerEvent(GameEvents::WormsSmallWormBite);
}

void VovedeHatchling::CheckTailAttackDamage() {
    Damage(TailTip.Get(), "tail tip");
    GameUtils::TriggerEvent(GameEvents::WormsSmallWormTail);
}

void VovedeHatchling::Damage(platform::Object* origin, const char* partName) {
    if (!origin) {
        // One flag serves both parts, so a worm lacking skull and tail tip reports just the one it
        // misses first.
        if (!warnedMissingPart)
            platform::Log::Warning("Worm " + GetObject().Name() + " has no " + partName + " to strike from");
        warnedMissingPart = true;
        return;
    }
    ::BaseCharacter* self = BaseCharacter.Get();
    if (!self) return;
    platform::Vec3 from = GetTransform().Position();
    for (const platform::RaycastHit& hit : platform::Physics::SphereCastAll(
             origin->GetTransform().Position(), kDamageRadius, GetTransform().Forward(), kDamageSweep)) {
        auto* other = hit.Object().GetComponent<::BaseCharacter>();
        // The worm's own death is tested here because it may have died in the 0.4 s since the
        // attack began; its blow then does nothing.
        if (!other || other == self || other->IsEnemy == self->IsEnemy || other->Dead || self->Dead) continue;
        other->Health -= kDamage;
        other->SetHit(from, true, true, false);
    }
}

// Clears both flags, so it need not know which attack ran.
void VovedeHatchling::ClearAttack() {
    isAttacking = false;
    if (auto* animator = GetComponent<platform::Animator>()) {
        animator->SetBool(AnimParams::Attack, false);
        animator->SetBool(AnimParams::TailAttack, false);
    }
    if (BaseCharacter) BaseCharacter->CanMove = true;
}
