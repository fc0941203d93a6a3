// Javelin: the Daredev scout's thrown weapon. Half a second after the throw starts it leaves the hand
// and flies at the holder's target; during the throw it hurts the first character of the other side
// it strikes and sticks in it; 3.5 s after the launch it is back in the hand.
// Reads from the scene: its collider, rigid body and mesh renderer; its hand pose and parent.
// Offers: Show, Hide, StartThrow, LaunchJavelin, Return, CoolDown.
#pragma once

#include "platform/core/TypeInfo.h"

class BaseCharacter;
namespace platform {
class Collider;
class MeshRenderer;
class Rigidbody;
}  // namespace platform

class Javelin final : public platform::Component {
public:
    platform::Ref<BaseCharacter> Holder;
    platform::Ref<platform::Collider> collider;
    float CoolDown = 0;  // a wind-up or strike waits for exactly 0

    void Show();
    void Hide();
    void StartThrow();
    void LaunchJavelin();
    void Return();
    bool InHand() const { return !away; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnCollision(const platform::Collision& collision) override;

    static void Describe(platform::TypeInfo<Javelin>& t);

private:
    platform::Ref<platform::Rigidbody> Body;
    platform::Ref<platform::MeshRenderer> meshRenderer;
    platform::Vec3 startPosition{0};
    platform::Vec3 startRotation{0};
    platform::Ref<platform::Object> startParent;
    bool away = false;
};
