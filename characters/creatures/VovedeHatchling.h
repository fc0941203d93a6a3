// VovedeHatchling: a small Vovede worm, beside its BaseCharacter. It patrols between where it set
// out and RelativePatrolPosition, sweeps 15 units for prey every 0.25 s (never a kid), chases it and,
// within 4.5 units, bites (three times in four) or whips its tail; each hit lands 0.4 s into the
// attack for 5 health on whoever of the other side stands within 3 units of its skull or tail tip.
// Reads from the scene: RelativePatrolPosition; descendants named with "tailtip" and "skull"; the
// character's agent and animator ("Attack", "TailAttack").
// Offers: Disable and Enable(position) for its egg pod, and its named steps.
#pragma once

#include "platform/core/TypeInfo.h"

class BaseCharacter;

class VovedeHatchling final : public platform::Component {
public:
    platform::Ref<::BaseCharacter> BaseCharacter;
    platform::Vec3 RelativePatrolPosition{0};
    platform::Ref<platform::Object> TailTip;
    platform::Ref<platform::Object> Skull;
    platform::Vec3 startPosition{0};
    bool goToStart = false;
    bool isAttacking = false;

    void Disable();
    void Enable(const platform::Vec3& position);
    void Check();
    void Attack();
    void TailAttack();
    void CheckAttackDamage();
    void CheckTailAttackDamage();
    void ClearAttack();

    void OnStart() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<VovedeHatchling>& t);

private:
    void FindParts();
    void Patrol(::BaseCharacter& self);
    void FindPrey(::BaseCharacter& self);
    void Hunt(::BaseCharacter& self);
    void StartAttack(const char* flag, void (VovedeHatchling::*damage)(), float clearDelay);
    void Damage(platform::Object* origin, const char* partName);

    bool deathRaised = false;
    bool warnedMissingPart = false;
};
