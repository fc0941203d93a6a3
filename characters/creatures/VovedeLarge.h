// VovedeLarge: the large Vovede worm, no character itself, carrying Daredev riders on its back. It
// grunts now and then; a cherry bomb's blast kills it: it tips over, sinks and slides away, and its
// live riders jump down to the floor under its skull.
// Reads from the scene: rotateSpeed; the first DaredevScout and DaredevSurveyor in its tree; a
// descendant named with "skull"; its colliders.
// Offers: Die (the bomb's blast), and its named steps.
#pragma once

#include "platform/core/TypeInfo.h"

class DaredevScout;
class DaredevSurveyor;

class VovedeLarge final : public platform::Component {
public:
    bool dying = false;
    float fallBoost = 1;
    platform::Vec3 translateVec{0};
    bool rotate = false;
    float rotateSpeed = 200;  // degrees per second
    platform::Ref<::DaredevScout> DaredevScout;
    platform::Ref<::DaredevSurveyor> DaredevSurveyor;
    platform::Ref<platform::Object> Skull;

    void Die();
    void Grunt();
    void DisableRotate();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<VovedeLarge>& t);

private:
    void DropRiders();
    void SwitchOffColliders();

    float dyingFrom = 0;  // its height when it died
    bool sunk = false;
};
