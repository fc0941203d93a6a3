// Scepter: the boss's scepter, later the hero's, held on a child object with a trigger collider that
// follows the holder's swing. Inside the holder's swing it hurts a live character of the other
// side, and a swing into the force-field beam starts the final camera path. While a boss holds it
// its item form is off; Release drops it into the world as an item.
// Reads from the scene: SwingEffect; the trigger collider, mesh renderer, ConsumableItem and
// rigid body on its object.
// Offers: Show, Hide, the swing's start and end steps, Release, and the cool-down the strike sets.
#pragma once

#include "platform/core/TypeInfo.h"

class BaseCharacter;
class ConsumableItem;
namespace platform {
class Collider;
class MeshRenderer;
class ParticleEffect;
}  // namespace platform

class Scepter final : public platform::Component {
public:
    platform::Ref<::BaseCharacter> Holder;
    platform::Ref<platform::Collider> collider;
    float CoolDown = 0;  // a wind-up or strike waits for exactly 0
    platform::Ref<platform::ParticleEffect> SwingEffect;
    platform::Ref<::ConsumableItem> ConsumableItem;

    void Show();
    void Hide();
    void StartSwing();
    void EndSwing();
    void StopSwingEffect();
    void ReturnToFullSpeed();
    void StartFinalPath();
    void Release();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerEnter(platform::Collider& other) override;

    static void Describe(platform::TypeInfo<Scepter>& t);

private:
    platform::Ref<platform::MeshRenderer> meshRenderer;
};
