// CapsuleCollider: a capsule of Radius and total Height (caps included) around Center, its axis
// along Direction (X, Y or Z of its object).
// Reads from the scene: Center, Radius, Height, Direction, IsTrigger.
#pragma once

#include <array>

#include "platform/physics/Collider.h"

namespace platform {

enum class Axis { X, Y, Z };
inline constexpr std::array<EnumEntry<Axis>, 3> EnumEntries(Axis) {
    return {{{Axis::X, "X"}, {Axis::Y, "Y"}, {Axis::Z, "Z"}}};
}

class CapsuleCollider final : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float r);
    float Height() const { return height_; }
    void SetHeight(float h);
    platform::Axis Direction() const { return direction_; }
    void SetDirection(platform::Axis axis);

    void AppendTriangles(std::vector<float>& verts, std::vector<int>& tris) const override;

    static void Describe(TypeInfo<CapsuleCollider>& t) {
        t.Summary(
            "A capsule of Radius and total Height (caps included) around Center, its axis along Direction "
            "(X, Y or Z of its object).");
        DescribeBase(t);
        t.Field("Radius", &CapsuleCollider::radius_);
        t.Field("Height", &CapsuleCollider::height_);
        t.Field("Direction", &CapsuleCollider::direction_);
    }

protected:
    btCollisionShape* MakeShape(const Vec3& scale) const override;
    void LocalBounds(Vec3& min, Vec3& max) const override;

private:
    // Scaled radius and half the straight part for a world scale.
    void Scaled(const Vec3& scale, float& radius, float& halfLine) const;

    float radius_ = 0.5f;
    float height_ = 2;
    platform::Axis direction_ = platform::Axis::Y;
};

}  // namespace platform
