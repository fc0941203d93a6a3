/*
 * EnableAttackMode starts a target sweep every half second, while OnUpdate lets the brain thrust
 * or chase on every frame. Both work through the one brain, so OnCreate sets its sweep and hands
 * it the character before either runs. The cherry bomb has no timer here and flies only when
 * ThrowCherryBomb is called.
 */
#include "characters/bosses/Meneleaus.h"

#include "characters/base/BaseCharacter.h"
#include "characters/bosses/BossMoves.h"
#include "characters/weapons/RangedAmmo.h"
#include "platform/core/Services.h"

void Meneleaus::Describe(platform::TypeInfo<Meneleaus>& t) {
    t.Summary("The auto-shop's spear boss, beside his BaseCharacter.");
    t.Field("minSpearThrustDistance", &Meneleaus::minSpearThrustDistance);
    t.Field("CherryBomb", &Meneleaus::CherryBomb);
    t.Method("EnableAttackMode", &Meneleaus::EnableAttackMode);
    t.Method("SphereCheck", &Meneleaus::SphereCheck);
    t.Method("ThrowCherryBomb", &Meneleaus::ThrowCherryBomb);
}

void Meneleaus::OnCreate() {
    brain.Sweep.Radius = 30;
    brain.Sweep.Direction = {0, -1, 0};
    brain.Sweep.Length = 3;
    brain.Take(GetComponent<::BaseCharacter>());
}

// The stance is taken again on each call. The random first delay makes it unlikely that bosses
// enabled together sweep in the same frame.
void Meneleaus::EnableAttackMode() {
    if (::BaseCharacter* self = BaseCharacter()) self->SetCombatStance();
    // A second call must not double the sweep.
    if (!IsScheduled(&Meneleaus::SphereCheck))
        ScheduleRepeating(&Meneleaus::SphereCheck, platform::Random::Range(0.0f, 0.5f), 0.5f);
}

void Meneleaus::SphereCheck() {
    BossMoves::SphereCheckUnlessJumping(brain);
}

void Meneleaus::ThrowCherryBomb() {
    BossMoves::ThrowCherryBomb(BaseCharacter(), CherryBomb.Get());
}

void Meneleaus::OnUpdate() {
    brain.ThrustOrChase(minSpearThrustDistance);
}
