// Patroclaus: the auditorium's sword boss, beside his BaseCharacter. He sweeps 20 units for a target
// from his start, stands off 2.5 units from it and swings from within minSwordSwingDistance. Ten
// seconds after each find he turns invisible (only his shadow is drawn, nobody can target him) and
// wanders between the stage lights' spots for 30 s, or until a falling stage light reveals him.
// Reads from the scene: minSwordSwingDistance; his renderers; the stage lights; the character.
// Offers: GoVisible for the stage lights, IsInvisible, SetCombatStance, FindVovo, his named steps.
#pragma once

#include <vector>

#include "characters/enemies/DaredevBrain.h"
#include "platform/core/TypeInfo.h"

namespace platform {
class MeshRenderer;
class SkinnedMeshRenderer;
}  // namespace platform

class Patroclaus final : public platform::Component {
public:
    std::vector<platform::Ref<platform::SkinnedMeshRenderer>> SkinnedMeshRenderers;
    std::vector<platform::Ref<platform::MeshRenderer>> MeshRenderers;
    bool IsInvisible = false;
    float minSwordSwingDistance = 3;

    ::BaseCharacter* BaseCharacter() const { return brain.Character(); }

    void SphereCheck();
    void GoInvisible();
    void GoVisible();
    void RandomDestination();
    void SetCombatStance();
    void FindVovo(const platform::Vec3& offset);
    const std::vector<platform::Vec3>& RandomWalkPositions() const { return randomWalkPositions; }

    void OnStart() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<Patroclaus>& t);

private:
    void SetShadowMode(bool drawn);

    DaredevBrain brain{20};
    std::vector<platform::Vec3> randomWalkPositions;
};
