// Squirrel: the hostile animal of the hero's house, beside its BaseCharacter. It searches for the
// hero every 0.5 s until it finds him, runs at him and bites within minAttackDistance (3 health,
// about once a second), chirps every 5 to 14 s and squeaks once when it dies.
// Reads from the scene: Armature, SphereCheckOnStart, sphereCheckRadius, minAttackDistance; the
// character's agent and animator ("Attack").
// Offers: SphereCheck (the house level releases squirrels through it), and its named steps.
#pragma once

#include "platform/core/TypeInfo.h"

class BaseCharacter;

class Squirrel final : public platform::Component {
public:
    platform::Ref<::BaseCharacter> BaseCharacter;
    platform::Ref<platform::Object> Armature;
    bool SphereCheckOnStart = true;
    float sphereCheckRadius = 15;
    platform::Vec3 lastPosition{0};
    float minAttackDistance = 2;
    bool isAttacking = false;
    bool previouslyDead = false;

    void SphereCheck();
    void SphereCheck(float radius);
    void Attack();
    void ClearAttack();
    void Chirp();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

    static void Describe(platform::TypeInfo<Squirrel>& t);

private:
    void CloseIn(::BaseCharacter& self);
};
