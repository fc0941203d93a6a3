/*
 * Leaves its decisions to DaredevBrain: a repeating sweep finds the target, and the step in
 * OnUpdate thrusts or chases.
 */
#include "characters/enemies/DaredevOperator.h"

#include "characters/base/BaseCharacter.h"
#include "platform/core/Services.h"

void DaredevOperator::Describe(platform::TypeInfo<DaredevOperator>& t) {
    t.Summary("The Daredev alien soldier with a spear, beside its BaseCharacter.");
    t.Field("minSpearThrustDistance", &DaredevOperator::minSpearThrustDistance);
    t.Method("SphereCheck", &DaredevOperator::SphereCheck);
    t.Method("SetCombatStance", &DaredevOperator::SetCombatStance);
}

void DaredevOperator::OnStart() {
    brain.Take(GetComponent<::BaseCharacter>());
    // The random first delay spreads the sweeps of aliens that start together over the half
    // second.
    ScheduleRepeating(&DaredevOperator::SphereCheck, platform::Random::Range(0.0f, 0.5f), 0.5f);
    if (::BaseCharacter* self = BaseCharacter()) self->SpearCoolDown = 1.5f;
}

void DaredevOperator::SphereCheck() {
    brain.SphereCheck();
}

void DaredevOperator::FindVovo(const platform::Vec3& offset) {
    // Takes the character from the object and not from the brain, so it also works before OnStart
    // has filled the brain.
    SendToHero(GetComponent<::BaseCharacter>(), offset);
}

void DaredevOperator::SetCombatStance() {
    if (::BaseCharacter* self = BaseCharacter()) self->SetCombatStance();
}

void DaredevOperator::OnUpdate() {
    brain.ThrustOrChase(minSpearThrustDistance);
}
