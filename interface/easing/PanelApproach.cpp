/*
 * Turns the distance to the target and the chosen law into one frame's displacement. Next computes
 * the new local position and changes nothing; Step applies it to a transform.
 */
#include "interface/easing/PanelApproach.h"

#include "platform/core/Object.h"

using platform::Vec3;

Vec3 PanelApproach::Next(const Vec3& localPosition, float dt) const {
    Vec3 diff = targetPosition - localPosition;
    float gap = glm::length(diff);
    // Returning here also keeps gap above zero for the division in the hiding step.
    if (gap <= SnapDistance()) return targetPosition;
    Vec3 step;
    switch (law) {
        case Law::OkPrompt:
        case Law::InventoryManager:
            if (isShowing) {
                step = diff * dt * 10.0f;
            } else {
                // Slow to leave the shown place, faster the farther it has come.
                float s = glm::length(localPosition - enabledPosition);
                step = diff / gap * (s + 0.5f) * dt * 10.0f;
            }
            break;
        case Law::Notebook:
            step = diff / 1.1f * dt * 5.0f;
            break;
        case Law::QuickSlot:
            step = diff * dt * 10.0f;
            break;
    }
    float len = glm::length(step);
    // A long frame would overshoot: with dt 0.2 the showing step is twice the gap, so it is cut
    // back to the gap.
    if (len > gap) step *= gap / len;
    return localPosition + step;
}

void PanelApproach::Step(platform::Transform& transform, float dt) const {
    Vec3 now = transform.LocalPosition();
    Vec3 next = Next(now, dt);
    if (next != now) transform.SetLocalPosition(next);
}
