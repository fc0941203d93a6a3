/*
 * Links colliders to the physics world and holds the geometry that the concrete shapes share.
 * Enabling registers a collider, disabling removes it, and setters rebuild it through
 * ShapeChanged, which does nothing while slot_ is negative. World bounds and navigation triangles
 * are computed on demand from the object's current matrix, so they don't depend on registration.
 */
#include "platform/physics/Collider.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

Object& Collision::OtherObject() const {
    return Other->GetObject();
}
Object& RaycastHit::Object() const {
    return Collider->GetObject();
}

void Collider::OnEnable() {
    if (auto* pw = GetWorld().GetModule<PhysicsWorld>()) pw->Add(*this);
}

void Collider::OnDisable() {
    if (slot_ < 0) return;
    if (auto* pw = GetWorld().GetModule<PhysicsWorld>()) pw->Remove(*this);
}

void Collider::ShapeChanged() {
    // Fields may be set before the collider is enabled; MakeShape reads them when a shape is
    // needed.
    if (slot_ < 0) return;
    if (auto* pw = GetWorld().GetModule<PhysicsWorld>()) pw->Rebuild(*this);
}

void Collider::SetCenter(const Vec3& c) {
    center_ = c;
    ShapeChanged();
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::MarkMoving() {
    // Only the first call costs a rebuild, so calling this repeatedly is cheap.
    if (moving_) return;
    moving_ = true;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
    return GetObject().GetComponent<Rigidbody>();
}

Mat4 Collider::ShapeToWorld() const {
    // The offset is applied first, in local space, so the object's rotation and scale act on
    // Center too.
    return GetTransform().LocalToWorld() * glm::translate(Mat4(1), center_);
}

Bounds Collider::Bounds() const {
    Vec3 lo, hi;
    LocalBounds(lo, hi);
    const Mat4& m = GetTransform().LocalToWorld();
    Vec3 mn(INFINITY), mx(-INFINITY);
    // Bits of i choose low or high on each axis, giving all eight corners. A unit cube turned 45
    // degrees about Y comes out about 1.414 wide in x and z; round shapes get a looser box, as
    // their local box is what turns.
    for (int i = 0; i < 8; ++i) {
        Vec3 p((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        Vec3 w(m * Vec4(p, 1));
        mn = glm::min(mn, w);
        mx = glm::max(mx, w);
    }
    return {(mn + mx) * 0.5f, mx - mn};
}

void Collider::AppendConvex(const Mat4& toWorld, const std::vector<Vec3>& points,
                            const std::vector<int>& faces, std::vector<float>& verts,
                            std::vector<int>& tris) {
    // Indices are offset by the vertices already present, so several colliders can share one pair
    // of lists.
    int base = static_cast<int>(verts.size() / 3);
    Vec3 middle(0);
    std::vector<Vec3> world;
    world.reserve(points.size());
    for (const Vec3& p : points) {
        world.emplace_back(toWorld * Vec4(p, 1));
        middle += world.back();
    }
    // The average of the corners lies inside a convex solid, which is what makes the outward test
    // below valid.
    middle /= static_cast<float>(points.size());
    for (const Vec3& w : world)
        verts.insert(verts.end(), {w.x, w.y, w.z});
    for (size_t i = 0; i + 2 < faces.size(); i += 3) {
        int a = faces[i], b = faces[i + 1], c = faces[i + 2];
        Vec3 n = glm::cross(world[b] - world[a], world[c] - world[a]);
        // For a unit box at the origin, face 0, 1, 3 has normal +z but lies at z = -0.5; the
        // product is -0.5, so it becomes 0, 3, 1.
        if (glm::dot(n, (world[a] + world[b] + world[c]) / 3.0f - middle) < 0) std::swap(b, c);
        tris.insert(tris.end(), {base + a, base + b, base + c});
    }
}

void Collider::AppendPrism(const Mat4& toWorld, int axis, float radius, float halfLength,
                           std::vector<float>& verts, std::vector<int>& tris) {
    constexpr int kSides = 8;
    // Pushes the corners out to about 1.082 times the radius, so the flat sides touch the circle
    // instead of cutting into it.
    const float reach = radius / std::cos(glm::pi<float>() / kSides);
    std::vector<Vec3> pts;
    for (int end = 0; end < 2; ++end)
        for (int i = 0; i < kSides; ++i) {
            float a = 2 * glm::pi<float>() * (static_cast<float>(i) + 0.5f) / kSides;
            Vec3 p;
            p[axis] = end ? halfLength : -halfLength;
            p[(axis + 1) % 3] = reach * std::cos(a);
            p[(axis + 2) % 3] = reach * std::sin(a);
            pts.push_back(p);
        }
    std::vector<int> faces;
    // Each end is a fan from its first corner: six triangles per end, plus two for each of the
    // eight sides, 28 in all.
    for (int i = 1; i + 1 < kSides; ++i) {
        faces.insert(faces.end(), {0, i, i + 1});
        faces.insert(faces.end(), {kSides, kSides + i, kSides + i + 1});
    }
    for (int i = 0; i < kSides; ++i) {
        int j = (i + 1) % kSides;
        faces.insert(faces.end(), {i, j, kSides + j});
        faces.insert(faces.end(), {i, kSides + j, kSides + i});
    }
    AppendConvex(toWorld, pts, faces, verts, tris);
}

}  // namespace platform
