// Spear: a spear held by a character (the operator, two bosses) on a child object with a trigger
// collider that follows the holder's thrust. Inside the holder's thrust it hurts a live character
// of the other side and briefly freezes the holder's animation on the hit.
// Reads from the scene: Damage; the trigger collider and mesh renderer on its object.
// Offers: Show, Hide, the thrust's start step, and the cool-down the strike sets.
#pragma once

#include "platform/core/TypeInfo.h"

class BaseCharacter;
namespace platform {
class Collider;
class MeshRenderer;
}  // namespace platform

class Spear final : public platform::Component {
public:
    platform::Ref<::BaseCharacter> Holder;
    platform::Ref<platform::Collider> collider;
    float CoolDown = 0;  // a wind-up or strike waits for exactly 0
    int Damage = 10;

    void Show();
    void Hide();
    void StartThrust();
    void ReturnToFullSpeed();
    void TriggerEvent();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerEnter(platform::Collider& other) override;

    static void Describe(platform::TypeInfo<Spear>& t);

private:
    platform::Ref<platform::MeshRenderer> meshRenderer;
};
