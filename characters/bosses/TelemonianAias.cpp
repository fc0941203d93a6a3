/*
 * EnableAttackMode raises the shield and starts a sound step that schedules itself again every 0.4
 * s until the boss is dead or gone. The flag useDistance is shared by the steps: while it is false
 * each sound is sent with distance 0, and once set, with the real distance to the hero. OnUpdate
 * keeps him out of fights by clearing his target on each frame.
 */
#include "characters/bosses/TelemonianAias.h"

#include "characters/base/BaseCharacter.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "core/flow/GameUtils.h"

namespace {
constexpr float kShieldSoundPeriod = 0.4f;
constexpr float kFullVolumeFor = 6;
}  // namespace

void TelemonianAias::Describe(platform::TypeInfo<TelemonianAias>& t) {
    t.Summary("The science lab's shield boss, beside his BaseCharacter.");
    t.Method("EnableAttackMode", &TelemonianAias::EnableAttackMode, true);
    t.Method("EnableUseDistance", &TelemonianAias::EnableUseDistance);
    t.Method("TriggerShieldAttackEvent", &TelemonianAias::TriggerShieldAttackEvent);
}

void TelemonianAias::OnCreate() {
    BaseCharacter = GetComponent<::BaseCharacter>();
    if (!BaseCharacter) return;
    // These are set in OnCreate so that they hold before his character's start step.
    BaseCharacter->MaxPatrolDelay = 0;
    BaseCharacter->SetPatrolPointsOnStart = false;
}

void TelemonianAias::EnableAttackMode(bool allowNon3DSound) {
    ::BaseCharacter* self = BaseCharacter.Get();
    if (!self) return;
    self->SetCombatStance();
    self->ShieldUp();
    // A second call must not start a second sound loop.
    if (!IsScheduled(&TelemonianAias::TriggerShieldAttackEvent))
        Schedule(&TelemonianAias::TriggerShieldAttackEvent, kShieldSoundPeriod);
    // When asked for full volume, about the first 15 sounds (6 s at 0.4 s each) go out at distance
    // 0; otherwise distance counts from the first one.
    if (allowNon3DSound)
        Schedule(&TelemonianAias::EnableUseDistance, kFullVolumeFor);
    else
        useDistance = true;
}

void TelemonianAias::EnableUseDistance() {
    useDistance = true;
}

void TelemonianAias::TriggerShieldAttackEvent() {
    ::BaseCharacter* self = BaseCharacter.Get();
    if (!self || self->Dead) return;
    // Without a hero the distance stays 0 as well, which plays at full volume.
    float distance = 0;
    if (useDistance)
        if (::BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get())
            distance =
                platform::math::Distance(hero->GetTransform().Position(), self->GetTransform().Position());
    GameUtils::TriggerEvent(GameEvents::AiasAiasShieldAttack, distance);
    // The next sound is scheduled only from a living boss, so the loop ends by itself at his
    // death.
    Schedule(&TelemonianAias::TriggerShieldAttackEvent, kShieldSoundPeriod);
}

// He fights no one: his patrol carries him, and any target he is given is dropped.
void TelemonianAias::OnUpdate() {
    ::BaseCharacter* self = BaseCharacter.Get();
    if (self && !self->Dead) self->CombatTarget = nullptr;
}
