/*
 * Holds a body's settings and hands changes to the physics module, which rebuilds the Bullet body
 * from them. While body_ is set the current velocity lives in the Bullet body; otherwise velocity_
 * holds it, so a velocity set before the body exists is used when it is created.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

void Rigidbody::Changed() {
    if (!IsActiveAndEnabled()) return;
    if (auto* pw = GetWorld().GetModule<PhysicsWorld>()) pw->ApplyBodySettings(*this);
}

void Rigidbody::OnEnable() {
    if (auto* pw = GetWorld().GetModule<PhysicsWorld>()) pw->BodyChanged(GetObject());
}

void Rigidbody::OnDisable() {
    if (auto* pw = GetWorld().GetModule<PhysicsWorld>()) pw->BodyChanged(GetObject());
}

void Rigidbody::SetMass(float mass) {
    mass_ = mass;
    Changed();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    Changed();
}

void Rigidbody::SetUseGravity(bool gravity) {
    if (useGravity_ == gravity) return;
    useGravity_ = gravity;
    Changed();
}

void Rigidbody::SetCollisionDetection(CollisionDetectionMode mode) {
    if (collisionDetection_ == mode) return;
    collisionDetection_ = mode;
    Changed();
}

Vec3 Rigidbody::Velocity() const {
    if (isKinematic_) return Vec3(0);
    if (body_) {
        const btVector3& v = body_->getLinearVelocity();
        return {v.x(), v.y(), v.z()};
    }
    return velocity_;
}

void Rigidbody::SetVelocity(const Vec3& v) {
    velocity_ = v;
    if (body_) {
        body_->setLinearVelocity(btVector3(v.x, v.y, v.z));
        body_->activate(true);
    }
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (isKinematic_) return;
    // An impulse is divided by the mass, so 10 on a mass of 2 adds 5; other modes add the force to
    // the velocity unchanged. The lower limit matches the one used for the body's mass.
    Vec3 dv = mode == ForceMode::Impulse ? force / std::max(mass_, 1e-3f) : force;
    SetVelocity(Velocity() + dv);
}

}  // namespace platform
