/*
 * Moves the beam by frame time: the texture offset slides down on each update, and the climb
 * begins once the lift flag is set, which nothing here clears.
 */
#include "world/lights/ForceFieldBeam.h"

#include "platform/core/Services.h"
#include "platform/render/MeshRenderer.h"

namespace {
constexpr float kScrollRate = 1.0f / 4;
constexpr float kLiftSpeed = 50;
constexpr float kLiftTop = 10000;
}  // namespace

void ForceFieldBeam::Describe(platform::TypeInfo<ForceFieldBeam>& t) {
    t.Summary("A beam of the force field that closes the way to the final fight.");
    t.Method("Lift", &ForceFieldBeam::Lift);
}

void ForceFieldBeam::OnCreate() {
    meshRenderer = GetComponent<platform::MeshRenderer>();
}

void ForceFieldBeam::OnUpdate() {
    float dt = platform::Time::DeltaTime();
    if (platform::MeshRenderer* r = meshRenderer.Get())
        r->SetTextureOffset(r->TextureOffset() + platform::Vec2(0, -dt * kScrollRate));
    platform::Transform& t = GetTransform();
    // The height is tested before the step, so the last step may end slightly above kLiftTop.
    if (lift && t.Position().y < kLiftTop)
        t.SetPosition(t.Position() + platform::Vec3(0, kLiftSpeed * dt, 0));
}
