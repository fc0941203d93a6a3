// PhysicsWorld: the engine module that owns the Bullet world. Colliders join it while enabled and
// active; each physics pass it teleports colliders whose objects moved, steps the bodies, writes
// dynamic bodies back to their objects, then sends OnTriggerEnter/OnTriggerExit/OnCollision to every
// component on both objects of a pair that began or ended touching.
//
// Triggers: a pair counts while a trigger touches another collider (not one of its own object) and
// at least one of the two moves: it has a Rigidbody, its object has moved since it joined, or it
// was marked as moving (agents mark their characters' colliders). Two resting colliders, such as a
// trigger volume standing on the floor, never pair. A collider that is enabled, activated or
// teleported into a trigger gets an enter; disabling or deactivating either side forgets the pair
// without an exit, so the next overlap is a fresh enter.
// Collisions: a dynamic body touching any solid collider.
// No world bounds: the broadphase grows as needed, so objects parked far away are fine.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/Physics.h"

namespace platform {

class Collider;
class Rigidbody;

class PhysicsWorld final : public Module {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    void Step(FramePass pass) override;
    void OnSceneCreated() override;
    void OnSceneUnloaded() override;

    // Queries; see Physics.h for the order of results.
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                       uint32_t layerMask, QueryTriggers triggers);
    std::vector<RaycastHit> SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                          float maxDistance, uint32_t layerMask, QueryTriggers triggers);
    // The same into the caller's list (cleared first), which keeps its room for the next query.
    void RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                    QueryTriggers triggers, std::vector<RaycastHit>& hits);
    void SphereCastAll(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                       uint32_t layerMask, QueryTriggers triggers, std::vector<RaycastHit>& hits);
    // SphereCastAll's answer for a short cast, from the colliders whose bounding boxes meet the
    // cast's and a test of the sphere against each one's own shape.
    void ShortSphereCastAll(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                            uint32_t layerMask, QueryTriggers triggers, std::vector<RaycastHit>& hits);
    // The nearest hit of SphereCastAll (a radius of 0: of RaycastAll), without a list of its own.
    bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                    float maxDistance, uint32_t layerMask, QueryTriggers triggers);
    void IgnoreCollision(Collider& a, Collider& b, bool ignore);
    Vec3 Gravity() const;

    // Membership, from the components' enable hooks.
    void Add(Collider& c);
    void Remove(Collider& c);
    void Rebuild(Collider& c);
    void BodyChanged(Object& o);
    void ApplyBodySettings(Rigidbody& rb);

    size_t ColliderCount() const;

private:
    void BalanceAfterBatch();

    struct Impl;
    World& world_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform

namespace platform {
// Adds the physics module to a world, and registers the collider and body types by class name.
// Registers the collider and rigid-body types and the physics module.
void RegisterPhysics();
}  // namespace platform
