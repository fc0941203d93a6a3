/*
 * Drives a melee fighter: a repeating sweep supplies the target, and each frame the update either
 * swings or chases. The character is kept in the brain alone, so the accessor yields nothing
 * useful until OnStart has called Take.
 */
#include "characters/enemies/DaredevTunneler.h"

#include "characters/base/BaseCharacter.h"
#include "platform/core/Services.h"

void DaredevTunneler::Describe(platform::TypeInfo<DaredevTunneler>& t) {
    t.Summary("The Daredev alien with a sword, beside its BaseCharacter.");
    t.Field("minSwordSwingDistance", &DaredevTunneler::minSwordSwingDistance);
    t.Method("SphereCheck", &DaredevTunneler::SphereCheck);
    t.Method("SetCombatStance", &DaredevTunneler::SetCombatStance);
}

void DaredevTunneler::OnStart() {
    brain.Take(GetComponent<::BaseCharacter>());
    ScheduleRepeating(&DaredevTunneler::SphereCheck, platform::Random::Range(0.0f, 0.5f), 0.5f);
    // Must follow Take, since BaseCharacter() reads what Take stored.
    if (::BaseCharacter* self = BaseCharacter()) self->SwordCoolDown = 1.5f;
}

void DaredevTunneler::SphereCheck() {
    brain.SphereCheck();
}

void DaredevTunneler::FindVovo(const platform::Vec3& offset) {
    SendToHero(GetComponent<::BaseCharacter>(), offset);
}

void DaredevTunneler::SetCombatStance() {
    if (::BaseCharacter* self = BaseCharacter()) self->SetCombatStance();
}

void DaredevTunneler::OnUpdate() {
    ::BaseCharacter* target = brain.LiveTarget();
    if (!target) return;
    ::BaseCharacter& self = *BaseCharacter();
    self.SetCombatStance();
    float d = brain.DistanceTo(*target);
    // No cool-down test of its own: while the sword cools down the swing does nothing and the
    // tunneler stands.
    if (d < minSwordSwingDistance && !self.SwingingSword && brain.SameArea(*target)) {
        self.SwordSwing();
        return;
    }
    if (!brain.AgentReady()) return;
    // Also reached inside sword range, while a swing is still running or the target stands in
    // another area, so the tunneler keeps following then.
    brain.Chase(*target);
}
