// Projectile: one flying body of a shot (a marble, one of the five BBs, a pencil, a stone, a cherry
// bomb). It hurts each character at most once (by trigger contact whatever the side, by collision only
// the other side), opens cages, breaks vases and beakers, retargets its shooter after a kill and stops
// being a live shot after HitsToDie collisions. A bomb (TimerOnly) hurts nothing by collision: its fuse
// flashes faster and faster and it blasts everyone within 5 units at 3.5 s.
// Reads from the scene: the fields below; its rigid body, collider and mesh renderer.
// Offers: SetTimer, BlowUp, DestroyAll and the fuse's flash steps; Shooter for the weapons.
#pragma once

#include <vector>

#include "platform/core/TypeInfo.h"

class BaseCharacter;
namespace platform {
class Collider;
class MeshRenderer;
class ParticleEffect;
class Rigidbody;
}  // namespace platform

class Projectile final : public platform::Component {
public:
    platform::Ref<platform::ParticleEffect> SmokeEffect;
    platform::Ref<platform::ParticleEffect> TailEffect;
    platform::Ref<platform::ParticleEffect> ExplosionEffect;
    platform::Ref<BaseCharacter> Shooter;
    int HitsToDie = 1;
    bool TimerOnly = false;
    platform::Color FlashColor{1, 1, 1, 1};
    int Damage = 5;
    platform::Vec3 Target{0};
    bool GoToTarget = false;
    platform::Vec3 AlternateDirection{0};

    void SetTimer();
    void BlowUp();
    void BlowUp(const std::vector<BaseCharacter*>& exclude);
    void PlayExplosionEffect();
    void SetBrightColor();
    void SetOriginalColor();
    void Disable();
    void Enable();
    void DestroyAll();

    // Collisions and gravity on or off (the ammunition's EnablePhysics and DisablePhysics).
    void SetPhysics(bool on);
    bool IsLive() const { return isLive; }
    float TimeRemaining() const { return timeRemaining; }

    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnCollision(const platform::Collision& collision) override;

    static void Describe(platform::TypeInfo<Projectile>& t);

private:
    void TakeParts();
    bool FirstHitOn(BaseCharacter& character);
    // The shooter's next target after a kill: the nearest living character of the other side near its
    // current target. Returns whether one was found.
    bool RetargetShooter(BaseCharacter& killed);
    void DestroySoon();

    platform::Ref<platform::Collider> collider;
    platform::Ref<platform::Rigidbody> rigidBody;
    platform::Ref<platform::MeshRenderer> meshRenderer;
    bool isLive = true;
    platform::Color startColor{1, 1, 1, 1};
    std::vector<platform::Ref<BaseCharacter>> baseCharactersHit;
    float timeRemaining = 0;
};
