// BaseCharacter: the component every character of a level carries (hero, kids, creatures, students,
// aliens, worms, bosses). It holds the character's side, health, targets, movement switches, weapon
// references with their strike state, stamina, patrol and jump state, and moves the character each
// frame: the hero by the stick axes along the camera's ground-plane axes, everyone else through the
// navigation agent, which behaviour components and the patrol and follow steps steer.
//
// Reads from the scene: its tuning fields, the agent, animator, collider and (optional) rigid body
// on its object; the first canvas, stamina bar, inventory, backpack and weapons on the object or its
// descendants; PatrolPoint children; descendants named "head" and the object "CrazyEyesTemplate".
// Offers: the fields and operations that behaviour components, the controls, targeting, the game
// manager and the level scripts drive.
#pragma once

#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"

class TargetableObject;
class ConsumableItem;
class PatrolPoint;
class Javelin;
class Sling;
class Spear;
class Sword;
class Bat;
class Scepter;
class Slingshot;
class Duveru;
class Backpack;
class Inventory;
class StaminaBar;
class RangedAmmo;
enum class DuveruMode;

namespace platform {
class Animator;
class Canvas;
class Collider;
class NavAgent;
class ParticleEffect;
class Rigidbody;
}  // namespace platform

class BaseCharacter final : public platform::Component {
public:
    std::string HierarchyName;
    platform::Vec2 Axes{0};
    platform::Ref<::TargetableObject> TargetableObject;
    float Sprinting = 0;
    bool IsEnemy = false;
    float SpeedAnimationMult = 1;
    platform::Vec3 StartDestination{0};
    platform::Ref<::TargetableObject> BasicTarget;
    platform::Ref<::TargetableObject> CombatTarget;
    bool IsPlayerControlled = false;
    bool CanMove = true;
    bool SlowMove = false;
    bool SlowOnPatrol = true;
    platform::Ref<platform::Object> FollowTarget;
    float FollowDistance = 8;
    int Health = 10;
    bool AutoLookAtCombatTarget = true;
    std::vector<platform::Ref<::ConsumableItem>> HoldingItems;
    bool Sitting = false;
    platform::Ref<::Javelin> Javelin;
    bool IsPullingBackJavelin = false;
    bool ThrowingJavelin = false;
    float JavelinCoolDown = 3;
    platform::Ref<::Sling> Sling;
    bool IsPullingBackSling = false;
    bool ShootingSling = false;
    float SlingCoolDown = 3;
    platform::Ref<::Spear> Spear;
    bool IsPullingBackSpear = false;
    bool ThrustingSpear = false;
    float SpearCoolDown = 0.5f;
    platform::Ref<::Sword> Sword;
    bool IsPullingBackSword = false;
    bool SwingingSword = false;
    float SwordCoolDown = 2;
    platform::Ref<::Bat> Bat;
    bool IsPullingBackBat = false;
    bool SwingingBat = false;
    float BatCoolDown = 0.5f;
    bool IsPullingBackScepter = false;
    platform::Ref<::Scepter> Scepter;
    bool SwingingScepter = false;
    float ScepterCoolDown = 0.5f;
    platform::Ref<::Slingshot> Slingshot;
    bool IsPullingBackSlingshot = false;
    platform::Ref<::Duveru> Duveru;
    bool IsPullingBackDuveru = false;
    bool IsShieldUp = false;
    bool WearingBackpack = false;
    platform::Ref<::Backpack> Backpack;
    platform::Ref<::Inventory> Inventory;
    float WindUp = 0;
    static float MinWindUp;
    static float MaxWindUp;
    float MaxSprintTimeSeconds = 5;
    float Stamina = 1;
    bool Hit = false;
    bool Dead = false;
    bool Rolling = false;
    platform::Vec3 RollDirection{0};
    platform::Ref<platform::ParticleEffect> InventoryParticleSystem;
    platform::Ref<platform::ParticleEffect> CrazyEyesParticleSystem;
    bool SetPatrolPointsOnStart = true;
    bool IsPatrolling = false;
    float PatrolCoolDown = 0;
    std::vector<platform::Ref<::PatrolPoint>> PatrolPoints;
    int CurrentPatrolPointIndex = 0;
    float MaxPatrolDelay = 20;
    bool IsJumping = false;

