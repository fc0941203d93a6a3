// VovedeEggPod: a pod holding a clutch of small worms parked out of sight. When the hero first
// walks into its trigger it tilts, spins for 2 s and breaks, and worms 0, 1 and a random run more
// drop out around it and hunt.
// Reads from the scene: the active VovedeHatchlings in its tree, its navigation obstacle, box
// collider and mesh renderer, and the first particle effect in its tree.
// Offers: StartBreak (its trigger), and its named steps.
#pragma once

#include <vector>

#include "platform/core/TypeInfo.h"

class VovedeHatchling;
namespace platform {
class BoxCollider;
class MeshRenderer;
class NavObstacle;
class ParticleEffect;
}  // namespace platform

class VovedeEggPod final : public platform::Component {
public:
    std::vector<platform::Ref<VovedeHatchling>> Hatchlings;
    bool breaking = false;
    platform::Ref<platform::NavObstacle> navMeshObstacle;
    platform::Ref<platform::BoxCollider> boxCollider;
    platform::Ref<platform::MeshRenderer> meshRenderer;
    platform::Ref<platform::ParticleEffect> particles;

    void StartBreak();
    void DisableHatchlings();
    void FinishBreak();
    void PlayParticles();
    void Hiss();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<VovedeEggPod>& t);
};
