/*
 * Runs the bat's swing effect and passes trigger contacts to the contact rule shared by the held
 * weapons. The renderer and collider are found at creation and the holder at start. Contacts
 * arrive at any time, but damage depends on the holder's SwingingBat flag, not on StartSwing or
 * EndSwing.
 */
#include "characters/weapons/Bat.h"

#include "characters/base/BaseCharacter.h"
#include "characters/weapons/HeldWeapon.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameUtils.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"

namespace {
constexpr int kDamage = 10;
constexpr float kSwingEffectSeconds = 0.2f;
}  // namespace

void Bat::Describe(platform::TypeInfo<Bat>& t) {
    t.Summary(
        "A bat held by a character (the gym coach) on a child object with a trigger collider that follows "
        "the holder's swing.");
    t.Field("SwingEffect", &Bat::SwingEffect);
    t.Method("Show", &Bat::Show);
    t.Method("Hide", &Bat::Hide);
    t.Method("StartSwing", &Bat::StartSwing);
    t.Method("EndSwing", &Bat::EndSwing);
    t.Method("StopSwingEffect", &Bat::StopSwingEffect);
    t.Method("ReturnToFullSpeed", &Bat::ReturnToFullSpeed);
}

void Bat::OnCreate() {
    meshRenderer = GetComponent<platform::MeshRenderer>();
    collider = GetComponent<platform::Collider>();
    StopSwingEffect();
}

void Bat::OnStart() {
    Holder = HeldWeapon::FindHolder(*this);
}

void Bat::OnUpdate() {
    // The count stops at 0 and never passes it, which matters because a wind-up waits for exactly
    // 0.
    HeldWeapon::CountDown(CoolDown);
}

void Bat::Show() {
    platform::Log::Debug("Showing " + GetObject().Name());
    if (meshRenderer) meshRenderer->SetEnabled(true);
}

void Bat::Hide() {
    platform::Log::Debug("Hiding " + GetObject().Name());
    if (meshRenderer) meshRenderer->SetEnabled(false);
}

void Bat::StartSwing() {
    // Without an effect the whole step is skipped, the swing event included.
    if (!SwingEffect) return;
    // An effect still running from the last swing is stopped first, so that Play starts it anew.
    if (SwingEffect->IsPlaying()) SwingEffect->Stop();
    SwingEffect->Play();
    Schedule(&Bat::StopSwingEffect, kSwingEffectSeconds);
    GameUtils::TriggerEvent(GameEvents::WeaponBatSwing);
}

// Has no work to do, but Describe registers it by name.
void Bat::EndSwing() {}

void Bat::StopSwingEffect() {
    if (SwingEffect) SwingEffect->Stop();
}

void Bat::ReturnToFullSpeed() {
    HeldWeapon::RestoreHolderAnimation(Holder.Get());
}

void Bat::OnTriggerEnter(platform::Collider& other) {
    HeldWeapon::Strike(Holder.Get(), other, {&BaseCharacter::SwingingBat, kDamage, "BAT HIT "});
}
