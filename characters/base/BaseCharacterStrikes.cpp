// The strike sequence every weapon shares: wind-up, strike, and the named clear step.
#include "characters/base/BaseCharacter.h"

#include <algorithm>
#include <charconv>

#include "characters/base/AnimParams.h"
#include "characters/bosses/Odysseus.h"
#include "characters/targeting/TargetableObject.h"
#include "characters/weapons/Bat.h"
#include "characters/weapons/Duveru.h"
#include "characters/weapons/Javelin.h"
#include "characters/weapons/Scepter.h"
#include "characters/weapons/Sling.h"
#include "characters/weapons/Slingshot.h"
#include "characters/weapons/Spear.h"
#include "characters/weapons/Sword.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "core/flow/GameUtils.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"

using platform::Vec3;

namespace {

// Seconds from a strike to its clear step. They time the pose and the movement limits, while the
// weapon's CoolDown alone decides when the next strike may start.
constexpr float kSwordClear = 0.8f;
constexpr float kBatClear = 1.4f;
constexpr float kScepterClear = 1.4f;
constexpr float kLayer8Reset = 0.5f;
constexpr float kJavelinClear = 2;
constexpr float kSlingClear = 0.5f;
constexpr float kSpearClear = 1.08f;
constexpr float kSlingshotRelease = 0.3f;
constexpr float kSlingshotForcePerWindUp = 2;
// Dividing the target's velocity by 10 aims where it will be a tenth of a second later.
constexpr float kLeadDivisor = 10;

// A wind-up or a strike needs the weapon and a cool-down of exactly 0.
template <class W>
bool Ready(const platform::Ref<W>& weapon) {
    // A cool-down below 0 also counts as not ready, so whatever counts it down has to stop on 0
    // itself.
    return weapon && weapon->CoolDown == 0;
}

// Gives the shortest text that reads back as the same float, such as "0.8" rather than "0.800000".
// to_chars writes no terminator, so the string is built from the end pointer, and 32 characters
// are ample for a float.
std::string ShortNumber(float value) {
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

}  // namespace

// The lower bound lifts the first pull straight to MinWindUp. With limits 1 and 3, a first pull of
// 0.02 gives 1, the next 1.02, and a long hold stays at 3. One WindUp serves all the weapons, so
// each strike has to reset it.
void BaseCharacter::AddWindUp(float time) {
    WindUp = std::clamp(WindUp + time, MinWindUp, MaxWindUp);
}

// ---- wind-ups ------------------------------------------------------------------------------------

void BaseCharacter::PullBackSword(float time) {
    // During the cool-down a pull changes nothing, so a button held through it starts charging
    // only once the weapon is ready. The other pull-backs keep the same rule.
    if (!Ready(Sword)) return;
    IsPullingBackSword = true;
    AddWindUp(time);
}

void BaseCharacter::PullBackBat(float time) {
    if (!Ready(Bat)) return;
    IsPullingBackBat = true;
    AddWindUp(time);
}

void BaseCharacter::PullBackScepter(float time) {
    if (!Ready(Scepter)) return;
    IsPullingBackScepter = true;
    AddWindUp(time);
}

void BaseCharacter::PullBackSpear(float time) {
    if (!Ready(Spear)) return;
    IsPullingBackSpear = true;
    AddWindUp(time);
}

void BaseCharacter::PullBackJavelin(float time) {
    if (!Ready(Javelin)) return;
    IsPullingBackJavelin = true;
    AddWindUp(time);
}

void BaseCharacter::PullBackSling(float time) {
    if (!Ready(Sling)) return;
    IsPullingBackSling = true;
    AddWindUp(time);
}

// Unlike the swung weapons, the slingshot takes its pose and slows the walk while it is being
// drawn. Both last until ClearSlingshot or CancelSlingshotDraw undoes them.
void BaseCharacter::PullBackSlingshot(float time, RangedAmmo* ammo) {
    if (!Ready(Slingshot)) return;
    if (animator) {
        animator->SetBool(AnimParams::Slingshot, true);
        animator->SetLayerWeight(AnimLayers::Slingshot, 1);
    }
    AddWindUp(time);
    SlowMove = true;
    IsPullingBackSlingshot = true;
    Slingshot->LooseBand = false;
    Slingshot->ReadyProjectile1(this, ammo);
}

// Pose and slowed walk begin with the wind-up and outlast the firing; ClearDuveru ends them.
void BaseCharacter::PullBackDuveru(float time) {
    if (!Ready(Duveru)) return;
    if (animator) {
        animator->SetBool(AnimParams::Duveru, true);
        animator->SetLayerWeight(AnimLayers::Duveru, 1);
    }
    AddWindUp(time);
    SlowMove = true;
    IsPullingBackDuveru = true;
}

// ---- strikes -------------------------------------------------------------------------------------

void BaseCharacter::SwordSwing() {
    // This sequence is the pattern for the strikes below: check, pose, schedule the clear step,
    // set the flags, start the cool-down, then start the weapon.
    if (!Ready(Sword)) return;
    if (animator) {
        animator->SetBool(AnimParams::SwordSwing, true);
        animator->SetLayerWeight(AnimLayers::SwordSwing, 1);
    }
    Schedule(&BaseCharacter::ClearSwordSwing, kSwordClear);
    SwingingSword = true;
    SlowMove = true;
    // From here on Ready fails, so a second swing or a new pull-back is refused until the
    // cool-down is back at 0.
    Sword->CoolDown = SwordCoolDown;
    platform::Log::Debug(ShortNumber(Sword->CoolDown));
    IsPullingBackSword = false;
    // The charge is spent before StartSwing runs, so code reached from there finds WindUp at 0.
    WindUp = 0;
    Sword->StartSwing();
}

void BaseCharacter::BatSwing() {
    if (!Ready(Bat)) return;
    if (animator) {
        // Both bat layers play under the one flag.
        animator->SetBool(AnimParams::BatSwing, true);
        // The bound is one past the alternate layer because an integer range leaves out its upper
        // end. This needs the two layers to have neighbouring numbers: with 4 and 5, the range
        // from 4 to 6 yields either.
        animator->SetLayerWeight(
            platform::Random::Range(AnimLayers::BatSwing, AnimLayers::BatSwingAlternate + 1), 1);
    }
    Schedule(&BaseCharacter::ClearBatSwing, kBatClear);
    SwingingBat = true;
    SlowMove = true;
    Bat->CoolDown = BatCoolDown;
    IsPullingBackBat = false;
    WindUp = 0;
    Bat->StartSwing();
}

void BaseCharacter::ScepterSwing() {
    if (!Ready(Scepter)) return;
    if (animator) {
        animator->SetBool(AnimParams::Scepter, true);
        animator->SetLayerWeight(AnimLayers::Scepter, 1);
    }
    Schedule(&BaseCharacter::ClearScepter, kScepterClear);
    SwingingScepter = true;
    SlowMove = true;
    Scepter->CoolDown = ScepterCoolDown;
    WindUp = 0;
    Scepter->StartSwing();
    IsPullingBackScepter = false;
}

void BaseCharacter::JavelinThrow() {
    if (!Ready(Javelin)) return;
    platform::Log::Debug("JAVELIN THROW");
    if (animator) {
        animator->SetBool(AnimParams::JavelinThrow, true);
        animator->SetLayerWeight(AnimLayers::Throw, 1);
    }
    // The javelin holds its pose and slowed walk for 2 seconds, the longest of the strikes.
    Schedule(&BaseCharacter::ClearJavelinThrow, kJavelinClear);
    ThrowingJavelin = true;
    SlowMove = true;
    Javelin->CoolDown = JavelinCoolDown;
    IsPullingBackJavelin = false;
    WindUp = 0;
    Javelin->StartThrow();
}

void BaseCharacter::SlingShot() {
    if (!Ready(Sling)) return;
    platform::Log::Debug("SLING SHOT");
    if (animator) {
        // The sling shot plays the javelin throw.
        animator->SetBool(AnimParams::JavelinThrow, true);
        animator->SetLayerWeight(AnimLayers::Throw, 1);
    }
    Schedule(&BaseCharacter::ClearSlingShot, kSlingClear);
    ShootingSling = true;
    // The sling roots the character instead of slowing it. A hero's velocity becomes 0, and a
    // patrol pauses until ClearSlingShot sets the flag again.
    CanMove = false;
    Sling->CoolDown = SlingCoolDown;
    IsPullingBackSling = false;
    WindUp = 0;
    Sling->StartSlingShot();
}

void BaseCharacter::SpearThrust() {
    if (!Ready(Spear)) return;
    // The thrust works through its flag alone; no layer weight is raised, so ClearSpearThrust has
    // none to lower.
    if (animator) animator->SetBool(AnimParams::SpearThrust, true);
    Schedule(&BaseCharacter::ClearSpearThrust, kSpearClear);
    ThrustingSpear = true;
    CanMove = false;
    Spear->CoolDown = SpearCoolDown;
    IsPullingBackSpear = false;
    WindUp = 0;
    if (GetComponent<Odysseus>()) {
        ::BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
        // Without a current hero the event carries 0, the same value as standing on the same spot.
        float distance =
            hero ? platform::math::Distance(hero->GetTransform().Position(), GetTransform().Position()) : 0;
        GameUtils::TriggerEvent(GameEvents::OdysseusOdysseusSpear, distance);
    }
    Spear->StartThrust();
}

// ---- clear steps ---------------------------------------------------------------------------------

void BaseCharacter::ClearSwordSwing() {
    if (animator) {
        animator->SetBool(AnimParams::SwordSwing, false);
        animator->SetLayerWeight(AnimLayers::SwordSwing, 0);
    }
    SlowMove = false;
    SwingingSword = false;
    // The weapon may be gone by the time this step comes, so the flags are cleared first and
    // regardless of it.
    if (Sword) Sword->EndSwing();
}

void BaseCharacter::ClearBatSwing() {
    if (animator) {
        animator->SetBool(AnimParams::BatSwing, false);
        animator->SetLayerWeight(AnimLayers::BatSwing, 0);
        // Which of the two layers was drawn is not remembered, so both are lowered.
        animator->SetLayerWeight(AnimLayers::BatSwingAlternate, 0);
    }
    SlowMove = false;
    SwingingBat = false;
}

void BaseCharacter::ClearScepter() {
    if (animator) animator->SetBool(AnimParams::Scepter, false);
    SlowMove = false;
    SwingingScepter = false;
    if (Scepter) Scepter->EndSwing();
    // The layer keeps its weight for half a second after the flag drops, reaching 0 about 1.9
    // seconds after the strike (1.4 + 0.5). A cool-down shorter than that would let this reset
    // lower the layer under the next swing.
    Schedule(&BaseCharacter::ResetLayer8Weight, kLayer8Reset);
}

void BaseCharacter::ResetLayer8Weight() {
    if (animator) animator->SetLayerWeight(AnimLayers::Scepter, 0);
}

void BaseCharacter::ClearJavelinThrow() {
    if (animator) {
        animator->SetBool(AnimParams::JavelinThrow, false);
        animator->SetLayerWeight(AnimLayers::Throw, 0);
    }
    SlowMove = false;
    ThrowingJavelin = false;
}

// Flag and layer are shared with the javelin throw, so whichever clear step comes first ends the
// pose for both.
void BaseCharacter::ClearSlingShot() {
    if (animator) {
        animator->SetBool(AnimParams::JavelinThrow, false);
        animator->SetLayerWeight(AnimLayers::Throw, 0);
    }
    CanMove = true;
    ShootingSling = false;
}

void BaseCharacter::ClearSpearThrust() {
    if (animator) animator->SetBool(AnimParams::SpearThrust, false);
    // CanMove is one flag for the whole character, so this also lifts a hold that something else
    // placed on it.
    CanMove = true;
    ThrustingSpear = false;
}

// ---- slingshot and gadget releases ---------------------------------------------------------------

void BaseCharacter::ReleaseSlingshot() {
    if (!Slingshot) return;
    // The shot itself is fired in ClearSlingshot, 0.3 seconds later. Aim and force are taken then,
    // not at the moment of release.
    Schedule(&BaseCharacter::ClearSlingshot, kSlingshotRelease);
}

void BaseCharacter::ClearSlingshot() {
    ::Slingshot* slingshot = Slingshot.Get();
    if (!slingshot) return;
    slingshot->LooseBand = true;

    // Without a combat target the shot goes straight ahead.
    Vec3 direction = GetTransform().Forward();
    if (::TargetableObject* target = CombatTarget.Get()) {
        platform::Collider* targetCollider = target->collider.Get();
        // The middle of the collider is preferred because a transform's position may lie at the
        // feet.
        Vec3 aim = targetCollider ? targetCollider->Bounds().Center : target->GetTransform().Position();
        // Leads a target that walks by agent: at a velocity of 5 along x the aim moves 0.5 along
        // x.
        if (::BaseCharacter* character = target->BaseCharacter.Get())
            if (auto* agent = character->GetComponent<platform::NavAgent>())
                aim += agent->Velocity() / kLeadDivisor;
        platform::Object* muzzle = slingshot->ShootingTransform.Get();
        // Direction is measured from where the projectile starts, so a muzzle held off to one side
        // still points at the aim.
        Vec3 from = muzzle ? muzzle->GetTransform().Position() : slingshot->GetTransform().Position();
        direction = platform::math::Normalized(aim - from);
    }
    // Must come before WindUp is reset below, as the charge sets the force: a wind-up of 1.5
    // shoots with 3.
    slingshot->ShootProjectile1(direction, WindUp * kSlingshotForcePerWindUp);

    if (animator) {
        animator->SetBool(AnimParams::Slingshot, false);
        animator->SetLayerWeight(AnimLayers::Slingshot, 0);
    }
    WindUp = 0;
    SlowMove = false;
    IsPullingBackSlingshot = false;
}

void BaseCharacter::ReleaseDuveru(DuveruMode mode) {
    // Firing leaves pose, wind-up and slowed walk as they are, so ClearDuveru has to follow to end
    // them.
    if (Duveru) Duveru->Fire(mode);
}

void BaseCharacter::ClearDuveru() {
    if (!Duveru) return;
    Duveru->StopEnergyBeam();
    if (animator) {
        animator->SetLayerWeight(AnimLayers::Duveru, 0);
        animator->SetBool(AnimParams::Duveru, false);
    }
    WindUp = 0;
    SlowMove = false;
    IsPullingBackDuveru = false;
}

// ---- shield --------------------------------------------------------------------------------------

void BaseCharacter::ShieldUp() {
    if (animator) {
        animator->SetBool(AnimParams::ShieldUp, true);
        animator->SetLayerWeight(AnimLayers::Shield, 1);
    }
    // Set even without an animator, so the shield's state does not depend on a pose. No timer
    // lowers it; it stays up until ShieldDown.
    IsShieldUp = true;
}

void BaseCharacter::ShieldDown() {
    if (animator) {
        animator->SetBool(AnimParams::ShieldUp, false);
        animator->SetLayerWeight(AnimLayers::Shield, 0);
    }
    IsShieldUp = false;
}
