// BoxCollider: a box of Size around Center, in its object's frame.
// Reads from the scene: Center, Size, IsTrigger.
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider final : public Collider {
public:
    Vec3 Size() const { return size_; }
    void SetSize(const Vec3& s);

    void AppendTriangles(std::vector<float>& verts, std::vector<int>& tris) const override;

    static void Describe(TypeInfo<BoxCollider>& t) {
        t.Summary("A box of Size around Center, in its object's frame.");
        DescribeBase(t);
        t.Field("Size", &BoxCollider::size_);
    }

protected:
    btCollisionShape* MakeShape(const Vec3& scale) const override;
    void LocalBounds(Vec3& min, Vec3& max) const override;

private:
    Vec3 size_{1};
};

}  // namespace platform
