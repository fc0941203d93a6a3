/*
 * Each frame the update either shoots at the brain's target or adjusts the distance to it. Sound
 * runs beside this on timers: a swing step that reschedules itself, and a throw step queued by
 * each shot. The flag fastSwing carries a shot over to the swing rhythm until SlowSwing clears it.
 * OnStart must hand the character to the brain first, because targets and distances come from
 * there.
 */
#include "characters/enemies/DaredevSurveyor.h"

#include "characters/base/BaseCharacter.h"
#include "characters/weapons/Sling.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameUtils.h"
#include "platform/core/Services.h"

namespace {
constexpr float kWalkInMargin = 15;  // walks in while farther than the range less this
constexpr float kFastSwingSeconds = 1;
constexpr float kThrowSoundDelay = 0.55f;
constexpr float kShortSwingPeriod = 0.4f;
constexpr float kLongSwingPeriod = 1;
}  // namespace

void DaredevSurveyor::Describe(platform::TypeInfo<DaredevSurveyor>& t) {
    t.Summary("The Daredev alien with a sling, beside its BaseCharacter.");
    t.Field("minSlingShotDistance", &DaredevSurveyor::minSlingShotDistance);
    t.Method("SphereCheck", &DaredevSurveyor::SphereCheck);
    t.Method("SetCombatStance", &DaredevSurveyor::SetCombatStance);
    t.Method("TriggerSwingEvent", &DaredevSurveyor::TriggerSwingEvent);
    t.Method("SlowSwing", &DaredevSurveyor::SlowSwing);
    t.Method("TriggerAttackEvent", &DaredevSurveyor::TriggerAttackEvent);
}

void DaredevSurveyor::OnStart() {
    BaseCharacter = GetComponent<::BaseCharacter>();
    brain.Take(BaseCharacter.Get());
    // The random first delay of 0 to 0.5 s spreads the sweeps of several surveyors over different
    // frames.
    ScheduleRepeating(&DaredevSurveyor::SphereCheck, platform::Random::Range(0.0f, 0.5f), 0.5f);
    if (BaseCharacter) BaseCharacter->SlingCoolDown = 4;
    Schedule(&DaredevSurveyor::SetCombatStance, 1);
    Schedule(&DaredevSurveyor::TriggerSwingEvent, 1);
}

void DaredevSurveyor::SphereCheck() {
    brain.SphereCheck();
}

// Looks the character up afresh instead of reading the field, so it does not depend on OnStart
// having run.
void DaredevSurveyor::FindVovo(const platform::Vec3& offset) {
    SendToHero(GetComponent<::BaseCharacter>(), offset);
}

void DaredevSurveyor::SetCombatStance() {
    if (BaseCharacter) BaseCharacter->SetCombatStance();
}

void DaredevSurveyor::OnUpdate() {
    ::BaseCharacter* target = brain.LiveTarget();
    if (!target) return;
    ::BaseCharacter& self = *brain.Character();
    float d = brain.DistanceTo(*target);
    bool slingReady = self.Sling && self.Sling->CoolDown == 0;
    // Tested before the agent is, so a surveyor that cannot walk can still shoot.
    if (d < minSlingShotDistance && !self.ShootingSling && slingReady && brain.SameArea(*target)) {
        self.SlingShot();
        fastSwing = true;
        Schedule(&DaredevSurveyor::SlowSwing, kFastSwingSeconds);
        Schedule(&DaredevSurveyor::TriggerAttackEvent, kThrowSoundDelay);
        return;
    }
    if (!brain.AgentReady()) return;
    brain.KeepDistance(*target, d, minSlingShotDistance, minSlingShotDistance - kWalkInMargin);
}

void DaredevSurveyor::SlowSwing() {
    fastSwing = false;
}

void DaredevSurveyor::TriggerAttackEvent() {
    float d = brain.DistanceToHero();
    // A negative distance stands for no hero, so no sound is raised.
    if (d < 0) return;
    GameUtils::TriggerEvent(GameEvents::DaredevDaredevSlingerThrow, d);
}

// The whirl goes on whether or not there is a target, and ends for good with the surveyor's death.
// Without a hero it stays silent but keeps its rhythm.
void DaredevSurveyor::TriggerSwingEvent() {
    if (BaseCharacter && BaseCharacter->Dead) return;
    float d = brain.DistanceToHero();
    // The flag is read only when a beat falls due, so a shot leaves the running wait as it is:
    // after a long beat at 0 s and a shot at 0.3 s, the next beat at 1 s is short and the one at
    // 1.4 s is long again.
    if (fastSwing) {
        if (d >= 0) GameUtils::TriggerEvent(GameEvents::DaredevDaredevSlingerShortSwing, d);
        Schedule(&DaredevSurveyor::TriggerSwingEvent, kShortSwingPeriod);
    } else {
        // Twice the distance: the long swing falls silent from 15 units on.
        if (d >= 0) GameUtils::TriggerEvent(GameEvents::DaredevDaredevSlingerLongSwing, 2 * d);
        Schedule(&DaredevSurveyor::TriggerSwingEvent, kLongSwingPeriod);
    }
}
