/*
 * Gives the box its Bullet shape, local bounds and world triangles, all from one full size. A new
 * size goes through ShapeChanged so that a registered shape is rebuilt.
 */
#include "platform/physics/BoxCollider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>

namespace platform {

void BoxCollider::SetSize(const Vec3& s) {
    size_ = s;
    ShapeChanged();
}

btCollisionShape* BoxCollider::MakeShape(const Vec3& scale) const {
    // Negative sizes or scales count by magnitude, and a flat side still gets a half extent of
    // 0.001.
    Vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, Vec3(1e-3f));
    auto* box = new btBoxShape(btVector3(half.x, half.y, half.z));
    // Bullet keeps the margin inside the box; thin boxes (floors) need a thinner one.
    box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
    return box;
}

void BoxCollider::LocalBounds(Vec3& min, Vec3& max) const {
    min = center_ - glm::abs(size_) * 0.5f;
    max = center_ + glm::abs(size_) * 0.5f;
}

void BoxCollider::AppendTriangles(std::vector<float>& verts, std::vector<int>& tris) const {
    std::vector<Vec3> pts;
    for (int i = 0; i < 8; ++i)
        pts.emplace_back(((i & 1) ? 0.5f : -0.5f) * size_.x, ((i & 2) ? 0.5f : -0.5f) * size_.y,
                         ((i & 4) ? 0.5f : -0.5f) * size_.z);
    // Corner bits 0, 1 and 2 pick +x, +y and +z. Winding is mixed here because AppendConvex turns
    // each triangle outward.
    static const std::vector<int> kFaces = {0, 1, 3, 0, 3, 2, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                                            2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 3, 7, 1, 7, 5};
    AppendConvex(ShapeToWorld(), pts, kFaces, verts, tris);
}

}  // namespace platform
