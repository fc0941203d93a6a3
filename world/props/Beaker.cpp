/*
 * Breaks a beaker once and, after a direct hit, passes the break on to its neighbours. Break()
 * bursts, hides the beaker, releases the hero's target and then calls BreakOthers, which gives the
 * beakers it finds their turns through Break(delay). The checkForOthers flag separates the two
 * entries: Break(delay) clears it, so the scheduled Break() ends without a cast.
 */
#include "world/props/Beaker.h"

#include "characters/base/BaseCharacter.h"
#include "characters/targeting/TargetableObject.h"
#include "core/flow/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "world/cages/Crystal.h"

namespace {
constexpr float kChainRadius = 10;
constexpr float kChainLength = 3;
constexpr float kChainStep = 0.1f;
}  // namespace

void Beaker::Describe(platform::TypeInfo<Beaker>& t) {
    t.Summary("A coloured lab beaker that bursts in its colour when a shot hits it.");
    t.Field("Color", &Beaker::Color);
    t.Field("Effect", &Beaker::Effect);
    t.Method("Break", static_cast<void (Beaker::*)()>(&Beaker::Break));
    t.Method("Break", static_cast<void (Beaker::*)(float)>(&Beaker::Break));
}

void Beaker::Break(float delay) {
    // Cleared at once, not when the delay ends: a beaker waiting its turn starts no chain even if
    // a shot breaks it first, and the scheduled call then returns at the Broken check.
    checkForOthers = false;
    Schedule(static_cast<void (Beaker::*)()>(&Beaker::Break), delay);
}

void Beaker::Break() {
    if (Broken) return;
    platform::Log::Debug("Breaking Beaker: " + GetObject().Name());
    Broken = true;
    Burst();
    if (auto* mesh = GetComponent<platform::MeshRenderer>()) mesh->SetEnabled(false);
    if (auto* collider = GetComponent<platform::Collider>()) collider->SetEnabled(false);
    if (auto* target = GetComponent<TargetableObject>()) {
        BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
        if (hero && hero->CombatTarget.Get() == target) {
            hero->CombatTarget = nullptr;
            target->IsTargetable = false;
        }
    }
    if (checkForOthers) BreakOthers();
}

void Beaker::Burst() {
    platform::ParticleEffect* effect = Effect.Get();
    if (!effect) return;
    platform::Object* copy = GetWorld().Instantiate(effect->GetObject(), GetTransform().Position(),
                                                    effect->GetTransform().Rotation());
    if (!copy) return;
    copy->SetActive(true);
    if (auto* particles = copy->GetComponent<platform::ParticleEffect>()) {
        // The colour goes on the copy, so the shared effect keeps its own. Green (0, 1, 0) becomes
        // (0.5, 1, 0.5); a value outside the table leaves StartColor as it was.
        BurstColor(Color, particles->StartColor);
        particles->Play();
    }
}

// Beakers and crystals are taken in the cast's own order; a beaker already broken still takes its
// step of the delay, and beakers reached here start no chain of their own.
void Beaker::BreakOthers() {
    float delay = kChainStep;
    for (const platform::RaycastHit& hit : platform::Physics::SphereCastAll(
             GetTransform().Position(), kChainRadius, {0, -1, 0}, kChainLength)) {
        platform::Object& o = hit.Object();
        if (Beaker* beaker = o.GetComponent<Beaker>()) {
            beaker->Break(delay);
            delay += kChainStep;
        }
        // A crystal uses the current delay without advancing it: hits in the order beaker,
        // crystal, beaker get 0.1, 0.2 and 0.2 s.
        if (Crystal* crystal = o.GetComponent<Crystal>()) crystal->Break(delay);
    }
}
