/*
 * Each query is handed to the PhysicsWorld module of the current World, which is looked up anew on
 * every call, so nothing here holds on to a world between calls. With no world or no such module,
 * queries report no hits, IgnoreCollision does nothing and Gravity falls back to a constant. The
 * forms that take a vector replace its contents and let a caller reuse its storage, while the
 * others return a new one.
 */
#include "platform/physics/Physics.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

namespace {
// Null when there is no current world or it yields no module, so every caller tests the result
// before using it.
PhysicsWorld* P() {
    World* w = World::Current();
    return w ? w->GetModule<PhysicsWorld>() : nullptr;
}
}  // namespace

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggers triggers) {
    PhysicsWorld* p = P();
    // A ray is a sphere cast of radius 0. Without a physics world the call returns false and
    // leaves hit as the caller passed it.
    return p && p->SphereCast(origin, 0, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            uint32_t layerMask, QueryTriggers triggers) {
    PhysicsWorld* p = P();
    return p ? p->RaycastAll(origin, direction, maxDistance, layerMask, triggers) : std::vector<RaycastHit>{};
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                         float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
    PhysicsWorld* p = P();
    return p && p->SphereCast(origin, radius, direction, hit, maxDistance, layerMask, triggers);
}

void Physics::RaycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& hits,
                         float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
    // Cleared before the world is looked up, so a call without one gives an empty list, not the
    // previous results.
    hits.clear();
    if (PhysicsWorld* p = P()) p->RaycastAll(origin, direction, maxDistance, layerMask, triggers, hits);
}

void Physics::SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                            std::vector<RaycastHit>& hits, float maxDistance, uint32_t layerMask,
                            QueryTriggers triggers) {
    hits.clear();
    if (PhysicsWorld* p = P())
        p->SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers, hits);
}

void Physics::ShortSphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                 std::vector<RaycastHit>& hits, float maxDistance, uint32_t layerMask,
                                 QueryTriggers triggers) {
    hits.clear();
    if (PhysicsWorld* p = P())
        p->ShortSphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers, hits);
}

void Physics::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& colliders,
                            uint32_t layerMask, QueryTriggers triggers) {
    colliders.clear();
    PhysicsWorld* p = P();
    if (!p) return;
    // The overlap is a sphere cast of length 0; the short cast gives the full cast's colliders in
    // its order, from each collider's own shape instead of the library's contact tests.
    static thread_local std::vector<RaycastHit> hits;
    // A radius of 0 or less takes the full cast. The direction only has to be a valid unit vector,
    // since the length is 0.
    if (radius > 0)
        p->ShortSphereCastAll(center, radius, Vec3(0, 1, 0), 0, layerMask, triggers, hits);
    else
        p->SphereCastAll(center, radius, Vec3(0, 1, 0), 0, layerMask, triggers, hits);
    // One entry per hit, in the order of the hits.
    for (const RaycastHit& h : hits)
        colliders.push_back(h.Collider);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                               float maxDistance, uint32_t layerMask,
                                               QueryTriggers triggers) {
    PhysicsWorld* p = P();
    return p ? p->SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers)
             : std::vector<RaycastHit>{};
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                              QueryTriggers triggers) {
    std::vector<Collider*> out;
    // With the vector as third argument this picks the filling overload, so it does not call
    // itself.
    OverlapSphere(center, radius, out, layerMask, triggers);
    return out;
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    // Without a world the request is dropped, not kept for a later one.
    if (PhysicsWorld* p = P()) p->IgnoreCollision(a, b, ignore);
}

Vec3 Physics::Gravity() {
    PhysicsWorld* p = P();
    return p ? p->Gravity() : Vec3(0, -9.81f, 0);
}

}  // namespace platform
