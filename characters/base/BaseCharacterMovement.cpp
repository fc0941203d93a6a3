/*
 * Moves a character each frame and feeds the result to its animator, stamina bar and canvas.
 * OnUpdate takes the stick path for the player's character and the agent path for others, then
 * settles stamina from the agent's velocity; OnLateUpdate turns body and canvas once positions are
 * set. Both paths build on startSpeed, which SetSpeed stores and slow movement divides by three.
 * The operations below mostly flip flags such as SlowMove, Sitting and IsJumping, which the next
 * frame reads, while patrol runs beside the frame as a step that reschedules itself.
 */
#include "characters/base/BaseCharacter.h"

#include "characters/base/AnimParams.h"

#include <algorithm>

#include "characters/base/PatrolPoint.h"
#include "characters/targeting/TargetableObject.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameUtils.h"
#include "interface/hud/StaminaBar.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

using platform::Vec3;

namespace {
// Below this speed a character counts as standing: the hero's sprint resets, sprinting drains
// nothing and stamina returns three times as fast.
constexpr float kStandingSpeed = 0.1f;
constexpr float kPatrolStepSeconds = 0.5f;
constexpr float kCombatTargetRange = 30;
constexpr float kBasicTargetRange = 25;
constexpr float kStaminaRechargeDelay = 3;

// Flattening before normalising keeps the stick's full strength however steeply the camera looks
// down: a forward of (0, -0.6, 0.8) becomes (0, 0, 1), not 0.8 long.
Vec3 FlatUnit(const Vec3& v) {
    return platform::math::Normalized(GameUtils::Flatten(v));
}
}  // namespace

// ---- the frame -----------------------------------------------------------------------------------

void BaseCharacter::OnUpdate() {
    platform::NavAgent* agent = navMeshAgent.Get();
    // A hit character skips both movement paths, so a jump under way does not advance until Hit
    // clears. Stamina is still updated.
    if (Hit) {
        if (agent) agent->SetVelocity(Vec3(0));
    } else if (agent) {
        if (IsPlayerControlled)
            UpdateHero(*agent);
        else
            UpdateOther(*agent);
    }
    UpdateStamina(agent);
}

void BaseCharacter::UpdateHero(platform::NavAgent& agent) {
    namespace math = platform::math;
    // Only overlong input is shortened: (1, 1) becomes about (0.71, 0.71), so diagonals are no
    // faster, while a half-tilted stick keeps its half speed.
    if (glm::length(Axes) > 1) Axes = glm::normalize(Axes);
    float s = agent.Speed();

    // Without a main camera the stick has no axes to act along.
    Vec3 right(0), forward(0);
    if (platform::Camera* cam = platform::Camera::Main()) {
        right = FlatUnit(cam->GetTransform().Right());
        forward = FlatUnit(cam->GetTransform().Forward());
    }
    Vec3 v = right * (Axes.x * s) + forward * (Axes.y * s);
    v += RollDirection * s * 1.25f;
    // Sprinting is a factor on stick and roll alike: speed 4 with a full stick and Sprinting 1.5
    // gives 6. The field starts at 0, which yields no motion on the first frame until the standing
    // check below sets it to 1.
    v *= Sprinting;
    platform::Animator* anim = animator.Get();
    if (!CanMove || (anim && anim->GetBool(AnimParams::Death))) v = Vec3(0);
    // The cap comes after the sprint factor, so sprinting cannot outrun slow movement.
    if (SlowMove) v = math::ClampMagnitude(v, startSpeed / 3);
    Vec3 local = GetTransform().InverseTransformDirection(v);
    float magnitude = math::Magnitude(v);
    // Standing still ends a sprint, and so does being held by CanMove or death, since both zero
    // the velocity. UpdateStamina sees the change later in the same frame and raises the stop
    // event.
    if (magnitude < kStandingSpeed) Sprinting = 1;
    agent.SetVelocity(v);
    SetSpeedParameters(s, local, magnitude);
}

