/*
 * Supplies boss steps as free functions that keep no state, so each call judges the scene afresh.
 * The lob passes a chain of early returns, then copies the bomb template, places the copy, names
 * the shooter and fires. The sweep wrapper only decides whether the brain may look for a target.
 */
#include "characters/bosses/BossMoves.h"

#include "characters/base/BaseCharacter.h"
#include "characters/enemies/DaredevBrain.h"
#include "characters/weapons/RangedAmmo.h"
#include "core/flow/GameManager.h"
#include "platform/core/World.h"

using platform::Vec3;

namespace {
constexpr float kMinThrowDistance = 20;
constexpr float kLift = 3;
constexpr float kAhead = 3;
constexpr float kRise = 0.2f;
constexpr float kForcePerUnit = 1.0f / 50;
constexpr float kBaseForce = 3;
}  // namespace

namespace BossMoves {

void ThrowCherryBomb(BaseCharacter* boss, RangedAmmo* bombTemplate) {
    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    if (!boss || boss->Dead || !bombTemplate || !hero) return;
    if (hero->GetObject().Layer() != boss->GetObject().Layer()) return;
    platform::Transform& t = boss->GetTransform();
    float d = platform::math::Distance(t.Position(), hero->GetTransform().Position());
    // The distance is measured in all three axes, and exactly 20 units still means no throw.
    if (d <= kMinThrowDistance) return;

    platform::Object* copy = platform::Instantiate(bombTemplate->GetObject());
    copy->SetActive(true);
    RangedAmmo* bomb = copy->GetComponent<RangedAmmo>();
    bomb->DisablePhysicsOnStart = false;
    copy->GetTransform().SetPosition(t.Position() + Vec3(0, kLift, 0) + t.Forward() * kAhead);
    bomb->SetShooter(boss);
    // Flattening and normalizing first fixes the climb at 0.2 up per 1 ahead, about 11 degrees,
    // whatever the spawn height.
    Vec3 flat = copy->GetTransform().Position() - t.Position();
    flat.y = 0;
    Vec3 direction = platform::math::Normalized(flat) + Vec3(0, kRise, 0);
    // Force grows with distance: at 25 units it is 25 / 50 + 3 = 3.5, at 50 units 4.
    bomb->Shoot(direction, d * kForcePerUnit + kBaseForce);
}

void SphereCheckUnlessJumping(const DaredevBrain& brain) {
    BaseCharacter* self = brain.Character();
    if (self && !self->IsJumping) brain.SphereCheck();
}

}  // namespace BossMoves
