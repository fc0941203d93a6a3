#include "characters/enemies/DaredevOperator.h"

#include "characters/base/BaseCharacter.h"
#include "platform/core/Services.h"

void DaredevOperator::Describe(platform::TypeInfo<DaredevOperator>& t) {
    t.Field("minSpearThrustDistance", &DaredevOperator::minSpearThrustDistance);
    t.Method("SphereCheck", &DaredevOperator::SphereCheck);
    t.Method("SetCombatStance", &DaredevOperator::SetCombatStance);
}

void DaredevOperator::OnStart() {
    brain.Take(GetComponent<::BaseCharacter>());
    ScheduleRepeating(&DaredevOperator::SphereCheck, platform::Random::Range(0.0f, 0.5f), 0.5f);
    if (::BaseCharacter* self = BaseCharacter()) self->SpearCoolDown = 1.5f;
}

void DaredevOperator::SphereCheck() {
    brain.SphereCheck();
}

void DaredevOperator::FindVovo(const platform::Vec3& offset) {
    SendToHero(GetComponent<::BaseCharacter>(), offset);
}

void DaredevOperator::SetCombatStance() {
    if (::BaseCharacter* self = BaseCharacter()) self->SetCombatStance();
}

void DaredevOperator::OnUpdate() {
    ::BaseCharacter* target = brain.LiveTarget();
    if (!target) return;
    ::BaseCharacter& self = *BaseCharacter();
    float d = brain.DistanceTo(*target);
    // No cool-down test of its own: while the spear cools down the thrust does nothing and the
    // operator stands.
    if (d < minSpearThrustDistance && !self.ThrustingSpear && brain.SameArea(*target)) {
        self.SpearThrust();
        return;
    }
    if (!brain.AgentReady()) return;
    brain.Chase(*target);
}