void BaseCharacter::UpdateOther(platform::NavAgent& agent) {
    if (Sitting) {
        agent.SetSpeed(0);
        SetSpeedParametersToZero();
    } else if (IsJumping) {
        agent.SetSpeed(0);
        SetSpeedParametersToZero();
        // The counter is the share of the jump done, so it lasts jumpSeconds whatever the
        // distance. From height 0 to 1 with jumpHeight 2 the peak is 2.5; a quarter through, y is
        // 1.25, and at three quarters it is 1.75.
        float c = std::clamp(jumpCounter + platform::Time::DeltaTime() / jumpSeconds, 0.0f, 1.0f);
        jumpCounter = c;
        Vec3 p = platform::math::Lerp(jumpStart, jumpEnd, c);
        float peak = jumpHeight + (jumpStart.y + jumpEnd.y) / 2;
        p.y = c < 0.5f ? platform::math::Lerp(jumpStart.y, peak, 2 * c)
                       : platform::math::Lerp(peak, jumpEnd.y, 2 * (c - 0.5f));
        // The landing is the end point itself, free of the blend's rounding.
        GetTransform().SetPosition(c >= 1 ? jumpEnd : p);
        if (c >= 1) EndJump();
    } else {
        // Written every frame because sitting and jumping leave the agent at speed 0; this
        // restores it without any work in Stand or EndJump.
        agent.SetSpeed(SlowMove ? startSpeed / 3 : startSpeed);
        Vec3 velocity = agent.Velocity();
        // Only the directional parameters shrink in slow movement. The overall magnitude stays
        // whole, as it is later divided by the already reduced agent speed.
        Vec3 local = GetTransform().InverseTransformDirection(velocity) * (SlowMove ? 0.6f : 1.0f);
        float magnitude = platform::math::Magnitude(velocity);
        if (!CanMove) {
            local = Vec3(0);
            magnitude = 0;
        }
        SetSpeedParameters(agent.Speed(), local, magnitude);

        if (FollowTarget && !CombatTarget) {
            Vec3 own = GetTransform().Position();
            Vec3 target = FollowTarget->GetTransform().Position();
            // Within FollowDistance the destination is the character's own position, which halts
            // it. With a distance of 8 it walks when the target is 10 away and stands at 7.
            agent.SetDestination(platform::math::Distance(own, target) > FollowDistance ? target : own);
        }
    }

    ::TargetableObject* target = CombatTarget.Get();
    // Sides can change during a fight, so a target now on the same side is let go. A target
    // without a BaseCharacter has no side and is kept.
    if (target && target->BaseCharacter && target->BaseCharacter->IsEnemy == IsEnemy) CombatTarget = nullptr;
}

void BaseCharacter::SetSpeedParameters(float speed, const Vec3& local, float magnitude) {
    platform::Animator* anim = animator.Get();
    if (!anim) return;
    // An agent that may not move at all has no speed to measure against.
    if (speed == 0) {
        SetSpeedParametersToZero();
        return;
    }
    // Dividing by the speed makes 1 mean full normal pace, so a hero sprinting at factor 1.5
    // reports 1.5 before SpeedAnimationMult.
    anim->SetFloat(AnimParams::Speed, SpeedAnimationMult * magnitude / speed);
    anim->SetFloat(AnimParams::SpeedX, SpeedAnimationMult * local.x / speed);
    anim->SetFloat(AnimParams::SpeedZ, SpeedAnimationMult * local.z / speed);
}

void BaseCharacter::SetSpeedParametersToZero() {
    platform::Animator* anim = animator.Get();
    if (!anim) return;
    anim->SetFloat(AnimParams::Speed, 0);
    anim->SetFloat(AnimParams::SpeedX, 0);
    anim->SetFloat(AnimParams::SpeedZ, 0);
}

