/*
 * Watches the hero's health for the moment of death and runs the scepter attack as two timed
 * steps. Each update compares the health fraction with that of the frame before, which makes the
 * death event fire on the crossing and not on every frame spent at zero. The attack first raises
 * its event and then strikes, 0.15 s later.
 */
#include "characters/hero/Vovo.h"

#include "characters/base/BaseCharacter.h"
#include "characters/hero/GameCam.h"
#include "characters/targeting/TargetableObject.h"
#include "characters/weapons/ThunderStrike.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameUtils.h"
#include "interface/hud/HealthBar.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"

using platform::Vec3;

namespace {
constexpr float kHealthPerHeart = 30;
constexpr float kHeroSwordCoolDown = 0.9f;
constexpr float kThunderAhead = 5;
constexpr float kThunderRight = 1.5f;
}  // namespace

void Vovo::Describe(platform::TypeInfo<Vovo>& t) {
    t.Summary("The hero's behaviour component, beside his BaseCharacter.");
    t.Field("ThunderEffect", &Vovo::ThunderEffect);
    t.Method("ScepterSwingEvent", &Vovo::ScepterSwingEvent);
    t.Method("TriggerScepterEvent", &Vovo::TriggerScepterEvent);
    t.Method("PlayThunder", &Vovo::PlayThunder);
}

float Vovo::HealthFraction() const {
    ::BaseCharacter* hero = BaseCharacter.Get();
    if (!hero) return 0;
    // With 3 hearts the capacity is 90, so a health of 45 gives 0.5. The sign of the result is
    // that of the health for any number of hearts, so a changed capacity alone cannot look like a
    // death.
    float capacity = static_cast<float>(HealthBar::NumHearts) * kHealthPerHeart;
    // With no hearts at all only the sign of the health matters for the death test.
    return capacity > 0 ? static_cast<float>(hero->Health) / capacity : static_cast<float>(hero->Health);
}

void Vovo::OnCreate() {
    BaseCharacter = GetComponent<::BaseCharacter>();
    // Needs the lookup above, as HealthFraction returns 0 without a character. A hero who starts
    // at zero health raises no death event.
    previousHealth = HealthFraction();
    if (BaseCharacter) BaseCharacter->SwordCoolDown = kHeroSwordCoolDown;
}

void Vovo::OnUpdate() {
    if (!BaseCharacter) return;
    float x = HealthFraction();
    // Fires again if the health rises above zero and then falls back to it.
    if (x <= 0 && previousHealth > 0) GameUtils::TriggerEvent(GameEvents::PlayerDeath, 0);
    previousHealth = x;
}

void Vovo::ScepterSwingEvent() {
    Schedule(&Vovo::TriggerScepterEvent, 0.5f);
    Schedule(&Vovo::PlayThunder, 0.65f);
}

void Vovo::TriggerScepterEvent() {
    GameUtils::TriggerEvent(GameEvents::AgamemnonScepterAoe, 0);
}

void Vovo::PlayThunder() {
    ::BaseCharacter* hero = BaseCharacter.Get();
    if (!hero) return;
    ThunderStrike(*hero, ThunderEffect.Get(), kThunderAhead, kThunderRight);

    // Comes after the strike, so a target that is dead by then is let go and the hero does not
    // stay aimed at it.
    if (TargetableObject* target = hero->CombatTarget.Get())
        if (target->BaseCharacter && target->BaseCharacter->Dead) hero->CombatTarget = nullptr;
}
