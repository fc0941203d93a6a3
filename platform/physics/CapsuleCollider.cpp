/*
 * Turns radius, total height and axis into a Bullet capsule, local bounds and a navigation prism.
 * All three start from Scaled: the Bullet shape passes the world scale, the other two pass 1
 * because the object's matrix scales their results later.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

namespace platform {

void CapsuleCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    height_ = h;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(platform::Axis axis) {
    direction_ = axis;
    ShapeChanged();
}

void CapsuleCollider::Scaled(const Vec3& scale, float& radius, float& halfLine) const {
    int axis = static_cast<int>(direction_);
    // The larger of the two cross-axis scales wins, since a capsule's section must stay round.
    float across = std::max(std::abs(scale[(axis + 1) % 3]), std::abs(scale[(axis + 2) % 3]));
    radius = std::max(std::abs(radius_) * across, 1e-3f);
    float half = std::abs(height_) * std::abs(scale[axis]) * 0.5f;
    // Radius 0.5 and height 2 at scale 1 leave 1 - 0.5 = 0.5. A height below the diameter gives 0,
    // a sphere.
    halfLine = std::max(half - radius, 0.0f);
}

btCollisionShape* CapsuleCollider::MakeShape(const Vec3& scale) const {
    float radius, halfLine;
    Scaled(scale, radius, halfLine);
    switch (direction_) {
        case platform::Axis::X:
            return new btCapsuleShapeX(radius, 2 * halfLine);
        case platform::Axis::Z:
            return new btCapsuleShapeZ(radius, 2 * halfLine);
        case platform::Axis::Y:
            break;
    }
    // Bullet's height excludes the caps, hence twice halfLine.
    return new btCapsuleShape(radius, 2 * halfLine);
}

void CapsuleCollider::LocalBounds(Vec3& min, Vec3& max) const {
    float radius, halfLine;
    Scaled(Vec3(1), radius, halfLine);
    Vec3 half(radius);
    half[static_cast<int>(direction_)] = halfLine + radius;
    min = center_ - half;
    max = center_ + half;
}

void CapsuleCollider::AppendTriangles(std::vector<float>& verts, std::vector<int>& tris) const {
    float radius, halfLine;
    Scaled(Vec3(1), radius, halfLine);
    AppendPrism(ShapeToWorld(), static_cast<int>(direction_), radius, halfLine + radius, verts, tris);
}

}  // namespace platform
