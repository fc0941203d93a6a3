/*
 * OnCreate gathers the worms and the pod's own parts, and shortly after the start the worms are
 * parked. StartBreak then tilts the pod and sets breaking, which makes OnUpdate spin it, and
 * schedules the particles and FinishBreak. FinishBreak ends the spin, turns off the pod's
 * obstacle, collider and mesh, and brings some of the worms out around it. The pod object itself
 * stays active, so the hisses scheduled at the end can still play.
 */
#include "characters/creatures/VovedeEggPod.h"

#include "characters/creatures/VovedeHatchling.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameUtils.h"
#include "platform/core/Services.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"

namespace {
constexpr float kParkDelay = 0.25f;
constexpr float kTilt = 5;
constexpr float kSpinSpeed = 1000;  // degrees per second
// The particles start a quarter second before the pod breaks at 2 s, so they are already playing
// when its mesh disappears.
constexpr float kParticlesDelay = 1.75f;
constexpr float kBreakDelay = 2;
constexpr float kScatter = 0.5f;
constexpr float kHissMin = 0.1f, kHissMax = 1.5f;
const platform::Vec3 kRight{1, 0, 0}, kUp{0, 1, 0}, kForward{0, 0, 1};
}  // namespace

void VovedeEggPod::Describe(platform::TypeInfo<VovedeEggPod>& t) {
    t.Summary("A pod holding a clutch of small worms parked out of sight.");
    t.Method("StartBreak", &VovedeEggPod::StartBreak);
    t.Method("DisableHatchlings", &VovedeEggPod::DisableHatchlings);
    t.Method("FinishBreak", &VovedeEggPod::FinishBreak);
    t.Method("PlayParticles", &VovedeEggPod::PlayParticles);
    t.Method("Hiss", &VovedeEggPod::Hiss);
}

void VovedeEggPod::OnCreate() {
    for (VovedeHatchling* worm : GetObject().GetComponentsInChildren<VovedeHatchling>())
        Hatchlings.push_back(worm);
    navMeshObstacle = GetComponent<platform::NavObstacle>();
    boxCollider = GetComponent<platform::BoxCollider>();
    meshRenderer = GetComponent<platform::MeshRenderer>();
    particles = GetObject().GetComponentInChildren<platform::ParticleEffect>();
}

void VovedeEggPod::OnStart() {
    Schedule(&VovedeEggPod::DisableHatchlings, kParkDelay);
}

void VovedeEggPod::DisableHatchlings() {
    for (auto& worm : Hatchlings)
        if (worm) worm->Disable();
}

void VovedeEggPod::StartBreak() {
    // A call during the break is ignored; it would tilt the pod further and schedule a second
    // FinishBreak.
    if (breaking) return;
    breaking = true;
    platform::Transform& t = GetTransform();
    // The tilt is made once, before the spin: turning a pod that leans by 5 degrees about the
    // upright axis makes it wobble. Its position stays the same, as it turns about its own centre.
    t.RotateAround(t.Position(), kRight, kTilt);
    Schedule(&VovedeEggPod::FinishBreak, kBreakDelay);
    Schedule(&VovedeEggPod::PlayParticles, kParticlesDelay);
    GameUtils::TriggerEvent(GameEvents::WormsSmallWormHatch);
}

void VovedeEggPod::OnUpdate() {
    if (!breaking) return;
    platform::Transform& t = GetTransform();
    // Scaling by the frame time keeps the speed the same at every frame rate: 2 s at 1000 degrees
    // per second make about five and a half turns.
    t.RotateAround(t.Position(), kUp, platform::Time::DeltaTime() * kSpinSpeed);
}

void VovedeEggPod::PlayParticles() {
    if (platform::ParticleEffect* p = particles.Get()) p->Play();
}

// Worms 0 and 1 always come out; each further one only while every draw so far allows it.
void VovedeEggPod::FinishBreak() {
    if (platform::NavObstacle* o = navMeshObstacle.Get()) o->SetEnabled(false);
    if (platform::BoxCollider* c = boxCollider.Get()) c->SetEnabled(false);
    if (platform::MeshRenderer* r = meshRenderer.Get()) r->SetEnabled(false);
    breaking = false;
    int n = static_cast<int>(Hatchlings.size());
    platform::Vec3 centre = GetTransform().Position();
    for (int i = 0; i < n; ++i) {
        // The draw is repeated for each worm, and its upper bound is left out. With 6 worms r is 1
        // to 4: worm 2 passes on three of the four values, worm 3 on two, worm 4 on one and worm 5
        // on none. The first failure ends the loop, so later worms also depend on the earlier
        // draws.
        int r = platform::Random::Range(1, n - 1);
        if (i > r) break;
        VovedeHatchling* worm = Hatchlings[i].Get();
        if (!worm) continue;
        // The worms come out in a square one unit wide, at the pod's height: a pod at (3, 0, 8)
        // puts them between 2.5 and 3.5 in x and between 7.5 and 8.5 in z.
        platform::Vec3 at = centre + kRight * platform::Random::Range(-kScatter, kScatter) +
                            kForward * platform::Random::Range(-kScatter, kScatter);
        worm->Enable(at);
        // Each released worm gets a hiss of its own after a random delay, so the clutch does not
        // hiss all at once.
        Schedule(&VovedeEggPod::Hiss, platform::Random::Range(kHissMin, kHissMax));
    }
}

void VovedeEggPod::Hiss() {
    GameUtils::TriggerEvent(GameEvents::WormsSmallWormHiss);
}
