// StageLight: an auditorium spotlight that the zone 2 script drops from its rig. It falls by
// physics, goes out and bursts when it lands, and a light that lands on the invisible Patroclaus
// reveals him and costs him 10 health, once.
// Reads from the scene: the first active light in its tree, its rigid body (kinematic while it
// hangs), its collider.
// Offers: Release(effect), SetLayer (a named call).
#pragma once

#include "platform/core/TypeInfo.h"

namespace platform {
class Light;
class ParticleEffect;
class Rigidbody;
}  // namespace platform

class StageLight final : public platform::Component {
public:
    platform::Ref<platform::Light> Spotlight;
    platform::Ref<platform::Rigidbody> body;
    bool released = false;
    platform::Ref<platform::ParticleEffect> explosion;

    void Release(platform::ParticleEffect* effect);
    void SetLayer();

    void OnCreate() override;
    void OnStart() override;
    void OnCollision(const platform::Collision& collision) override;

    static void Describe(platform::TypeInfo<StageLight>& t);

private:
    void GoOut();

    bool wentOut = false;
};
