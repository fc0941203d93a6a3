// DaredevOperator: the Daredev alien soldier with a spear, beside its BaseCharacter. It hunts with
// the shared alien brain: it sweeps 20 units for a target, closes in and thrusts from within
// minSpearThrustDistance when both stand in one area.
// Reads from the scene: minSpearThrustDistance; the character (its IsEnemy side, agent and Spear).
// Offers: BaseCharacter, FindVovo for the gym level's release, and its named steps.
#pragma once

#include "characters/enemies/DaredevBrain.h"
#include "platform/core/TypeInfo.h"

class DaredevOperator final : public platform::Component {
public:
    float minSpearThrustDistance = 4.75f;

    ::BaseCharacter* BaseCharacter() const { return brain.Character(); }

    void SphereCheck();
    void FindVovo(const platform::Vec3& offset);
    void SetCombatStance();

    void OnStart() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<DaredevOperator>& t);

private:
    DaredevBrain brain{20};
};
