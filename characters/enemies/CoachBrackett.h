// CoachBrackett: the gym coach, beside his BaseCharacter. Until the gym level turns on his attack
// mode he is a bystander under mind control: not an enemy, crazy eyes on, and with a health no blow
// can bring to zero. In attack mode he is an enemy with 40 health that sweeps 60 units for a target,
// stands off 2.5 units from it and swings his bat from within minBatSwingDistance (in any area).
// He keeps a dead target and stands; once he has fallen he does nothing, and the gym level,
// which watches his Dead flag, runs the story from there.
// Reads from the scene: minBatSwingDistance; the character (agent, Bat, crazy eyes).
// Offers: BaseCharacter, AttackMode and DestroyCrazyEyes for the gym level.
#pragma once

#include "characters/enemies/DaredevBrain.h"
#include "platform/core/TypeInfo.h"

class CoachBrackett final : public platform::Component {
public:
    float minBatSwingDistance = 3;
    bool attack = false;

    ::BaseCharacter* BaseCharacter() const { return brain.Character(); }

    void AttackMode();
    void DestroyCrazyEyes();
    void SphereCheck();

    void OnStart() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<CoachBrackett>& t);

private:
    DaredevBrain brain{60};
};
