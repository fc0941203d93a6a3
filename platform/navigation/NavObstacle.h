// NavObstacle: a box or an upright cylinder that, while enabled and its object active, cuts a hole
// in the navigation mesh (widened by the agent radius), so paths go around it or fail. Disabling it
// or deactivating its object closes the hole again; moving its object moves the hole.
// Reads from the scene: Shape (Box or Cylinder), Center, Size (box), Radius and Height (cylinder).
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfo.h"

namespace platform {

class NavigationWorld;

enum class ObstacleShape { Box, Cylinder };
inline constexpr std::array<EnumEntry<ObstacleShape>, 2> EnumEntries(ObstacleShape) {
    return {{{ObstacleShape::Box, "Box"}, {ObstacleShape::Cylinder, "Cylinder"}}};
}

class NavObstacle final : public Component {
public:
    ObstacleShape Shape() const { return shape_; }
    void SetShape(ObstacleShape s);
    Vec3 Center() const { return center_; }
    void SetCenter(const Vec3& c);
    Vec3 Size() const { return size_; }
    void SetSize(const Vec3& s);
    float Radius() const { return radius_; }
    void SetRadius(float r);
    float Height() const { return height_; }
    void SetHeight(float h);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeInfo<NavObstacle>& t) {
        t.Summary(
            "A box or an upright cylinder that, while enabled and its object active, cuts a hole in the "
            "navigation mesh (widened by the agent radius), so paths go around it or fail.");
        t.Field("Shape", &NavObstacle::shape_);
        t.Field("Center", &NavObstacle::center_);
        t.Field("Size", &NavObstacle::size_);
        t.Field("Radius", &NavObstacle::radius_);
        t.Field("Height", &NavObstacle::height_);
    }

private:
    friend class NavigationWorld;
    void Changed();

    ObstacleShape shape_ = ObstacleShape::Box;
    Vec3 center_{0};
    Vec3 size_{1};
    float radius_ = 0.5f;
    float height_ = 2;

    uint32_t ref_ = 0;            // the tile cache's obstacle, 0 when none
    uint64_t placedVersion_ = 0;  // the object's WorldVersion when the hole was cut
    bool registered_ = false;
    bool dirty_ = false;          // the hole must be cut again
    bool refusedLogged_ = false;  // a hole too large to cut was reported
};

}  // namespace platform
