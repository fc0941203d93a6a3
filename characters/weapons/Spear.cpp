/*
 * Turns contact with the spear's trigger collider into a blow from its holder. The holder is
 * looked up at start; each contact then goes to the shared strike helper with the holder's
 * ThrustingSpear flag and this spear's Damage. When the helper reports a hit, the holder's
 * animation is slowed and a scheduled call restores it 0.1 s later. StartThrust runs apart from
 * this and only schedules the game event.
 */
#include "characters/weapons/Spear.h"

#include "characters/base/BaseCharacter.h"
#include "characters/weapons/HeldWeapon.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameUtils.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace {
constexpr float kEventDelay = 0.5f;
constexpr float kHitStopSeconds = 0.1f;
}  // namespace

void Spear::Describe(platform::TypeInfo<Spear>& t) {
    t.Summary(
        "A spear held by a character (the operator, two bosses) on a child object with a trigger collider "
        "that follows the holder's thrust.");
    t.Field("Damage", &Spear::Damage);
    t.Method("Show", &Spear::Show);
    t.Method("Hide", &Spear::Hide);
    t.Method("StartThrust", &Spear::StartThrust);
    t.Method("ReturnToFullSpeed", &Spear::ReturnToFullSpeed);
    t.Method("TriggerEvent", &Spear::TriggerEvent);
}

void Spear::OnCreate() {
    meshRenderer = GetComponent<platform::MeshRenderer>();
    collider = GetComponent<platform::Collider>();
}

void Spear::OnStart() {
    Holder = HeldWeapon::FindHolder(*this);
}

void Spear::OnUpdate() {
    HeldWeapon::CountDown(CoolDown);
}

void Spear::Show() {
    if (meshRenderer) meshRenderer->SetEnabled(true);
}

void Spear::Hide() {
    if (meshRenderer) meshRenderer->SetEnabled(false);
}

void Spear::StartThrust() {
    // The event follows the start of the thrust by half a second, whether or not the thrust hits.
    Schedule(&Spear::TriggerEvent, kEventDelay);
}

void Spear::ReturnToFullSpeed() {
    HeldWeapon::RestoreHolderAnimation(Holder.Get());
}

void Spear::TriggerEvent() {
    GameUtils::TriggerEvent(GameEvents::DaredevDaredevSpearAttack);
}

void Spear::OnTriggerEnter(platform::Collider& other) {
    ::BaseCharacter* holder = Holder.Get();
    if (HeldWeapon::Strike(holder, other, {&BaseCharacter::ThrustingSpear, Damage, {}})) {
        HeldWeapon::SlowHolderAnimation(holder);
        // Nothing else in this class undoes the slow-down, so every hit has to schedule its own
        // return.
        Schedule(&Spear::ReturnToFullSpeed, kHitStopSeconds);
    }
}
