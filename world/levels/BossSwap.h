// BossSwap: the steps the school levels share when a student turns into his boss and back: the
// boss parked far off the mesh until his change, agents switched, and the student's body shown again
// at the boss's pose.
#pragma once

#include "characters/base/BaseCharacter.h"
#include "platform/navigation/NavAgent.h"
#include "platform/render/MeshRenderer.h"
#include "world/levels/LevelScriptHelpers.h"

namespace boss_swap {

inline constexpr float kParkDistance = 10000;

inline void SetAgentEnabled(platform::Component* c, bool enabled) {
    if (!c) return;
    if (platform::NavAgent* agent = level_script::AgentOf(*c)) agent->SetEnabled(enabled);
}

// Off the mesh, far to the world's right, until his change moves him to the student.
inline void Park(platform::Component* boss) {
    if (!boss) return;
    // The scene record's restore ran first; its pending agent switch-on would wake him off the mesh.
    if (BaseCharacter* c = level_script::CharacterOf(boss)) c->Cancel(&BaseCharacter::EnableNavMesh);
    SetAgentEnabled(boss, false);
    platform::Transform& t = boss->GetTransform();
    t.SetPosition(t.Position() + platform::Vec3(1, 0, 0) * kParkDistance);
}

template <class Student>
bool BodyHidden(Student* student) {
    if (!student) return false;
    platform::SkinnedMeshRenderer* body = student->Renderer.Get();
    return !body || !body->Enabled();
}

// The student's body back at the boss's pose; his character stays dead.
template <class Student>
void ShowStudentAt(Student* student, platform::Component* boss) {
    if (!student || !boss) return;
    platform::Transform& t = student->GetTransform();
    t.SetPosition(boss->GetTransform().Position());
    t.SetRotation(boss->GetTransform().Rotation());
    if (platform::SkinnedMeshRenderer* body = student->Renderer.Get()) body->SetEnabled(true);
}

}  // namespace boss_swap
