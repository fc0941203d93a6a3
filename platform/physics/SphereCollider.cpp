/*
 * Derives a sphere's physics shape, bounds and triangles from one centre and radius, using the
 * radius's absolute value throughout so a negative one still gives a valid sphere.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>

namespace platform {

namespace {
float MaxAbs(const Vec3& v) {
    return glm::max(glm::max(std::abs(v.x), std::abs(v.y)), std::abs(v.z));
}
}  // namespace

void SphereCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}

btCollisionShape* SphereCollider::MakeShape(const Vec3& scale) const {
    // The floor keeps a zero radius or scale from making a sphere of no size.
    return new btSphereShape(glm::max(std::abs(radius_) * MaxAbs(scale), 1e-3f));
}

void SphereCollider::LocalBounds(Vec3& min, Vec3& max) const {
    min = center_ - Vec3(std::abs(radius_));
    max = center_ + Vec3(std::abs(radius_));
}

Bounds SphereCollider::Bounds() const {
    const Transform& t = GetTransform();
    // Radius 0.5 under scale (1, -3, 2) gives r = 1.5.
    float r = std::abs(radius_) * MaxAbs(t.LossyScale());
    return {t.TransformPoint(center_), Vec3(2 * r)};
}

void SphereCollider::AppendTriangles(std::vector<float>& verts, std::vector<int>& tris) const {
    float r = std::abs(radius_);
    AppendPrism(ShapeToWorld(), 1, r, r, verts, tris);
}

}  // namespace platform
