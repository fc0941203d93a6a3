/*
 * Carries one body of a shot from launch to removal. SetTimer starts the clock: a self-destruct
 * for whatever it is called on, and for a bomb also the flashes and the blast. Contacts arrive
 * through OnTriggerEnter and OnCollision, which share isLive and the list of characters already
 * hit, so one character is not hurt through both. A blow lowers Health, then calls SetHit, and
 * only then is Dead read to see whether the shooter needs a new target. Removal goes through
 * DestroyAll, whichever timer asks for it.
 */
#include "characters/weapons/Projectile.h"

#include <algorithm>

#include "characters/base/BaseCharacter.h"
#include "characters/creatures/VovedeLarge.h"
#include "characters/hero/GameCam.h"
#include "characters/kids/Kid.h"
#include "characters/targeting/TargetableObject.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "core/flow/GameUtils.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "world/cages/Cage.h"
#include "world/props/Beaker.h"
#include "world/props/BossBook.h"
#include "world/props/Vase.h"

using platform::Vec3;

namespace {
// Must stay later than the end of a bomb's blast: 3.5 s plus 0.25 s is 3.75 s, so the blast's own
// removal comes before this one.
constexpr float kSelfDestruct = 4;
constexpr float kFuse = 3;
constexpr float kFirstFlash = 0.25f;
constexpr float kBlast = 3.5f;
constexpr float kFlashLength = 0.05f;
// The wait for the next flash is this share of the fuse time left. The first flash, at 0.25 s, has
// 2.75 s left and so waits about 0.69 s; the next has about 2.06 s left and waits about 0.52 s.
constexpr float kFlashPace = 0.25f;
constexpr float kAfterLastHit = 0.05f;
constexpr float kAfterBlast = 0.25f;
constexpr float kRetargetMargin = 5;
// The blast sweeps a sphere of this radius upwards over kBlastReach, so it reaches further above
// the bomb than to its sides.
constexpr float kBlastRadius = 5;
constexpr float kBlastReach = 5;
constexpr int kBlastDamage = 20;
constexpr float kBookImpulse = 3;

void ShakeCamera() {
    if (platform::Camera* cam = platform::Camera::Main())
        if (GameCam* gameCam = cam->GetComponent<GameCam>()) gameCam->Shake();
}
}  // namespace

void Projectile::Describe(platform::TypeInfo<Projectile>& t) {
    t.Summary("One flying body of a shot (a marble, one of the five BBs, a pencil, a stone, a cherry bomb).");
    t.Field("SmokeEffect", &Projectile::SmokeEffect);
    t.Field("TailEffect", &Projectile::TailEffect);
    t.Field("ExplosionEffect", &Projectile::ExplosionEffect);
    t.Field("HitsToDie", &Projectile::HitsToDie);
    t.Field("TimerOnly", &Projectile::TimerOnly);
    t.Field("FlashColor", &Projectile::FlashColor);
    t.Field("Damage", &Projectile::Damage);
    t.Field("Target", &Projectile::Target);
    t.Field("GoToTarget", &Projectile::GoToTarget);
    t.Field("AlternateDirection", &Projectile::AlternateDirection);
    t.Method("SetTimer", &Projectile::SetTimer);
    t.Method("BlowUp", static_cast<void (Projectile::*)()>(&Projectile::BlowUp));
    t.Method("PlayExplosionEffect", &Projectile::PlayExplosionEffect);
    t.Method("SetBrightColor", &Projectile::SetBrightColor);
    t.Method("SetOriginalColor", &Projectile::SetOriginalColor);
    t.Method("Disable", &Projectile::Disable);
    t.Method("Enable", &Projectile::Enable);
    t.Method("DestroyAll", &Projectile::DestroyAll);
}

// Also called from SetPhysics, because RangedAmmo can switch the physics off in its own OnCreate,
// when these references may not be filled yet.
void Projectile::TakeParts() {
    rigidBody = GetComponent<platform::Rigidbody>();
    collider = GetComponent<platform::Collider>();
    meshRenderer = GetComponent<platform::MeshRenderer>();
}

void Projectile::OnEnable() {
    TakeParts();
}

void Projectile::OnStart() {
    TakeParts();
    // Each renderer already draws with its own copy of the material, so the flash colours this bomb only.
    if (TimerOnly && meshRenderer) startColor = meshRenderer->GetColor();
}

// Switches collider and gravity together. OnUpdate relies on this: it takes a disabled collider as
// the sign of a body that is not in flight.
void Projectile::SetPhysics(bool on) {
    if (!collider) TakeParts();
    if (collider) collider->SetEnabled(on);
    if (rigidBody) rigidBody->SetUseGravity(on);
}

void Projectile::OnUpdate() {
    // Runs down for every kind of body and goes on below 0; here only the flashes of a bomb read
    // it.
    timeRemaining -= platform::Time::DeltaTime();
    if (!collider || !collider->Enabled() || !rigidBody) return;
    Vec3 velocity = rigidBody->Velocity();
    // A body almost at rest gives no usable direction, so it keeps the way it last faced.
    if (platform::math::Magnitude(velocity) > 1e-4f)
        GetTransform().LookAt(GetTransform().Position() + velocity);
}

