#include "characters/enemies/CoachBrackett.h"

#include <limits>

#include "characters/base/BaseCharacter.h"
#include "characters/targeting/TargetableObject.h"
#include "core/flow/GameManager.h"
#include "platform/core/Services.h"

namespace {
constexpr int kBystanderHealth = std::numeric_limits<int>::max();  // no blow brings it to 0
constexpr int kFightingHealth = 40;
constexpr float kStandOff = 2.5f;
}  // namespace

void CoachBrackett::Describe(platform::TypeInfo<CoachBrackett>& t) {
    t.Summary("The gym coach, beside his BaseCharacter.");
    t.Field("minBatSwingDistance", &CoachBrackett::minBatSwingDistance);
    t.Method("AttackMode", &CoachBrackett::AttackMode);
    t.Method("DestroyCrazyEyes", &CoachBrackett::DestroyCrazyEyes);
    t.Method("SphereCheck", &CoachBrackett::SphereCheck);
}

void CoachBrackett::OnStart() {
    brain.Take(GetComponent<::BaseCharacter>());
    ::BaseCharacter* self = BaseCharacter();
    if (!self) return;
    self->BatCoolDown = 1.5f;
    self->IsEnemy = false;
    self->Health = kBystanderHealth;
    self->EnableCrazyEyes();
}

// Each call adds its own sweep schedule and resets the health, as a second fight would.
void CoachBrackett::AttackMode() {
    ::BaseCharacter* self = BaseCharacter();
    ::BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    if (!self || !hero) return;
    ScheduleRepeating(&CoachBrackett::SphereCheck, platform::Random::Range(0.0f, 0.5f), 0.5f);
    self->CombatTarget = hero->TargetableObject;
    self->IsEnemy = true;
    self->SetCombatStance();
    self->Health = kFightingHealth;
    attack = true;
}

void CoachBrackett::DestroyCrazyEyes() {
    if (::BaseCharacter* self = BaseCharacter()) self->DisableCrazyEyes();
}

void CoachBrackett::SphereCheck() {
    brain.SphereCheck();
}

void CoachBrackett::OnUpdate() {
    ::BaseCharacter* self = BaseCharacter();
    if (!attack || !self || !self->CombatTarget) return;
    // He keeps his last destination and his target while the target lies dead. Nor does he start
    // a swing in the moment between his own fatal blow and the end of his death.
    ::BaseCharacter* target = self->CombatTarget->BaseCharacter.Get();
    if (!target || target->Dead || self->Dead || !brain.AgentReady()) return;
    brain.StandOff(*target, kStandOff);
    self->SetCombatStance();
    if (brain.DistanceTo(*target) < minBatSwingDistance && !self->SwingingBat) self->BatSwing();
}
