// Rigidbody: makes the first collider on its object a moving body. A dynamic body falls and is
// pushed by contacts and forces, and writes its pose back to its object after each physics step; a
// kinematic one follows its object like a static collider but still reports collisions.
// Reads from the scene: Mass, IsKinematic, UseGravity, CollisionDetection.
// Offers: velocity (read and set), AddForce as an impulse or as a change of velocity.
#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfo.h"

class btRigidBody;

namespace platform {

enum class CollisionDetectionMode { Discrete, Continuous };
inline constexpr std::array<EnumEntry<CollisionDetectionMode>, 2> EnumEntries(CollisionDetectionMode) {
    return {
        {{CollisionDetectionMode::Discrete, "Discrete"}, {CollisionDetectionMode::Continuous, "Continuous"}}};
}

enum class ForceMode {
    Impulse,        // divided by the mass
    VelocityChange  // added to the velocity as it is, whatever the mass
};

class Rigidbody final : public Component {
public:
    float Mass() const { return mass_; }
    void SetMass(float mass);
    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool gravity);
    CollisionDetectionMode CollisionDetection() const { return collisionDetection_; }
    void SetCollisionDetection(CollisionDetectionMode mode);

    // World-space linear velocity, metres per second. Kinematic bodies report zero.
    Vec3 Velocity() const;
    void SetVelocity(const Vec3& v);
    // Ignored by kinematic bodies.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Impulse);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeInfo<Rigidbody>& t) {
        t.Summary("Makes the first collider on its object a moving body.");
        t.Field("Mass", &Rigidbody::mass_);
        t.Field("IsKinematic", &Rigidbody::isKinematic_);
        t.Field("UseGravity", &Rigidbody::useGravity_);
        t.Field("CollisionDetection", &Rigidbody::collisionDetection_);
    }

private:
    friend class PhysicsWorld;
    void Changed();

    float mass_ = 1;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    CollisionDetectionMode collisionDetection_ = CollisionDetectionMode::Discrete;
    Vec3 velocity_{0};             // kept while no body exists, handed to the body when it is made
    btRigidBody* body_ = nullptr;  // owned by the physics world
};

}  // namespace platform