// ---- fuse and blast ------------------------------------------------------------------------------

void Projectile::SetTimer() {
    Schedule(&Projectile::DestroyAll, kSelfDestruct);
    // An ordinary shot needs only the self-destruct; the rest is the bomb's fuse.
    if (!TimerOnly) return;
    timeRemaining = kFuse;
    Schedule(&Projectile::SetBrightColor, kFirstFlash);
    // The cast picks the overload without arguments. The blast comes half a second after
    // timeRemaining has run out, and in that gap the flashes come at their fastest.
    Schedule(static_cast<void (Projectile::*)()>(&Projectile::BlowUp), kBlast);
    GameUtils::TriggerEvent(GameEvents::WeaponBombFuse);
}

// Keeps itself going by scheduling its own next call, so the chain lasts until DestroyAll cancels
// it. Without a renderer it stops at once, but the blast has its own timer and still comes.
void Projectile::SetBrightColor() {
    platform::MeshRenderer* r = meshRenderer.Get();
    if (!r) return;
    r->SetColor(FlashColor);
    Schedule(&Projectile::SetOriginalColor, kFlashLength);
    // Once the fuse has burnt down the delay is 0 or less: the next flash comes at the next timer
    // pass, one a frame.
    Schedule(&Projectile::SetBrightColor, std::max(0.0f, timeRemaining * kFlashPace));
}

void Projectile::SetOriginalColor() {
    if (platform::MeshRenderer* r = meshRenderer.Get()) r->SetColor(startColor);
}

// The effect is moved to the bomb first, since it may sit elsewhere in the scene, and a run still
// in progress is stopped so that it starts afresh there.
void Projectile::PlayExplosionEffect() {
    platform::ParticleEffect* effect = ExplosionEffect.Get();
    if (!effect) return;
    effect->GetTransform().SetPosition(GetTransform().Position());
    if (effect->IsPlaying()) effect->Stop();
    effect->Play();
}

void Projectile::BlowUp() {
    BlowUp({});
}

void Projectile::BlowUp(const std::vector<BaseCharacter*>& exclude) {
    // Without an explosion effect there is no blast at all, neither damage nor sound events; the
    // body then waits for the self-destruct set in SetTimer.
    if (!ExplosionEffect) return;
    GameUtils::TriggerEvent(GameEvents::WeaponBombFuseStop);
    GameUtils::TriggerEvent(GameEvents::WeaponBombExplosion);
    PlayExplosionEffect();
    // The object outlives the blast by a quarter of a second, hidden and halted, before it is
    // removed.
    Schedule(&Projectile::DestroyAll, kAfterBlast);
    if (meshRenderer) meshRenderer->SetEnabled(false);
    if (rigidBody) {
        rigidBody->SetVelocity(Vec3(0));
        rigidBody->SetUseGravity(false);
    }

    // A bomb whose thrower is gone still blasts; the blow then comes from the bomb itself.
    BaseCharacter* shooter = Shooter.Get();
    Vec3 at = GetTransform().Position();
    // Victims are told the blow came from the thrower's position, not from the bomb's, as long as
    // the thrower exists.
    Vec3 from = shooter ? shooter->GetTransform().Position() : at;
    bool firstBook = true;
    // One blow per collider reached, on either side, the thrower too.
    for (const platform::RaycastHit& hit :
         platform::Physics::SphereCastAll(at, kBlastRadius, {0, 1, 0}, kBlastReach)) {
        platform::Object& o = hit.Object();
        BaseCharacter* victim = o.GetComponent<BaseCharacter>();
        if (victim && !victim->Dead && std::find(exclude.begin(), exclude.end(), victim) == exclude.end()) {
            // A thrower caught in its own blast loses health like the others but must not become
            // its own target.
            if (shooter && victim != shooter) victim->CombatTarget = shooter->TargetableObject;
            victim->Health -= kBlastDamage;
            victim->SetHit(from, true, true, false);
            // The victim was alive at the test above, so Dead here means that this blow killed it.
            // A thrower that has died or has no target is not given a new one.
            if (victim->Dead && shooter && !shooter->Dead && shooter->CombatTarget) RetargetShooter(*victim);
        }
        if (BossBook* book = o.GetComponent<BossBook>()) {
            if (auto* body = o.GetComponent<platform::Rigidbody>()) {
                // A kinematic body ignores forces, so this has to come before the push away from
                // the bomb.
                body->SetIsKinematic(false);
                body->AddForce(platform::math::Normalized(o.GetTransform().Position() - at) * kBookImpulse,
                               platform::ForceMode::Impulse);
            }
            book->BreakDown();
            // Raised once per blast, however many books it brings down.
            if (firstBook) GameUtils::TriggerEvent(GameEvents::OdysseusBooksFalling);
            firstBook = false;
        }
        if (VovedeLarge* worm = o.GetComponent<VovedeLarge>()) worm->Die();
    }
    ShakeCamera();
}

void Projectile::Disable() {
    GetObject().SetActive(false);
}