// Full stamina lasts MaxSprintTimeSeconds of sprinting. With 5 seconds, a 0.02 second frame costs
// 0.004; refilling from empty takes 5 seconds walking or about 1.7 standing.
void BaseCharacter::UpdateStamina(platform::NavAgent* agent) {
    float dt = platform::Time::DeltaTime();
    float speed = agent ? platform::math::Magnitude(agent->Velocity()) : 0;
    if (Sprinting > 1) {
        CombatTarget = nullptr;
        if (speed > kStandingSpeed) Stamina = std::clamp(Stamina - dt / MaxSprintTimeSeconds, 0.0f, 1.0f);
        // The clamp yields exactly 0, so the equality test is reliable. Recharging then stays off
        // until AllowStaminaRecharge runs.
        if (Stamina == 0) {
            allowStaminaRecharge = false;
            Schedule(&BaseCharacter::AllowStaminaRecharge, kStaminaRechargeDelay);
        }
    } else if (allowStaminaRecharge) {
        float k = speed < kStandingSpeed ? 3.0f : 1.0f;
        Stamina = std::clamp(Stamina + k * dt / MaxSprintTimeSeconds, 0.0f, 1.0f);
    }
    if (staminaBar) staminaBar->SetValue(Stamina);

    // Comparing with last frame's factor raises each event once per change rather than every
    // frame, so prevSprinting must be stored after these tests.
    if (prevSprinting > 1 && Sprinting == 1) {
        GameUtils::TriggerEvent(GameEvents::PlayerSprintingStop, 0);
        if (Stamina == 0) GameUtils::TriggerEvent(GameEvents::PlayerOutOfSprint, 0);
    } else if (prevSprinting <= 1 && Sprinting > 1) {
        GameUtils::TriggerEvent(GameEvents::PlayerSprinting, 0);
    }
    prevSprinting = Sprinting;
}

void BaseCharacter::OnLateUpdate() {
    platform::Transform& t = GetTransform();
    if (!Dead && AutoLookAtCombatTarget) {
        if (::TargetableObject* target = CombatTarget.Get()) {
            Vec3 at = target->GetTransform().Position();
            // The target's height is replaced by the character's own, so the body turns without
            // tilting up or down.
            t.LookAt(Vec3(at.x, t.Position().y, at.z));
        }
    }
    // The canvas turns only when it or the camera moved, so that a still hero lays out nothing.
    platform::Canvas* c = canvas.Get();
    platform::Camera* cam = platform::Camera::Main();
    if (!c || !cam) return;
    platform::Transform& ct = c->GetTransform();
    const Vec3 eye = cam->GetTransform().Position();
    if (canvasTurned && eye == canvasTurnedTo && ct.WorldVersion() == canvasTurnedVersion) return;
    ct.LookAt(eye);
    canvasTurned = true;
    canvasTurnedTo = eye;
    // Read after LookAt so that the canvas's own turn is not taken for a movement on the next
    // frame.
    canvasTurnedVersion = ct.WorldVersion();
}

// ---- operations ----------------------------------------------------------------------------------

void BaseCharacter::SetSpeed(float speed) {
    if (navMeshAgent) navMeshAgent->SetSpeed(speed);
    // UpdateOther rewrites the agent's speed from startSpeed, so a speed given to the agent alone
    // would be lost on the next frame.
    startSpeed = speed;
}

void BaseCharacter::ApplyStartDestination() {
    if (navMeshAgent) navMeshAgent->SetDestination(StartDestination);
}

void BaseCharacter::SetPatrolPoints() {
    std::vector<platform::Ref<::PatrolPoint>> found;
    for (::PatrolPoint* p : GetObject().GetComponentsInChildren<::PatrolPoint>())
        found.push_back(p);
    // The waypoints left the character the first time; a later call (a level script starting the
    // patrol) finds none under it and keeps the ones it already has.
    if (found.empty() && !PatrolPoints.empty()) return;
    PatrolPoints = std::move(found);
    // Waypoints left as children would travel with the character, and it could never reach them.
    for (auto& p : PatrolPoints)
        p->GetTransform().SetParent(nullptr, true);
}

