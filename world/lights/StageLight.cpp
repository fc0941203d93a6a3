/*
 * Takes a hanging spotlight from set-up through release to its one landing. OnCreate finds the
 * light and the body that later steps use, and Release hands the body to physics once the level
 * allows it. OnCollision ends the fall through GoOut, which plays the burst that Release prepared.
 * Two one-way flags keep the order: released stops a second drop, wentOut a second landing.
 */
#include "world/lights/StageLight.h"

#include "characters/base/BaseCharacter.h"
#include "characters/bosses/Patroclaus.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "core/flow/GameUtils.h"
#include "platform/core/Layers.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleEffect.h"
#include "world/areas/FloorSurface.h"
#include "world/levels/HighSchoolZone2Level.h"

namespace {
constexpr float kConeAngle = 40;
constexpr float kIntensity = 1;
constexpr float kSetLayerDelay = 0.5f;
constexpr int kStageLayer = 11;
constexpr float kTiltMin = 2, kTiltMax = 5;
constexpr int kDamage = 10;
}  // namespace

void StageLight::Describe(platform::TypeInfo<StageLight>& t) {
    t.Summary("An auditorium spotlight that the zone 2 script drops from its rig.");
    t.Method("SetLayer", &StageLight::SetLayer);
}

void StageLight::OnCreate() {
    Spotlight = GetObject().GetComponentInChildren<platform::Light>();
    body = GetComponent<platform::Rigidbody>();
}

void StageLight::OnStart() {
    if (platform::Light* light = Spotlight.Get()) {
        light->SpotAngle = kConeAngle;
        light->Intensity = kIntensity;
    }
    Schedule(&StageLight::SetLayer, kSetLayerDelay);
}

void StageLight::SetLayer() {
    if (platform::Light* light = Spotlight.Get())
        light->SetCullingMask(platform::Layers::LayerToName(kStageLayer));
}

void StageLight::Release(platform::ParticleEffect* effect) {
    if (released) return;
    auto* level = platform::FindObjectOfType<HighSchoolZone2Level>();
    // A refused call changes nothing, so the same light can still be released later, once
    // AllowLightDrop is true.
    if (!level || !level->AllowLightDrop) return;
    platform::Transform& t = GetTransform();
    if (effect) {
        platform::Object* copy = GetWorld().Instantiate(effect->GetObject(), &GetObject(), false);
        if (copy) {
            // The copy is a child of this light, so a zero local position makes it fall along and
            // burst where the light lands, not where it was let go.
            copy->GetTransform().SetLocalPosition(platform::Vec3(0));
            copy->GetTransform().SetLocalScale(platform::Vec3(1));
            copy->SetActive(true);
            explosion = copy->GetComponent<platform::ParticleEffect>();
        }
    }
    t.RotateAround(t.Position(), {1, 0, 0}, platform::Random::Range(kTiltMin, kTiltMax));
    if (platform::Rigidbody* rb = body.Get()) rb->SetIsKinematic(false);
    released = true;
    GameUtils::TriggerEvent(GameEvents::EnvironmentLightDropping);
}

// The light goes out at its first landing; a boss it bumps while lying on the floor is not hurt.
void StageLight::OnCollision(const platform::Collision& collision) {
    if (wentOut) return;
    platform::Object& other = collision.OtherObject();
    if (other.GetComponent<FloorSurface>()) {
        GoOut();
        return;
    }
    // Anything that is neither floor nor boss leaves wentOut false, so a light that first grazes a
    // prop can still strike the boss afterwards.
    Patroclaus* boss = other.GetComponent<Patroclaus>();
    if (!boss) return;
    // Going out first sets wentOut before the boss reacts, so further contacts cost nothing: 100
    // health drops to 90 and no lower.
    GoOut();
    boss->GoVisible();
    if (BaseCharacter* character = other.GetComponent<BaseCharacter>()) {
        BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
        // With no current hero, the hit is given the light's own position as its source.
        platform::Vec3 from = hero ? hero->GetTransform().Position() : GetTransform().Position();
        character->Health -= kDamage;
        character->SetHit(from, true, true, false);
    }
}

void StageLight::GoOut() {
    wentOut = true;
    if (platform::Light* light = Spotlight.Get()) light->SetEnabled(false);
    if (platform::ParticleEffect* burst = explosion.Get()) burst->Play();
}
