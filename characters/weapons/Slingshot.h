// Slingshot: the hero's ranged weapon. While drawn its band holds a copy of the chosen ammunition and
// follows BandTarget; on release the shot leaves from ShootingTransform, the slingshot cools down by
// the kind (0.5 s for pencils and BBs, 0.3 s for the rest), raises the kind's event and counts the shot
// off the ammunition wheel; then the band eases back to rest.
// Reads from the scene: BandBone, BandTarget, BodyMeshRenderer, ShootingTransform.
// Offers: Show, Hide, IsShowing, ReadyProjectile1, ShootProjectile1, LoadedRangedAmmo, CoolDown.
#pragma once

#include "platform/core/TypeInfo.h"

class BaseCharacter;
class RangedAmmo;
namespace platform {
class MeshRenderer;
}

class Slingshot final : public platform::Component {
public:
    float CoolDown = 0;  // a draw or shot waits for exactly 0
    platform::Ref<platform::Object> BandBone;
    bool LooseBand = true;  // true: the band eases back to rest; false: it follows BandTarget
    platform::Ref<platform::Object> BandTarget;
    platform::Ref<platform::MeshRenderer> BodyMeshRenderer;
    platform::Ref<platform::Object> ShootingTransform;
    platform::Ref<RangedAmmo> LoadedRangedAmmo;

    void Show();
    void Hide();
    bool IsShowing() const;
    void ReadyProjectile1(BaseCharacter* shooter, RangedAmmo* ammunition);
    void ShootProjectile1(const platform::Vec3& direction, float force);

    void OnStart() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<Slingshot>& t);

private:
    platform::Vec3 bandBoneStartPosition{0};
};
