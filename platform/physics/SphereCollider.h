// SphereCollider: a sphere of Radius around Center; the largest axis of the object's scale applies.
// Reads from the scene: Center, Radius, IsTrigger.
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider final : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float r);

    platform::Bounds Bounds() const override;
    void AppendTriangles(std::vector<float>& verts, std::vector<int>& tris) const override;

    static void Describe(TypeInfo<SphereCollider>& t) {
        t.Summary("A sphere of Radius around Center.");
        DescribeBase(t);
        t.Field("Radius", &SphereCollider::radius_);
    }

protected:
    btCollisionShape* MakeShape(const Vec3& scale) const override;
    void LocalBounds(Vec3& min, Vec3& max) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace platform
