/*
 * Places the blow relative to the striker's facing, plays the effect there, shakes the camera,
 * then damages opponents found by a sphere cast. Effect and camera are optional; the damage is
 * dealt without them.
 */
#include "characters/weapons/ThunderStrike.h"

#include "characters/base/BaseCharacter.h"
#include "characters/hero/GameCam.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"

namespace {
constexpr float kThunderRadius = 5;
constexpr float kThunderReach = 5;
constexpr int kThunderDamage = 20;
}  // namespace

void ThunderStrike(BaseCharacter& striker, platform::ParticleEffect* effect, float ahead, float right) {
    platform::Transform& t = striker.GetTransform();
    platform::Vec3 at = t.Position();
    platform::Vec3 strike = at + t.Forward() * ahead + t.Right() * right;
    if (effect) {
        effect->GetTransform().SetPosition(strike);
        // Stopping and clearing first removes particles left from an earlier strike, so the flash
        // restarts whole.
        effect->Stop();
        effect->Clear();
        effect->Play();
    }
    if (platform::Camera* cam = platform::Camera::Main())
        if (GameCam* gameCam = cam->GetComponent<GameCam>()) gameCam->Shake();
    // The sphere of radius 5 is swept 5 units upward, so it spans from 5 below the strike point to
    // 10 above.
    for (const platform::RaycastHit& hit :
         platform::Physics::SphereCastAll(strike, kThunderRadius, {0, 1, 0}, kThunderReach)) {
        BaseCharacter* victim = hit.Object().GetComponent<BaseCharacter>();
        // Comparing sides also spares the striker. A victim with two colliders loses 40, unless
        // the first blow marks it Dead.
        if (!victim || victim->Dead || victim->IsEnemy == striker.IsEnemy) continue;
        victim->Health -= kThunderDamage;
        victim->SetHit(at, true, true, true);
    }
}
