/*
 * Registers an obstacle with the world's NavigationWorld while it is enabled and marks it dirty
 * when its shape changes; the hole is cut in the next navigation pass, not in the setter.
 */
#include "platform/navigation/NavObstacle.h"

#include "platform/core/World.h"
#include "platform/navigation/NavigationWorld.h"

namespace platform {

void NavObstacle::OnEnable() {
    if (auto* m = GetWorld().GetModule<NavigationWorld>()) m->AddObstacle(*this);
}

void NavObstacle::OnDisable() {
    if (auto* m = GetWorld().GetModule<NavigationWorld>()) m->RemoveObstacle(*this);
}

// Several changes in one frame cost a single new cut.
void NavObstacle::Changed() {
    dirty_ = true;
}

void NavObstacle::SetShape(ObstacleShape s) {
    shape_ = s;
    Changed();
}

void NavObstacle::SetCenter(const Vec3& c) {
    center_ = c;
    Changed();
}

void NavObstacle::SetSize(const Vec3& s) {
    size_ = s;
    Changed();
}

void NavObstacle::SetRadius(float r) {
    radius_ = r;
    Changed();
}

void NavObstacle::SetHeight(float h) {
    height_ = h;
    Changed();
}

}  // namespace platform
