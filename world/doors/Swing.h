// Swing: the easing that doors and the auditorium hatch share. Each frame the angle closes the gap
// to its target by 7 x frame time; within 0.05 degrees it lands on the target. A long frame never
// carries the step past the target.
#pragma once

#include <algorithm>
#include <cmath>

namespace Swing {

inline constexpr float kSnapDegrees = 0.05f;
inline constexpr float kRate = 7;

// The angle after one frame of dt seconds.
inline float Step(float current, float target, float dt) {
    float d = target - current;
    if (std::abs(d) <= kSnapDegrees) return target;
    float fraction = std::min(dt * kRate, 1.0f);
    return current + d * fraction;
}

}  // namespace Swing
