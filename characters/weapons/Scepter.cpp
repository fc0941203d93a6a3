/*
 * Turns the holder's swing into blows through the trigger collider, and turns the scepter into an
 * item when it is released. OnStart finds the holder, on whom the contacts depend; OnTriggerEnter
 * hands each contact to HeldWeapon::Strike together with the holder's SwingingScepter flag.
 * StartSwing and StopSwingEffect run only the visual effect and its event, so they do not decide
 * when a contact hurts.
 */
#include "characters/weapons/Scepter.h"

#include "characters/base/BaseCharacter.h"
#include "characters/bosses/Agamemnon.h"
#include "characters/weapons/HeldWeapon.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameUtils.h"
#include "interface/items/ConsumableItem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "world/levels/HighSchoolZone6Level.h"
#include "world/lights/ForceFieldBeam.h"

namespace {
constexpr int kDamage = 10;
constexpr float kSwingEffectSeconds = 0.2f;
constexpr float kFinalPathDelay = 1;
}  // namespace

void Scepter::Describe(platform::TypeInfo<Scepter>& t) {
    t.Summary(
        "The boss's scepter, later the hero's, held on a child object with a trigger collider that follows "
        "the holder's swing.");
    t.Field("SwingEffect", &Scepter::SwingEffect);
    t.Method("Show", &Scepter::Show);
    t.Method("Hide", &Scepter::Hide);
    t.Method("StartSwing", &Scepter::StartSwing);
    t.Method("EndSwing", &Scepter::EndSwing);
    t.Method("StopSwingEffect", &Scepter::StopSwingEffect);
    t.Method("ReturnToFullSpeed", &Scepter::ReturnToFullSpeed);
    t.Method("StartFinalPath", &Scepter::StartFinalPath);
    t.Method("Release", &Scepter::Release);
}

void Scepter::OnCreate() {
    meshRenderer = GetComponent<platform::MeshRenderer>();
    collider = GetComponent<platform::Collider>();
    // Keeps an effect that is set to play from the start from showing before the first swing.
    StopSwingEffect();
    // The member has the same name as its class, so the leading colons are needed to reach the
    // type.
    ConsumableItem = GetComponent<::ConsumableItem>();
}

void Scepter::OnStart() {
    Holder = HeldWeapon::FindHolder(*this);
    // Only in this boss's hands is the item form switched off; Release switches it on again.
    if (Holder && Holder->GetComponent<Agamemnon>() && ConsumableItem) {
        ConsumableItem->SetEnabled(false);
        ConsumableItem->IsVisible = false;
    }
}

void Scepter::OnUpdate() {
    HeldWeapon::CountDown(CoolDown);
}

void Scepter::Show() {
    platform::Log::Debug("Showing " + GetObject().Name());
    if (meshRenderer) meshRenderer->SetEnabled(true);
}

void Scepter::Hide() {
    platform::Log::Debug("Hiding " + GetObject().Name());
    if (meshRenderer) meshRenderer->SetEnabled(false);
}

void Scepter::StartSwing() {
    // Without an effect the slam event is not raised either.
    if (!SwingEffect) return;
    SwingEffect->Play();
    Schedule(&Scepter::StopSwingEffect, kSwingEffectSeconds);
    GameUtils::TriggerEvent(GameEvents::WeaponScepterSlam);
}

void Scepter::EndSwing() {}

void Scepter::StopSwingEffect() {
    if (SwingEffect) SwingEffect->Stop();
}

void Scepter::ReturnToFullSpeed() {
    HeldWeapon::RestoreHolderAnimation(Holder.Get());
}

void Scepter::StartFinalPath() {
    // In a scene without this level the call does nothing but log.
    if (auto* level = platform::FindObjectOfType<HighSchoolZone6Level>()) level->StartFinalPath();
    platform::Log::Debug("Starting Final Path");
}

void Scepter::Release() {
    // Detaching keeps the place in the world, so the scepter falls from where it was held. Left on
    // its parent, it would go on following the holder.
    GetTransform().SetParent(nullptr, true);
    if (ConsumableItem) {
        ConsumableItem->SetEnabled(true);
        ConsumableItem->IsVisible = true;
    }
    if (auto* body = GetComponent<platform::Rigidbody>()) {
        // While kinematic, the body would not answer to gravity.
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
    }
}

void Scepter::OnTriggerEnter(platform::Collider& other) {
    ::BaseCharacter* holder = Holder.Get();
    HeldWeapon::Strike(holder, other, {&BaseCharacter::SwingingScepter, kDamage, "SCEPTER HIT "});
    // Checked apart from the strike, since the beam need not be a character. The holder must be in
    // mid-swing, so brushing the beam with a lowered scepter starts nothing; the path follows a
    // second after the touch.
    if (other.GetObject().GetComponent<ForceFieldBeam>() && holder &&
        &holder->GetObject() != &other.GetObject() && holder->SwingingScepter)
        Schedule(&Scepter::StartFinalPath, kFinalPathDelay);
}
