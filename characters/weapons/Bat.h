// Bat: a bat held by a character (the gym coach) on a child object with a trigger collider that
// follows the holder's swing. Inside the holder's swing it hurts a live character of the other side.
// Reads from the scene: SwingEffect; the trigger collider and mesh renderer on its object.
// Offers: Show, Hide, the swing's start and end steps, and the cool-down the strike sets.
#pragma once

#include "platform/core/TypeInfo.h"

class BaseCharacter;
namespace platform {
class Collider;
class MeshRenderer;
class ParticleEffect;
}  // namespace platform

class Bat final : public platform::Component {
public:
    platform::Ref<::BaseCharacter> Holder;
    platform::Ref<platform::Collider> collider;
    float CoolDown = 0;  // a wind-up or strike waits for exactly 0
    platform::Ref<platform::ParticleEffect> SwingEffect;

    void Show();
    void Hide();
    void StartSwing();
    void EndSwing();
    void StopSwingEffect();
    void ReturnToFullSpeed();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerEnter(platform::Collider& other) override;

    static void Describe(platform::TypeInfo<Bat>& t);

private:
    platform::Ref<platform::MeshRenderer> meshRenderer;
};
