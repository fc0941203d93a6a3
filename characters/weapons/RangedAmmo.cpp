/*
 * Prepares the bodies of one shot and sends them off together. The weapon that loads a copy calls
 * SetShooter and later Shoot; with DisablePhysicsOnStart set, the bodies neither fall nor collide
 * until then. Shoot sets the shot flag through EnablePhysics, so a start pass that comes after the
 * launch leaves the bodies flying.
 */
#include "characters/weapons/RangedAmmo.h"

#include "characters/base/BaseCharacter.h"
#include "characters/weapons/Projectile.h"
#include "platform/core/Services.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

using platform::Vec3;

namespace {
constexpr float kBombDropForce = 2.5f;
constexpr float kBombDropImpulse = 0.25f;
constexpr float kBBSpread = 0.2f;
constexpr float kBBSpreadStep = 0.1f;
}  // namespace

void RangedAmmo::Describe(platform::TypeInfo<RangedAmmo>& t) {
    t.Summary("The root of one shot of ranged ammunition (a slingshot load, a boss's cherry bomb).");
    t.Field("Type", &RangedAmmo::Type);
    t.Field("Projectiles", &RangedAmmo::Projectiles);
    t.Field("RecticleImage", &RangedAmmo::RecticleImage);
    t.Field("Infinite", &RangedAmmo::Infinite);
    t.Field("DisablePhysicsOnStart", &RangedAmmo::DisablePhysicsOnStart);
    t.Method("EnablePhysics", &RangedAmmo::EnablePhysics);
    t.Method("DisablePhysics", &RangedAmmo::DisablePhysics);
}

// A copy is made and loaded within one call, before its start pass; a loaded shot must not fall or
// collide in the frame in between, so the physics are switched off as soon as the copy exists.
void RangedAmmo::OnCreate() {
    // Lets bodies that start close together, such as the BBs, pass through one another. The
    // inequality test skips a body paired with itself.
    for (auto& a : Projectiles)
        for (auto& b : Projectiles) {
            platform::Collider* ca = a ? a->GetComponent<platform::Collider>() : nullptr;
            platform::Collider* cb = b ? b->GetComponent<platform::Collider>() : nullptr;
            if (ca && cb && ca != cb) platform::Physics::IgnoreCollision(*ca, *cb);
        }
    if (DisablePhysicsOnStart) DisablePhysics();
}

void RangedAmmo::OnStart() {
    if (!shot && DisablePhysicsOnStart) DisablePhysics();
}

void RangedAmmo::SetShooter(BaseCharacter* character) {
    platform::Collider* own = character ? character->GetComponent<platform::Collider>() : nullptr;
    for (auto& ref : Projectiles) {
        Projectile* p = ref.Get();
        if (!p) continue;
        p->Shooter = character;
        platform::Collider* c = p->GetComponent<platform::Collider>();
        // Without this the shot could strike its own shooter on the way out.
        if (own && c) platform::Physics::IgnoreCollision(*c, *own);
    }
}

void RangedAmmo::EnablePhysics() {
    shot = true;
    for (auto& ref : Projectiles)
        if (Projectile* p = ref.Get()) p->SetPhysics(true);
}

void RangedAmmo::DisablePhysics() {
    for (auto& ref : Projectiles)
        if (Projectile* p = ref.Get()) p->SetPhysics(false);
}

void RangedAmmo::Shoot(const Vec3& direction, float force) {
    EnablePhysics();
    // The horizontal axis across the aim; a shot straight up or down has none and its BBs fly straight.
    Vec3 across = platform::math::Normalized(glm::cross(direction, Vec3(0, 1, 0)));
    Vec3 aim = platform::math::Normalized(direction);
    // Only bombs have this threshold: a force of 2.4 becomes 0.25 and the bomb just drops, while
    // 2.5 is used as it is.
    if (Type == RangedAmmoType::CherryBombs && force < kBombDropForce) force = kBombDropImpulse;
    int k = 0;
    for (auto& ref : Projectiles) {
        Projectile* p = ref.Get();
        if (!p) continue;
        // The clock starts at launch, not at loading, so a shot held in the band does not age.
        p->SetTimer();
        Vec3 impulse = direction * force;
        if (Type == RangedAmmoType::BBs) {
            // Five BBs get sideways offsets of 0.2, 0.1, 0, -0.1 and -0.2, so the third flies
            // along the aim. Normalizing again keeps the outer ones from being faster. The other
            // kinds use the direction as given, so its length scales their impulse.
            Vec3 spread = platform::math::Normalized(aim + across * (kBBSpread - kBBSpreadStep * k));
            impulse = spread * force * platform::Random::Range(0.9f, 1.1f);
        }
        ++k;
        if (auto* body = p->GetComponent<platform::Rigidbody>())
            body->AddForce(impulse, platform::ForceMode::Impulse);
    }
}
