/*
 * Reverses only when past the bound and still heading outward, so an overshoot to 9.2 is walked
 * back without flipping again.
 */
#include "world/props/CharacterMovement.h"

#include "platform/core/Services.h"

namespace {
constexpr float kBound = 9;
}  // namespace

void CharacterMovement::OnUpdate() {
    platform::Transform& t = GetTransform();
    float x = t.Position().x;
    if (m_v3Dir.x > 0 && x > kBound)
        m_v3Dir = {-1, 0, 0};
    else if (m_v3Dir.x < 0 && x < -kBound)
        m_v3Dir = {1, 0, 0};
    t.Translate(m_v3Dir * platform::Time::DeltaTime() * Speed, platform::Space::World);
}
