// Collider: the base of the box, sphere, capsule and mesh colliders. A collider takes part in
// queries and contacts while it is enabled and its object active. Without a Rigidbody on its object
// it is static, and still follows its object wherever code, an agent or a parent moves it.
// Reads from the scene: Center (local offset), IsTrigger. Offers: world bounds, its Rigidbody.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfo.h"

class btCollisionShape;

namespace platform {

class Rigidbody;
class PhysicsWorld;

// An axis-aligned box in world space.
struct Bounds {
    Vec3 Center{0};
    Vec3 Size{0};
    Vec3 Min() const { return Center - Size * 0.5f; }
    Vec3 Max() const { return Center + Size * 0.5f; }
    Vec3 Extents() const { return Size * 0.5f; }
};

// What OnCollision receives: the collider on the other object and where they touched.
struct Collision {
    platform::Collider* Other = nullptr;
    Vec3 Point{0};
    platform::Object& OtherObject() const;
};

class Collider : public Component {
public:
    Vec3 Center() const { return center_; }
    void SetCenter(const Vec3& c);
    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // World-space bounds of the shape at its object's current pose.
    virtual platform::Bounds Bounds() const;
    // The Rigidbody on this collider's object, if any.
    platform::Rigidbody* AttachedRigidbody() const;
    // Says that this collider moves about (a character's), so that it meets triggers that rest
    // before its first move. A collider also counts as moving once its object has moved.
    void MarkMoving();
    bool Moving() const { return moving_; }

    // World-space triangles of the shape (for the navigation mesh), appended to verts/tris.
    virtual void AppendTriangles(std::vector<float>& verts, std::vector<int>& tris) const = 0;

    void OnEnable() override;
    void OnDisable() override;

    template <class T>
    static void DescribeBase(TypeInfo<T>& t) {
        t.Field("Center", static_cast<Vec3 T::*>(&Collider::center_));
        t.Field("IsTrigger", static_cast<bool T::*>(&Collider::isTrigger_));
    }

protected:
    friend class PhysicsWorld;
    // A new Bullet shape for the given world scale; the caller owns it.
    virtual btCollisionShape* MakeShape(const Vec3& scale) const = 0;
    // Local-space bounds of the shape, before the object's transform.
    virtual void LocalBounds(Vec3& min, Vec3& max) const = 0;
    // The shape's fields changed: rebuild it in the physics world.
    void ShapeChanged();
    // Appends a convex solid given by local points and triangles (three indices each), moved by
    // toWorld, every triangle turned to face away from the solid's middle.
    static void AppendConvex(const Mat4& toWorld, const std::vector<Vec3>& points,
                             const std::vector<int>& faces, std::vector<float>& verts,
                             std::vector<int>& tris);
    // An eight-sided prism around a segment of the local axis, enclosing a round shape.
    static void AppendPrism(const Mat4& toWorld, int axis, float radius, float halfLength,
                            std::vector<float>& verts, std::vector<int>& tris);
    // The object's world matrix with the collider's Center applied.
    Mat4 ShapeToWorld() const;

    Vec3 center_{0};
    bool isTrigger_ = false;
    bool moving_ = false;
    int slot_ = -1;  // index in the physics world's table while registered
};

}  // namespace platform