// One step runs every half second and reschedules itself even when patrol is not possible, so
// patrol resumes after a fight. Each step rewrites SlowMove, so a value set elsewhere lasts only
// until the next one.
void BaseCharacter::PatrolUpdate() {
    platform::NavAgent* agent = navMeshAgent.Get();
    if (!PatrolPoints.empty() && !Dead && !CombatTarget && agent && agent->Enabled() && CanMove) {
        IsPatrolling = true;
        SlowMove = SlowOnPatrol;
        // The cooldown counts steps, not seconds, and starts when a destination is given, so it
        // also runs during the walk. A draw of 6 takes six steps to reach 0, and the seventh, 3.5
        // seconds after the draw, first checks for arrival.
        if (PatrolCoolDown > 0) {
            PatrolCoolDown -= 1;
        } else if (GameUtils::HasNavMeshAgentArrived(*agent)) {
            // The index is a public field and the list can be replaced, so it is brought back into
            // range before use.
            if (CurrentPatrolPointIndex < 0 ||
                CurrentPatrolPointIndex >= static_cast<int>(PatrolPoints.size()))
                CurrentPatrolPointIndex = 0;
            if (::PatrolPoint* point = PatrolPoints[CurrentPatrolPointIndex].Get())
                agent->SetDestination(point->GetTransform().Position());
            PatrolCoolDown = platform::Random::Range(0.0f, MaxPatrolDelay);
            CurrentPatrolPointIndex = (CurrentPatrolPointIndex + 1) % static_cast<int>(PatrolPoints.size());
        } else {
            PatrolCoolDown -= 1;
        }
    } else {
        IsPatrolling = false;
        SlowMove = false;
    }
    // One loop per character, however often a level script starts the patrol.
    Cancel(&BaseCharacter::PatrolUpdate);
    Schedule(&BaseCharacter::PatrolUpdate, kPatrolStepSeconds);
}

void BaseCharacter::SetHierarchyName() {
    HierarchyName = GetObject().Name();
}

void BaseCharacter::ClearFollowTarget() {
    FollowTarget = nullptr;
}

void BaseCharacter::AllowStaminaRecharge() {
    allowStaminaRecharge = true;
}

void BaseCharacter::EnableNavMeshAfterDelay(float delay) {
    Schedule(&BaseCharacter::EnableNavMesh, delay);
}

void BaseCharacter::EnableNavMesh() {
    if (navMeshAgent) navMeshAgent->SetEnabled(true);
}

// The combat target is held a little farther out than the basic one, and only its loss raises an
// event.
void BaseCharacter::TargetDistanceCheck() {
    Vec3 own = GetTransform().Position();
    if (::TargetableObject* target = CombatTarget.Get()) {
        if (platform::math::Distance(own, target->GetTransform().Position()) > kCombatTargetRange) {
            CombatTarget = nullptr;
            GameUtils::TriggerEvent(GameEvents::PlayerTargetDisengaged, 0);
        }
    }
    if (::TargetableObject* target = BasicTarget.Get()) {
        if (platform::math::Distance(own, target->GetTransform().Position()) > kBasicTargetRange)
            BasicTarget = nullptr;
    }
}

// The agent is switched off so that it does not compete with UpdateOther, which writes the
// position until landing. Since the jump advances only there, it needs a character that is neither
// player controlled nor sitting.
void BaseCharacter::StartJump(const Vec3& targetPosition) {
    if (navMeshAgent) navMeshAgent->SetEnabled(false);
    if (rigidBody) rigidBody->SetIsKinematic(false);
    jumpEnd = targetPosition;
    jumpStart = GetTransform().Position();
    jumpCounter = 0;
    IsJumping = true;
    if (animator) animator->SetBool(AnimParams::IsJumping, true);
}

void BaseCharacter::EndJump() {
    if (navMeshAgent) navMeshAgent->SetEnabled(true);
    if (rigidBody) rigidBody->SetIsKinematic(true);
    jumpCounter = 0;
    IsJumping = false;
    if (animator) animator->SetBool(AnimParams::IsJumping, false);
}

void BaseCharacter::SetSlowMoveTimer(float seconds) {
    SlowMove = true;
    Schedule(&BaseCharacter::ClearSlowMove, seconds);
}

void BaseCharacter::ClearSlowMove() {
    SlowMove = false;
}

// UpdateOther tests Sitting before IsJumping, so sitting wins and holds the agent's speed at 0
// each frame.
void BaseCharacter::Sit() {
    Sitting = true;
    if (animator) animator->SetBool(AnimParams::Sitting, true);
    if (navMeshAgent) navMeshAgent->SetUpdatePosition(false);
}

void BaseCharacter::Stand() {
    Sitting = false;
    if (animator) animator->SetBool(AnimParams::Sitting, false);
    if (navMeshAgent) navMeshAgent->SetUpdatePosition(true);
}
