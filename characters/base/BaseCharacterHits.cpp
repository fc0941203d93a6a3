// Hits, death and revival, rolls, pushes and the end of mind control.
#include "characters/base/BaseCharacter.h"

#include <cmath>

#include "characters/base/AnimParams.h"
#include "characters/targeting/TargetableObject.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "core/flow/GameUtils.h"
#include "interface/items/ConsumableItem.h"
#include "platform/animation/Animator.h"
#include "platform/core/Services.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleEffect.h"

using platform::Vec3;

namespace {

constexpr float kHitClear = 0.25f;
constexpr float kKnockDownClear = 1.25f;
// Longer than the knock-down clear, so the character starts to get up at 1.25 seconds and can move
// 0.25 seconds later. Shortening it below that would let a body move while still lying down.
constexpr float kKnockDownMoveAgain = 1.5f;
constexpr float kDeathFinish = 0.1f;
constexpr int kDeathTurnMin = -20;
constexpr int kDeathTurnEnd = 20;  // whole degrees from -20 to 19
constexpr float kRollCost = 0.5f;
// Lower than the cost, so a tired character can still roll: with 0.3 stamina the roll is allowed
// and leaves -0.2 until the refill.
constexpr float kRollMinStamina = 0.2f;
constexpr float kRollSeconds = 0.5f;
constexpr float kSlideSpeed = 15;
constexpr float kSlideSeconds = 1;
constexpr int kSlideDamage = 5;

// Flags a death turns off, besides "Hit" and "Roll".
constexpr const char* kStrikeFlags[] = {
    AnimParams::SwordSwing, AnimParams::BatSwing,     AnimParams::Scepter, AnimParams::BatSwing2,
    AnimParams::Slingshot,  AnimParams::JavelinThrow, AnimParams::Duveru,  AnimParams::SpearThrust,
};

}  // namespace

// ---- hits ----------------------------------------------------------------------------------------

void BaseCharacter::SetHit(const Vec3& attackerPosition, bool triggerEvent, bool lookAtHitter,
                           bool knockDown) {
    // A body hit again in the moment before its death is finished must not die a second time.
    if (Dead) return;
    Hit = true;
    // The caller has already subtracted the damage, so zero or less means this blow killed. The
    // return skips the hit reaction, whose timed ClearHit has no place in a death.
    if (Health <= 0) {
        Die();
        if (IsEnemy) GameUtils::TriggerEvent(GameEvents::DaredevDaredevDeath);
        return;
    }
    if (navMeshAgent) navMeshAgent->SetVelocity(Vec3(0));

    platform::Transform& t = GetTransform();
    Vec3 position = t.Position();
    // Takes the attacker's x and z but the character's own height, so that turning toward a higher
    // or lower attacker does not tilt the body.
    Vec3 level(attackerPosition.x, position.y, attackerPosition.z);
    if (lookAtHitter) t.LookAt(level);  // an attacker straight above or below gives no turn
    if (IsEnemy && triggerEvent) GameUtils::TriggerEvent(GameEvents::DaredevDaredevTakesDamage);
    // A blow ends the patrol and its slow walk. Making the current position the destination keeps
    // the agent from walking on to the old patrol point.
    if (IsPatrolling) {
        IsPatrolling = false;
        SlowMove = false;
        if (navMeshAgent) navMeshAgent->SetDestination(position);
    }

    if (knockDown) {
        // The knock-down borrows the death pose without setting Dead. ClearHit lowers the flag
        // through GetUp, and movement stays off until ReenableMovement.
        if (animator) animator->SetBool(AnimParams::Death, true);
        CanMove = false;
        Schedule(&BaseCharacter::ClearHit, kKnockDownClear);
        Schedule(&BaseCharacter::ReenableMovement, kKnockDownMoveAgain);
        return;
    }
    // The direction is flattened and then expressed in the character's own axes, after any turn
    // made above. With lookAtHitter the attacker is therefore straight ahead, about HitX 0 and
    // HitZ 1; without it, an attacker directly to one side gives a HitX of 1 or -1.
    Vec3 toAttacker = platform::math::Normalized(GameUtils::Flatten(attackerPosition - position));
    Vec3 local = t.InverseTransformDirection(toAttacker);
    if (animator) {
        animator->SetBool(AnimParams::Hit, true);
        animator->SetFloat(AnimParams::HitX, local.x);
        animator->SetFloat(AnimParams::HitZ, local.z);
    }
    Schedule(&BaseCharacter::ClearHit, kHitClear);
}

