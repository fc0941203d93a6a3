// Agamemnon: the auto-shop's scepter boss, beside his BaseCharacter. Once his attack mode is on he
// hunts with the alien brain (a sweep of 30 units), always slowed and at 0.6 of his animation speed:
// from within minScepterDistance he swings his scepter, and 0.75 s later a thunder strike lands
// 7 units ahead and 2 to his right, taking 20 health from everyone of the other side within 5 units
// and knocking them down.
// Reads from the scene: minScepterDistance, ThunderEffect, CherryBomb; the character (its Scepter).
// Offers: EnableAttackMode for the zone 6 level, ThrowCherryBomb, and his named steps.
#pragma once

#include "characters/enemies/DaredevBrain.h"
#include "platform/core/TypeInfo.h"

class RangedAmmo;
namespace platform {
class ParticleEffect;
}

class Agamemnon final : public platform::Component {
public:
    float minScepterDistance = 8;
    platform::Ref<platform::ParticleEffect> ThunderEffect;
    platform::Ref<platform::ParticleEffect> ExplosionEffect;
    platform::Ref<RangedAmmo> CherryBomb;

    ::BaseCharacter* BaseCharacter() const { return brain.Character(); }

    void EnableAttackMode();
    void SphereCheck();
    void TriggerScepterEvent();
    void PlayThunder();
    void ThrowCherryBomb();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<Agamemnon>& t);

private:
    DaredevBrain brain{30};
};
