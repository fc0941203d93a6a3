/*
 * Gives hand-held weapons their common steps as free functions that keep no state: the holder, the
 * cool-down and the rule are passed in. A weapon looks up its holder, counts its cool-down down
 * each frame and hands trigger contacts to Strike. Slowing and restoring the animation are a pair
 * whose timing is left to the weapon.
 */
#include "characters/weapons/HeldWeapon.h"

#include <string>

#include "characters/base/BaseCharacter.h"
#include "core/flow/GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/physics/Collider.h"

namespace HeldWeapon {

namespace {
constexpr float kHitStopSpeed = 0.1f;
}

BaseCharacter* FindHolder(const platform::Component& weapon) {
    platform::Object* parent = weapon.GetObject().GetTransform().Parent();
    return parent ? parent->GetComponentInParent<BaseCharacter>(true) : nullptr;
}

void CountDown(float& coolDown) {
    coolDown -= platform::Time::DeltaTime();
    // The clamp yields an exact 0: with 0.01 s left, a 0.016 s frame gives 0 and not -0.006.
    if (coolDown < 0) coolDown = 0;
}

bool Strike(BaseCharacter* holder, platform::Collider& other, const Rule& rule) {
    BaseCharacter* victim = other.GetObject().GetComponent<BaseCharacter>();
    if (!victim || victim->Dead) return false;
    if (!rule.HitLine.empty()) platform::Log::Debug(std::string(rule.HitLine) + victim->GetObject().Name());
    // Busy points to a bool member of the holder, so one function can test a different hit window
    // for each weapon.
    if (!holder || holder == victim || !(holder->*rule.Busy)) return false;

    bool otherSide = victim->IsEnemy != holder->IsEnemy;
    bool victimIsHero = GameManager::CurrentPlayerCharacter.Get() == victim;
    if (!victimIsHero && otherSide) victim->CombatTarget = holder->TargetableObject;
    bool hurt = false;
    if (otherSide) {
        victim->Health -= rule.Damage;
        victim->SetHit(holder->GetTransform().Position(), true, true, false);
        hurt = true;
    }
    // Dead was false on entry, so true here means the victim died during this call.
    if (victim->Dead) holder->CombatTarget = nullptr;
    return hurt;
}

void SlowHolderAnimation(BaseCharacter* holder) {
    if (!holder) return;
    if (auto* animator = holder->GetComponent<platform::Animator>()) animator->SetSpeed(kHitStopSpeed);
}

void RestoreHolderAnimation(BaseCharacter* holder) {
    if (!holder) return;
    if (auto* animator = holder->GetComponent<platform::Animator>()) animator->SetSpeed(1);
}

}  // namespace HeldWeapon