void Projectile::Enable() {
    GetObject().SetActive(true);
}

// Removes the parent when there is one, and with it everything below it. Where the five BBs share
// a parent, the first one to get here takes the other four along.
void Projectile::DestroyAll() {
    Cancel(&Projectile::SetOriginalColor);
    Cancel(&Projectile::SetBrightColor);
    platform::Object* parent = GetTransform().Parent();
    platform::Destroy(parent ? parent : &GetObject());
}

void Projectile::DestroySoon() {
    // A shot with hits left flies on. Callers must have lowered HitsToDie and updated isLive
    // before they call this.
    if (!isLive) Schedule(&Projectile::DestroyAll, kAfterLastHit);
}

// ---- contacts ------------------------------------------------------------------------------------

bool Projectile::FirstHitOn(BaseCharacter& character) {
    // The search also records the character, so a second call for the same contact would answer
    // false. Characters that then take no damage, such as the shooter itself, are recorded too.
    for (auto& hit : baseCharactersHit)
        if (hit.Get() == &character) return false;
    baseCharactersHit.push_back(&character);
    return true;
}

// Shooter is dereferenced unchecked, so callers test it first.
bool Projectile::RetargetShooter(BaseCharacter& killed) {
    BaseCharacter& shooter = *Shooter;
    TargetableObject* current = shooter.CombatTarget.Get();
    Vec3 around = current ? current->GetTransform().Position() : killed.GetTransform().Position();
    // The search reaches 5 units further than the distance from shooter to victim: a kill 12 units
    // away searches within 17 units of the centre chosen above.
    float radius =
        platform::math::Distance(shooter.GetTransform().Position(), killed.GetTransform().Position()) +
        kRetargetMargin;
    BaseCharacter* next = GameManager::GetLivingBaseCharacterClosestTo(around, radius, !shooter.IsEnemy);
    shooter.CombatTarget = next ? next->TargetableObject : nullptr;
    // A character found without a TargetableObject counts as none found, and the shooter is left
    // without a target.
    return static_cast<bool>(shooter.CombatTarget);
}

// Passing through a trigger uses up no hit and removes nothing, so the body flies on. Neither the
// side nor TimerOnly is checked here, unlike in OnCollision.
void Projectile::OnTriggerEnter(platform::Collider& other) {
    if (!isLive) return;
    platform::Object& o = other.GetObject();
    BaseCharacter* character = o.GetComponent<BaseCharacter>();
    BaseCharacter* shooter = Shooter.Get();
    if (character) {
        if (FirstHitOn(*character) && shooter && shooter != character && !character->Dead) {
            character->CombatTarget = shooter->TargetableObject;
            character->Health -= Damage;
            character->SetHit(shooter->GetTransform().Position(), true, true, false);
            if (character->Dead && shooter->CombatTarget) RetargetShooter(*character);
        }
    } else if (Cage* cage = o.GetComponent<Cage>()) {
        cage->Open(true);
    }
    if (Vase* vase = o.GetComponent<Vase>(); vase && !vase->Broken) vase->Break();
    if (Beaker* beaker = o.GetComponent<Beaker>()) beaker->Break();
}

void Projectile::OnCollision(const platform::Collision& collision) {
    if (!isLive || TimerOnly || !collision.Other) return;
    // Anything solid uses up a hit, a wall too. With HitsToDie at 2, a first vase leaves 1 and the
    // shot goes on; a second leaves 0 and removes it 0.05 s later. The contact that ends the shot
    // still has its full effect below. A shot ended by a wall lies there until its self-destruct.
    if (--HitsToDie <= 0) isLive = false;
    platform::Object& o = collision.OtherObject();
    BaseCharacter* shooter = Shooter.Get();
    if (BaseCharacter* character = o.GetComponent<BaseCharacter>();
        character && FirstHitOn(*character) && shooter && shooter != character && !character->Dead) {
        bool otherSide = character->IsEnemy != shooter->IsEnemy;
        if (otherSide) {
            character->CombatTarget = shooter->TargetableObject;
            character->Health -= Damage;
        }
        // A character on the shooter's own side still gets SetHit, but loses no health, keeps its
        // target and is not told to look; a Kid is not told to look either.
        bool lookAt = otherSide && !character->GetComponent<Kid>();
        character->SetHit(shooter->GetTransform().Position(), true, lookAt, false);
        // The result of the search picks the event, a switch of target or the loss of one. Kills
        // by trigger contact raise neither.
        if (character->Dead && shooter->CombatTarget)
            GameUtils::TriggerEvent(RetargetShooter(*character) ? GameEvents::PlayerTargetSwitch
                                                                : GameEvents::PlayerTargetDisengaged);
        DestroySoon();
    }
    if (Vase* vase = o.GetComponent<Vase>(); vase && !vase->Broken) {
        vase->Break();
        DestroySoon();
    }
    // The Broken test keeps a beaker already in pieces from ending the shot.
    if (Beaker* beaker = o.GetComponent<Beaker>(); beaker && !beaker->Broken) {
        beaker->Break();
        DestroySoon();
    }
}
