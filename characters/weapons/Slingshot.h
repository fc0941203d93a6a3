// PLACEHOLDER: the band, the loaded shot and the shot itself are not built yet; the draw and the shot are
// only recorded. Slingshot: the hero's ranged weapon. The character component hides its body at start, loads
// it while drawn and shoots it at the end of the draw.
#pragma once

#include "platform/core/Services.h"
#include "platform/core/TypeInfo.h"
#include "platform/render/MeshRenderer.h"

class BaseCharacter;
class RangedAmmo;

class Slingshot final : public platform::Component {
public:
    float CoolDown = 0;  // a wind-up or strike waits for exactly 0
    bool LooseBand = true;
    platform::Ref<platform::Object> ShootingTransform;
    platform::Ref<platform::MeshRenderer> BodyMeshRenderer;

    int ReadyProjectileCalls = 0;
    int ShotCount = 0;
    platform::Vec3 LastShotDirection{0};
    float LastShotForce = 0;

    void Hide() {
        if (BodyMeshRenderer) BodyMeshRenderer->SetEnabled(false);
    }
    void ReadyProjectile1(BaseCharacter*, RangedAmmo*) { ++ReadyProjectileCalls; }
    void ShootProjectile1(const platform::Vec3& direction, float force) {
        ++ShotCount;
        LastShotDirection = direction;
        LastShotForce = force;
    }

    void OnUpdate() override {
        CoolDown -= platform::Time::DeltaTime();
        if (CoolDown < 0) CoolDown = 0;
    }

    static void Describe(platform::TypeInfo<Slingshot>& t) {
        t.Field("ShootingTransform", &Slingshot::ShootingTransform);
        t.Field("BodyMeshRenderer", &Slingshot::BodyMeshRenderer);
    }
};
