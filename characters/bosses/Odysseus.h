// Odysseus: the library's spear boss, beside his BaseCharacter. Once his attack mode is on he leaps
// along his circuit of jump points every 5 s (each jump drops his target), thrusts his spear at a
// target within minAttackDistance, and every 2 s lobs a cherry bomb while the hero is more than
// 20 units away in his area. He never walks.
// Reads from the scene: JumpTargets (in circuit order), minAttackDistance, CherryBomb; the character.
// Offers: EnableAttackMode for the zone 4 level, and his named steps.
#pragma once

#include <vector>

#include "characters/enemies/DaredevBrain.h"
#include "platform/core/TypeInfo.h"

class RangedAmmo;

class Odysseus final : public platform::Component {
public:
    std::vector<platform::Ref<platform::Object>> JumpTargets;
    int currentJumpTarget = 0;
    float minAttackDistance = 10;
    platform::Ref<RangedAmmo> CherryBomb;

    ::BaseCharacter* BaseCharacter() const { return brain.Character(); }

    void EnableAttackMode();
    void SphereCheck();
    void NextJump();
    void ThrowCherryBomb();

    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

    static void Describe(platform::TypeInfo<Odysseus>& t);

private:
    DaredevBrain brain{10};
};
