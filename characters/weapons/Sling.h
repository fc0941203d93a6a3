// Sling: the Daredev surveyor's sling. It spins all the time while its holder lives (three times faster
// during a shot) and half a second into a shot it launches a copy of its stone at the holder's target.
// Reads from the scene: its mesh renderer; the first Projectile on its object or below (the stone).
// Offers: Show, Hide, StartSlingShot, EndSlingShot, LaunchProjectile, CoolDown.
#pragma once

#include "platform/core/TypeInfo.h"

class BaseCharacter;
class Projectile;
namespace platform {
class MeshRenderer;
}

class Sling final : public platform::Component {
public:
    platform::Ref<BaseCharacter> Holder;
    float CoolDown = 0;  // a wind-up or strike waits for exactly 0

    void Show();
    void Hide();
    void StartSlingShot();
    void EndSlingShot();
    void LaunchProjectile();
    float SpinSpeedFactor() const { return rotateSpeedBoost; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<Sling>& t);

private:
    platform::Ref<platform::MeshRenderer> meshRenderer;
    float rotateSpeedBoost = 1;
    platform::Ref<Projectile> projectile;
};
