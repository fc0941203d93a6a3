/*
 * Lets a held blade hurt characters and break vases while its holder swings it, and gives each
 * swing its effect and game event. The swing methods handle only effect and event; damage comes
 * from the trigger contacts, which count while the blade is visible and the holder's SwingingSword
 * flag is set. A hit slows the holder's animation, and a scheduled call restores it 0.1 s later.
 */
#include "characters/weapons/Sword.h"

#include "characters/base/BaseCharacter.h"
#include "characters/weapons/HeldWeapon.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "core/flow/GameUtils.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "world/props/Vase.h"

namespace {
constexpr int kDamage = 5;
constexpr float kSwingEffectSeconds = 0.2f;
constexpr float kHitStopSeconds = 0.1f;
}  // namespace

void Sword::Describe(platform::TypeInfo<Sword>& t) {
    t.Summary(
        "A blade held by a character (the hero, the tunneler, a boss) on a child object with a trigger "
        "collider that follows the holder's swing.");
    t.Field("SwingEffect", &Sword::SwingEffect);
    t.Method("Show", &Sword::Show);
    t.Method("Hide", &Sword::Hide);
    t.Method("StartSwing", &Sword::StartSwing);
    t.Method("EndSwing", &Sword::EndSwing);
    t.Method("StopSwingEffect", &Sword::StopSwingEffect);
    t.Method("ReturnToFullSpeed", &Sword::ReturnToFullSpeed);
    t.Method("SecondSwing", &Sword::SecondSwing);
}

void Sword::OnCreate() {
    meshRenderer = GetComponent<platform::MeshRenderer>();
    collider = GetComponent<platform::Collider>();
    StopSwingEffect();
}

void Sword::OnStart() {
    Holder = HeldWeapon::FindHolder(*this);
    StopSwingEffect();
}

void Sword::OnUpdate() {
    HeldWeapon::CountDown(CoolDown);
}

void Sword::Show() {
    if (meshRenderer) meshRenderer->SetEnabled(true);
}

void Sword::Hide() {
    if (meshRenderer) meshRenderer->SetEnabled(false);
}

bool Sword::IsShowing() const {
    return meshRenderer && meshRenderer->Enabled();
}

void Sword::StartSwing() {
    if (SwingEffect) {
        SwingEffect->Play();
        Schedule(&Sword::StopSwingEffect, kSwingEffectSeconds);
    }
    // Raised outside the test, so a sword without a SwingEffect still raises its event.
    RaiseSwingEvent();
}

void Sword::EndSwing() {}

void Sword::StopSwingEffect() {
    if (SwingEffect) SwingEffect->Stop();
}

void Sword::ReturnToFullSpeed() {
    HeldWeapon::RestoreHolderAnimation(Holder.Get());
}

void Sword::SecondSwing() {
    RaiseSwingEvent();
}

void Sword::RaiseSwingEvent() {
    // Holder is tested first because two empty references would compare equal: a sword without a
    // holder would pass for the hero's while there is no player character.
    bool heldByHero = Holder && GameManager::CurrentPlayerCharacter.Get() == Holder.Get();
    GameUtils::TriggerEvent(heldByHero ? GameEvents::WeaponKatanaSlice : GameEvents::DaredevDaredevSword);
}

void Sword::OnTriggerEnter(platform::Collider& other) {
    ::BaseCharacter* holder = Holder.Get();
    // This gate covers the vase below as well as the strike, so an idle or hidden blade breaks
    // nothing.
    if (!IsShowing() || !holder || !holder->SwingingSword) return;
    if (HeldWeapon::Strike(holder, other, {&BaseCharacter::SwingingSword, kDamage, "SWORD HIT "})) {
        HeldWeapon::SlowHolderAnimation(holder);
        Schedule(&Sword::ReturnToFullSpeed, kHitStopSeconds);
    }
    // Looked up whatever the strike returned, since a vase can be broken without a character being
    // hit.
    if (Vase* vase = other.GetObject().GetComponent<Vase>())
        if (!vase->Broken) vase->Break();
}
