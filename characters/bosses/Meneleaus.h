// Meneleaus: the auto-shop's spear boss, beside his BaseCharacter. Once his attack mode is on he hunts
// with the alien brain: a sweep of 30 units for a target, a chase, and a spear thrust from within
// minSpearThrustDistance when both stand in one area.
// Reads from the scene: minSpearThrustDistance, CherryBomb; the character (its agent and Spear).
// Offers: EnableAttackMode for the zone 6 level, ThrowCherryBomb, and his named steps.
#pragma once

#include "characters/enemies/DaredevBrain.h"
#include "platform/core/TypeInfo.h"

class RangedAmmo;

class Meneleaus final : public platform::Component {
public:
    float minSpearThrustDistance = 5;
    platform::Ref<RangedAmmo> CherryBomb;

    ::BaseCharacter* BaseCharacter() const { return brain.Character(); }

    void EnableAttackMode();
    void SphereCheck();
    void ThrowCherryBomb();

    void OnCreate() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<Meneleaus>& t);

private:
    DaredevBrain brain{30};
};