void BaseCharacter::ClearHit() {
    if (animator) animator->SetBool(AnimParams::Hit, false);
    // A body whose health has run out must stay down, so the Death flag is lowered only for the
    // living. After an ordinary hit this changes nothing, as that hit never raised it.
    if (Health > 0 && !Dead) GetUp();
    Hit = false;
}

void BaseCharacter::GetUp() {
    if (animator) animator->SetBool(AnimParams::Death, false);
}

void BaseCharacter::ReenableMovement() {
    CanMove = true;
}

// ---- death and revival ---------------------------------------------------------------------------

void BaseCharacter::Die() {
    // A random turn about the vertical axis keeps bodies from all lying at the same angle.
    GetTransform().Rotate(Vec3(0, 1, 0),
                          static_cast<float>(platform::Random::Range(kDeathTurnMin, kDeathTurnEnd)));
    // Brings an overshoot such as -3 back to 0, and also covers a character marked dead at start
    // whose health was still full.
    Health = 0;
    DisableCrazyEyes();
    FollowTarget = nullptr;
    if (animator) {
        // Strike layers left with weight could play over the death pose, so all eight are silenced
        // before the Death flag goes up.
        for (int layer = AnimLayers::First; layer <= AnimLayers::Last; ++layer)
            animator->SetLayerWeight(layer, 0);
        animator->SetBool(AnimParams::Hit, false);
        animator->SetBool(AnimParams::Roll, false);
        for (const char* flag : kStrikeFlags)
            animator->SetBool(flag, false);
        animator->SetBool(AnimParams::Death, true);
    }
    Dead = true;
    Schedule(&BaseCharacter::FinishDeath, kDeathFinish);
    Schedule(&BaseCharacter::ReleaseHoldingItems, kDeathFinish);
    ShieldDown();
}

void BaseCharacter::FinishDeath() {
    // Switches off the agent, targeting, the collider and this component, so the body no longer
    // steers, blocks or can be targeted. UnDie turns the same four on again.
    if (navMeshAgent) navMeshAgent->SetEnabled(false);
    if (TargetableObject) TargetableObject->SetEnabled(false);
    if (collider) collider->SetEnabled(false);
    SetEnabled(false);

    const std::string& name = GetObject().Name();
    std::vector<CharacterState>& dead = GameManager::DeadCharacterStates;
    // Records are keyed by object name. A character that dies, is revived and dies again
    // overwrites its old entry, and two objects with the same name share one.
    auto it = std::find_if(dead.begin(), dead.end(),
                           [&](const CharacterState& s) { return s.CharacterName == name; });
    if (it == dead.end()) {
        dead.emplace_back();
        // Adding an element can move the vector's storage and make the old iterator invalid, so it
        // is fetched again from the end.
        it = std::prev(dead.end());
        it->CharacterName = name;
    }
    it->Position = SVector3(GetTransform().Position());
    it->Rotation = SVector3(GetTransform().EulerAngles());
    it->Health = 0;
}

void BaseCharacter::ReleaseHoldingItems() {
    for (auto& item : HoldingItems) {
        ::ConsumableItem* i = item.Get();
        // Entries can be null, and these are skipped. The others are activated and detached, so
        // they no longer belong to the body.
        if (!i) continue;
        i->GetObject().SetActive(true);
        i->GetTransform().SetParent(nullptr, true);
    }
}

// Undoes the switches of FinishDeath and lowers the pose, but Health stays at the 0 that Die left.
// The caller has to restore it, or the next SetHit kills at once.
void BaseCharacter::UnDie() {
    if (navMeshAgent) navMeshAgent->SetEnabled(true);
    if (TargetableObject) TargetableObject->SetEnabled(true);
    if (collider) collider->SetEnabled(true);
    SetEnabled(true);
    if (animator) animator->SetBool(AnimParams::Death, false);
    Dead = false;
    // A killing blow leaves Hit set with nothing to clear it; the revived must not stay frozen.
    Hit = false;
}

// ---- rolls ---------------------------------------------------------------------------------------

