// DaredevTunneler: the Daredev alien with a sword, beside its BaseCharacter. It sweeps 20 units for
// a target, holds its combat stance while engaged, closes in and swings from within
// minSwordSwingDistance when both stand in one area.
// Reads from the scene: minSwordSwingDistance; the character (its side, agent and Sword).
// Offers: BaseCharacter, FindVovo for the gym level's release, and its named steps.
#pragma once

#include "characters/enemies/DaredevBrain.h"
#include "platform/core/TypeInfo.h"

class DaredevTunneler final : public platform::Component {
public:
    float minSwordSwingDistance = 3;

    ::BaseCharacter* BaseCharacter() const { return brain.Character(); }

    void SphereCheck();
    void FindVovo(const platform::Vec3& offset);
    void SetCombatStance();

    void OnStart() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<DaredevTunneler>& t);

private:
    DaredevBrain brain{20};
};
