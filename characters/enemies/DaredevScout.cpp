/*
 * Finds targets through the brain's repeating sweep, and in OnUpdate either throws the javelin or
 * lets the brain manage the distance. A throw takes up the whole step, so movement is decided in
 * frames without one.
 */
#include "characters/enemies/DaredevScout.h"

#include "characters/base/BaseCharacter.h"
#include "characters/weapons/Javelin.h"
#include "platform/core/Services.h"

namespace {
constexpr float kWalkInMargin = 10;  // walks in while farther than the range less this
}

void DaredevScout::Describe(platform::TypeInfo<DaredevScout>& t) {
    t.Summary("The Daredev alien with a javelin, beside its BaseCharacter.");
    t.Field("minJavelinThrowDistance", &DaredevScout::minJavelinThrowDistance);
    t.Method("SphereCheck", &DaredevScout::SphereCheck);
    t.Method("SetCombatStance", &DaredevScout::SetCombatStance);
}

void DaredevScout::OnStart() {
    BaseCharacter = GetComponent<::BaseCharacter>();
    brain.Take(BaseCharacter.Get());
    // A random start keeps scouts that appear together from sweeping in the same frame.
    ScheduleRepeating(&DaredevScout::SphereCheck, platform::Random::Range(0.0f, 0.5f), 0.5f);
    if (BaseCharacter) BaseCharacter->JavelinCoolDown = 4;
}

void DaredevScout::SphereCheck() {
    brain.SphereCheck();
}

void DaredevScout::FindVovo(const platform::Vec3& offset) {
    SendToHero(GetComponent<::BaseCharacter>(), offset);
}

void DaredevScout::SetCombatStance() {
    if (BaseCharacter) BaseCharacter->SetCombatStance();
}

void DaredevScout::OnUpdate() {
    ::BaseCharacter* target = brain.LiveTarget();
    if (!target) return;
    ::BaseCharacter& self = *brain.Character();
    float d = brain.DistanceTo(*target);
    // A scout without a javelin counts as not ready: it still keeps its distance but does not
    // throw.
    bool javelinReady = self.Javelin && self.Javelin->CoolDown == 0;
    if (d < minJavelinThrowDistance && !self.ThrowingJavelin && javelinReady && brain.SameArea(*target)) {
        self.JavelinThrow();
        return;
    }
    if (!brain.AgentReady()) return;
    // With a throw distance of 25 it walks in while farther than 15, so it comes well inside its
    // range instead of stopping at the edge.
    brain.KeepDistance(*target, d, minJavelinThrowDistance, minJavelinThrowDistance - kWalkInMargin);
}
