// Physics: the queries and switches of the physics world bound to the current World.
//
// Order of all-hits results (RaycastAll, SphereCastAll, OverlapSphere): one entry per collider,
// sorted by distance along the cast (compared to the millimetre), nearest first; colliders that
// already overlap the sphere where it starts come first with distance 0 (their point is a contact
// point on the collider); ties are broken by collider creation order (Component::Sequence(), lowest
// first). A length of 0 returns exactly the colliders that touch the sphere at its start. Two
// colliders on one object give two hits. Callers may take the first or last matching hit without
// sorting.
//
// A ray that starts inside a collider does not report it; a sphere does (distance 0).
// Trigger colliders are hit unless QueryTriggers::Ignore is given. Disabled colliders and colliders
// of inactive objects are never hit. An unlimited length reaches every collider in the world.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Math.h"

namespace platform {

class Collider;
class Object;

enum class QueryTriggers { Collide, Ignore };

struct RaycastHit {
    platform::Collider* Collider = nullptr;
    Vec3 Point{0};
    Vec3 Normal{0};
    float Distance = 0;
    platform::Object& Object() const;
};

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit (the first of RaycastAll).
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, uint32_t layerMask = Layers::kAll,
                        QueryTriggers triggers = QueryTriggers::Collide);
    static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                              float maxDistance = kInfinity,
                                              uint32_t layerMask = Layers::kAll,
                                              QueryTriggers triggers = QueryTriggers::Collide);
    static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, uint32_t layerMask = Layers::kAll,
                           QueryTriggers triggers = QueryTriggers::Collide);
    static std::vector<RaycastHit> SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                                 float maxDistance = kInfinity,
                                                 uint32_t layerMask = Layers::kAll,
                                                 QueryTriggers triggers = QueryTriggers::Collide);
    // The colliders that touch the sphere, in the order above.
    static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius,
                                                uint32_t layerMask = Layers::kAll,
                                                QueryTriggers triggers = QueryTriggers::Collide);
    // The forms for code that queries every frame: the hits go into the caller's list (cleared
    // first), which keeps its room, so a steady frame allocates nothing.
    static void RaycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& hits,
                           float maxDistance = kInfinity, uint32_t layerMask = Layers::kAll,
                           QueryTriggers triggers = QueryTriggers::Collide);
    static void SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                              std::vector<RaycastHit>& hits, float maxDistance = kInfinity,
                              uint32_t layerMask = Layers::kAll,
                              QueryTriggers triggers = QueryTriggers::Collide);
    // SphereCastAll's hits for a short cast (a few centimetres, such as a refresh of what lies
    // around someone), found from the bounding boxes and each collider's own shape instead of the
    // library's contact tests; a finite length only.
    static void ShortSphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                   std::vector<RaycastHit>& hits, float maxDistance,
                                   uint32_t layerMask = Layers::kAll,
                                   QueryTriggers triggers = QueryTriggers::Collide);
    static void OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& colliders,
                              uint32_t layerMask = Layers::kAll,
                              QueryTriggers triggers = QueryTriggers::Collide);
    // Neither collisions nor trigger calls between the two, until asked again with false.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static Vec3 Gravity();
};

}  // namespace platform
