/*
 * Turns a collider entering the beam's trigger into one of three effects, chosen by Mode.
 * OnTriggerEnter hands the entered object to a single handler, which looks for the component it
 * needs and returns without effect when that is absent. The hero is looked up afresh at each
 * contact, so Mode is the only state carried from one contact to the next.
 */
#include "characters/weapons/EnergyBeam.h"

#include "characters/base/BaseCharacter.h"
#include "characters/targeting/TargetableObject.h"
#include "core/flow/GameManager.h"
#include "platform/core/Services.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleEffect.h"
#include "world/cages/Cage.h"

namespace {
constexpr float kFollowDistance = 5;
constexpr int kMinControlSeconds = 10;
constexpr int kMaxControlSeconds = 25;  // exclusive

// The upper bound is left out, so the result is a whole number of seconds from 10 to 24.
float ControlSeconds() {
    return static_cast<float>(platform::Random::Range(kMinControlSeconds, kMaxControlSeconds));
}
}  // namespace

// The beam travels with the hero's hand, so it meets what stands still: a cage, a waiting enemy.
void EnergyBeam::OnCreate() {
    if (auto* volume = GetComponent<platform::Collider>()) volume->MarkMoving();
}

void EnergyBeam::OnTriggerEnter(platform::Collider& other) {
    switch (Mode) {
        case DuveruMode::PushPull:
            Push(other.GetObject());
            break;
        case DuveruMode::MindControl:
            MindControl(other.GetObject());
            break;
        case DuveruMode::Unlock:
            Unlock(other.GetObject());
            break;
    }
}

void EnergyBeam::Push(platform::Object& other) {
    BaseCharacter* target = other.GetComponent<BaseCharacter>();
    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    if (!target || target->Dead || !target->IsEnemy || !hero) return;
    // The vector runs from hero to target: a hero at x = 2 and a target at x = 5 give +3, away
    // from the hero. It is not normalized, so its length is their distance.
    target->ForceSlide(target->GetTransform().Position() - hero->GetTransform().Position());
}

void EnergyBeam::MindControl(platform::Object& other) {
    BaseCharacter* target = other.GetComponent<BaseCharacter>();
    if (!target || target->Dead) return;
    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    if (target->IsEnemy) {
        target->IsEnemy = false;
        target->CombatTarget = nullptr;
        target->FollowTarget = hero ? &hero->GetObject() : nullptr;
        target->FollowDistance = kFollowDistance;
        target->FreeFromMindControl(ControlSeconds());
        if (target->CrazyEyesParticleSystem) target->CrazyEyesParticleSystem->GetObject().SetActive(true);
        // The hero lets go of a target that has just changed sides; any other target is kept.
        if (hero && hero->CombatTarget && hero->CombatTarget == target->TargetableObject)
            hero->CombatTarget = nullptr;
    } else if (target->FollowTarget) {
        target->FreeFromMindControl(ControlSeconds());
    }
}

void EnergyBeam::Unlock(platform::Object& other) {
    Cage* cage = other.GetComponent<Cage>();
    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    if (!cage || cage->IsOpening() || !hero) return;
    // Layers must match, so a cage on another layer than the hero's stays shut.
    if (cage->GetObject().Layer() != hero->GetObject().Layer()) return;
    cage->Open(true);
}