    static void ResetStatics();

    void SetSpeed(float speed);
    void ApplyStartDestination();
    void SetPatrolPoints();
    void PatrolUpdate();
    void SetHierarchyName();
    void ClearFollowTarget();
    void AllowStaminaRecharge();
    void EnableNavMeshAfterDelay(float delay);
    void EnableNavMesh();
    void TargetDistanceCheck();
    void StartJump(const platform::Vec3& targetPosition);
    void EndJump();
    void SetSlowMoveTimer(float seconds);
    void ClearSlowMove();
    void Sit();
    void Stand();
    void ShowBackpack();
    void HideBackpack();
    void SetCombatStance();
    void SetDefaultIdleStance();
    void PlayInventoryEffect();

    // Strikes: a wind-up while a button is held, the strike itself, and the clear step that a named
    // call runs after a fixed time. Enemies call the strikes directly, without a wind-up.
    void PullBackSword(float time);
    void PullBackBat(float time);
    void PullBackScepter(float time);
    void PullBackSpear(float time);
    void PullBackJavelin(float time);
    void PullBackSling(float time);
    void PullBackSlingshot(float time, RangedAmmo* ammo);
    void PullBackDuveru(float time);
    void SwordSwing();
    void BatSwing();
    void ScepterSwing();
    void JavelinThrow();
    void SlingShot();
    void SpearThrust();
    void ClearSwordSwing();
    void ClearBatSwing();
    void ClearScepter();
    void ResetLayer8Weight();
    void ClearJavelinThrow();
    void ClearSlingShot();
    void ClearSpearThrust();
    void ReleaseSlingshot();
    void ClearSlingshot();
    void ReleaseDuveru(DuveruMode mode);
    void ClearDuveru();
    // A held wind-up undone without its strike or shot (the controls' refusals).
    void CancelSwordWindUp();
    void CancelScepterWindUp();
    void CancelSlingshotDraw();
    void ShieldUp();
    void ShieldDown();

    // Hits, death, revival, rolls, pushes and the end of mind control. Whoever hurts a character
    // subtracts the damage from Health first and then calls SetHit with where the blow came from.
    void SetHit(const platform::Vec3& attackerPosition, bool triggerEvent, bool lookAtHitter, bool knockDown);
    void ClearHit();
    void GetUp();
    void ReenableMovement();
    void Die();
    void FinishDeath();
    void ReleaseHoldingItems();
    void UnDie();
    void Roll();
    void ClearRoll();
    void ForceSlide(const platform::Vec3& direction);
    void ClearForceSlide();
    void FreeFromMindControl(float delay);
    void SetBackToEnemy();
    void EnableCrazyEyes();
    void DisableCrazyEyes();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    static void Describe(platform::TypeInfo<BaseCharacter>& t);

private:
    void UpdateHero(platform::NavAgent& agent);
    void UpdateOther(platform::NavAgent& agent);
    void UpdateStamina(platform::NavAgent* agent);
    void SetSpeedParameters(float speed, const platform::Vec3& local, float magnitude);
    void SetSpeedParametersToZero();
    void AddWindUp(float time);

    platform::Ref<platform::Collider> collider;
    platform::Ref<platform::NavAgent> navMeshAgent;
    platform::Ref<platform::Animator> animator;
    platform::Ref<platform::Rigidbody> rigidBody;
    platform::Ref<platform::Canvas> canvas;
    // Where the camera stood when the canvas last turned to it, and the canvas's pose after that.
    bool canvasTurned = false;
    platform::Vec3 canvasTurnedTo{0};
    uint64_t canvasTurnedVersion = 0;
    bool allowStaminaRecharge = true;
    platform::Ref<::StaminaBar> staminaBar;
    float startSpeed = 0;
    float prevSprinting = 1;
    float jumpCounter = 0;
    platform::Vec3 jumpStart{0};
    float jumpSeconds = 0.6f;
    platform::Vec3 jumpEnd{0};
    float jumpHeight = 2;
};