void BaseCharacter::Roll() {
    // Stamina of exactly 0.2 is refused. Calling ClearRoll on refusal also wipes the requested
    // direction, so it does not linger for a later roll.
    if (!(Stamina > kRollMinStamina)) {
        ClearRoll();
        return;
    }
    Stamina -= kRollCost;  // the next refill step clamps it
    Rolling = true;
    // RollDirection is in world space, while the animator needs it relative to where the character
    // faces.
    Vec3 local = GetTransform().InverseTransformDirection(RollDirection);
    if (animator) {
        animator->SetBool(AnimParams::Roll, true);
        animator->SetFloat(AnimParams::RollX, local.x);
        animator->SetFloat(AnimParams::RollZ, local.z);
    }
    Vec3 n = platform::math::Normalized(local);
    // The forward share decides the event. A diagonal roll at 45 degrees has a z of about 0.71 and
    // counts as front or back; beyond 60 degrees from the forward axis it drops below 0.5 and
    // counts as sideways.
    GameUtils::TriggerEvent(std::fabs(n.z) > 0.5f ? GameEvents::PlayerDodgeFrontAndBack
                                                  : GameEvents::PlayerDodgeLeftAndRight);
    Schedule(&BaseCharacter::ClearRoll, kRollSeconds);
}

void BaseCharacter::ClearRoll() {
    Rolling = false;
    if (animator) animator->SetBool(AnimParams::Roll, false);
    RollDirection = Vec3(0);
    if (animator) {
        animator->SetFloat(AnimParams::RollX, 0);
        animator->SetFloat(AnimParams::RollZ, 0);
    }
}

// ---- pushes --------------------------------------------------------------------------------------

void BaseCharacter::ForceSlide(const Vec3& direction) {
    // The agent must be off and the body non-kinematic, or the push would be fought by navigation
    // or ignored by physics. VelocityChange disregards mass, so heavy and light characters both
    // gain a speed of 15.
    if (navMeshAgent) navMeshAgent->SetEnabled(false);
    if (rigidBody) {
        rigidBody->SetIsKinematic(false);
        rigidBody->AddForce(platform::math::Normalized(direction) * kSlideSpeed,
                            platform::ForceMode::VelocityChange);
    }
    Schedule(&BaseCharacter::ClearForceSlide, kSlideSeconds);
}

void BaseCharacter::ClearForceSlide() {
    // A body that died under the push only comes to rest: it keeps its agent off and is not hurt again.
    if (Dead) {
        if (rigidBody) rigidBody->SetIsKinematic(true);
        return;
    }
    if (navMeshAgent) navMeshAgent->SetEnabled(true);
    if (rigidBody) rigidBody->SetIsKinematic(true);
    // The damage comes before SetHit, which reads Health to choose between a reaction and death:
    // 10 drops to 5 and gives a hit, 5 drops to 0 and kills. The hero's position serves as the
    // source of the blow.
    Health -= kSlideDamage;
    if (::BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get())
        SetHit(hero->GetTransform().Position(), false, true, false);
}

// ---- mind control --------------------------------------------------------------------------------

void BaseCharacter::FreeFromMindControl(float delay) {
    // Pending calls are dropped first, so a new delay replaces the old one. Called with 10 and
    // again with 10 four seconds later, control ends at second 14 rather than 10. Side, follow
    // target and eyes then change back together.
    Cancel(&BaseCharacter::SetBackToEnemy);
    Cancel(&BaseCharacter::ClearFollowTarget);
    Cancel(&BaseCharacter::DisableCrazyEyes);
    Schedule(&BaseCharacter::SetBackToEnemy, delay);
    Schedule(&BaseCharacter::ClearFollowTarget, delay);
    Schedule(&BaseCharacter::DisableCrazyEyes, delay);
}

void BaseCharacter::SetBackToEnemy() {
    // Sets the side without checking what it was before, so FreeFromMindControl suits only
    // characters that belong with the enemies.
    IsEnemy = true;
}

void BaseCharacter::EnableCrazyEyes() {
    if (CrazyEyesParticleSystem) CrazyEyesParticleSystem->GetObject().SetActive(true);
}

void BaseCharacter::DisableCrazyEyes() {
    if (CrazyEyesParticleSystem) CrazyEyesParticleSystem->GetObject().SetActive(false);
}
