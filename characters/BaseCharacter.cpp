/*
 * Moves and animates a character: each frame the stick (for the hero) or the nav agent's velocity
 * (for others) becomes movement and animator parameters, then stamina is settled, and a late step
 * turns the body to its combat target. Component pointers are looked up once at creation and
 * tested before use, so a character may lack weapons, animator or agent. Slower work, such as
 * range checks, the patrol step and the ends of timed states, runs through scheduled calls by
 * method name. SlowMove, WindUp and RollDirection are shared between these paths, and the last
 * writer wins.
 */
#include "characters/BaseCharacter.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "characters/AuditoriumKid.h"
#include "characters/Bat.h"
#include "characters/Duveru.h"
#include "characters/Javelin.h"
#include "characters/PatrolPoint.h"
#include "characters/Scepter.h"
#include "characters/Sling.h"
#include "characters/Slingshot.h"
#include "characters/Spear.h"
#include "characters/Sword.h"
#include "characters/TargetableObject.h"
#include "core/GameEvents.h"
#include "core/GameUtils.h"
#include "interface/Backpack.h"
#include "interface/ConsumableItem.h"
#include "interface/Inventory.h"
#include "interface/StaminaBar.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Canvas.h"

using platform::Vec3;

float BaseCharacter::MinWindUp = 1;
float BaseCharacter::MaxWindUp = 2;

namespace {
// Below this speed a character counts as standing: the hero's sprint ends and stamina refills
// three times as fast.
constexpr float kStandingSpeed = 0.1f;
constexpr float kPatrolStepSeconds = 0.5f;
constexpr float kCombatTargetRange = 30;
constexpr float kBasicTargetRange = 25;
constexpr float kStaminaRechargeDelay = 3;

// Matches anywhere in the name and in any case, so "Head_end" and "Forehead" both count. The
// unsigned char matters, as tolower is undefined for negative values other than EOF.
bool NameHasHead(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.find("head") != std::string::npos;
}

// Flattening comes before normalising, so the result has full length even when the vector was
// tilted.
Vec3 FlatUnit(const Vec3& v) {
    return platform::math::Normalized(GameUtils::Flatten(v));
}
}  // namespace

void BaseCharacter::Describe(platform::TypeInfo<BaseCharacter>& t) {
    t.Field("HierarchyName", &BaseCharacter::HierarchyName);
    t.Field("IsEnemy", &BaseCharacter::IsEnemy);
    t.Field("SpeedAnimationMult", &BaseCharacter::SpeedAnimationMult);
    t.Field("StartDestination", &BaseCharacter::StartDestination);
    t.Field("IsPlayerControlled", &BaseCharacter::IsPlayerControlled);
    t.Field("CanMove", &BaseCharacter::CanMove);
    t.Field("SlowMove", &BaseCharacter::SlowMove);
    t.Field("SlowOnPatrol", &BaseCharacter::SlowOnPatrol);
    t.Field("FollowTarget", &BaseCharacter::FollowTarget);
    t.Field("FollowDistance", &BaseCharacter::FollowDistance);
    t.Field("Health", &BaseCharacter::Health);
    t.Field("AutoLookAtCombatTarget", &BaseCharacter::AutoLookAtCombatTarget);
    t.Field("HoldingItems", &BaseCharacter::HoldingItems);
    t.Field("Sitting", &BaseCharacter::Sitting);
    t.Field("JavelinCoolDown", &BaseCharacter::JavelinCoolDown);
    t.Field("SlingCoolDown", &BaseCharacter::SlingCoolDown);
    t.Field("SpearCoolDown", &BaseCharacter::SpearCoolDown);
    t.Field("SwordCoolDown", &BaseCharacter::SwordCoolDown);
    t.Field("BatCoolDown", &BaseCharacter::BatCoolDown);
    t.Field("ScepterCoolDown", &BaseCharacter::ScepterCoolDown);
    t.Field("WearingBackpack", &BaseCharacter::WearingBackpack);
    t.Field("MaxSprintTimeSeconds", &BaseCharacter::MaxSprintTimeSeconds);
    t.Field("Stamina", &BaseCharacter::Stamina);
    t.Field("Dead", &BaseCharacter::Dead);
    t.Field("InventoryParticleSystem", &BaseCharacter::InventoryParticleSystem);
    t.Field("SetPatrolPointsOnStart", &BaseCharacter::SetPatrolPointsOnStart);
    t.Field("PatrolCoolDown", &BaseCharacter::PatrolCoolDown);
    t.Field("CurrentPatrolPointIndex", &BaseCharacter::CurrentPatrolPointIndex);
    t.Field("MaxPatrolDelay", &BaseCharacter::MaxPatrolDelay);

    // Schedule, ScheduleRepeating and Cancel name methods by these strings, so renaming one means
    // changing it here and at its calls.
    t.Method("SetSpeed", &BaseCharacter::SetSpeed);
    t.Method("ApplyStartDestination", &BaseCharacter::ApplyStartDestination);
    t.Method("SetPatrolPoints", &BaseCharacter::SetPatrolPoints);
    t.Method("PatrolUpdate", &BaseCharacter::PatrolUpdate);
    t.Method("SetHierarchyName", &BaseCharacter::SetHierarchyName);
    t.Method("ClearFollowTarget", &BaseCharacter::ClearFollowTarget);
    t.Method("AllowStaminaRecharge", &BaseCharacter::AllowStaminaRecharge);
    t.Method("EnableNavMeshAfterDelay", &BaseCharacter::EnableNavMeshAfterDelay);
    t.Method("EnableNavMesh", &BaseCharacter::EnableNavMesh);
    t.Method("TargetDistanceCheck", &BaseCharacter::TargetDistanceCheck);
    t.Method("EndJump", &BaseCharacter::EndJump);
    t.Method("SetSlowMoveTimer", &BaseCharacter::SetSlowMoveTimer);
    t.Method("ClearSlowMove", &BaseCharacter::ClearSlowMove);
    t.Method("Sit", &BaseCharacter::Sit);
    t.Method("Stand", &BaseCharacter::Stand);
    t.Method("ShowBackpack", &BaseCharacter::ShowBackpack);
    t.Method("HideBackpack", &BaseCharacter::HideBackpack);
    t.Method("SetCombatStance", &BaseCharacter::SetCombatStance);
    t.Method("SetDefaultIdleStance", &BaseCharacter::SetDefaultIdleStance);
    t.Method("PlayInventoryEffect", &BaseCharacter::PlayInventoryEffect);
    t.Method("SwordSwing", &BaseCharacter::SwordSwing);
    t.Method("ScepterSwing", &BaseCharacter::ScepterSwing);
    t.Method("ReleaseSlingshot", &BaseCharacter::ReleaseSlingshot);
    t.Method("ClearSlingshot", &BaseCharacter::ClearSlingshot);
    t.Method("ClearDuveru", &BaseCharacter::ClearDuveru);
    t.Method("ShieldUp", &BaseCharacter::ShieldUp);
    t.Method("ShieldDown", &BaseCharacter::ShieldDown);
    t.Method("Die", &BaseCharacter::Die);
    t.Method("Roll", &BaseCharacter::Roll);
    t.Method("ClearRoll", &BaseCharacter::ClearRoll);
}

// The limits are static and shared by all characters, so a change made in play lasts until this
// runs. The values repeat the initialisers above and have to be changed together with them.
void BaseCharacter::ResetStatics() {
    MinWindUp = 1;
    MaxWindUp = 2;
}

// ---- life cycle ----------------------------------------------------------------------------------

void BaseCharacter::OnCreate() {
    platform::Object& self = GetObject();
    navMeshAgent = GetComponent<platform::NavAgent>();
    animator = GetComponent<platform::Animator>();
    collider = GetComponent<platform::Collider>();
    canvas = self.GetComponentInChildren<platform::Canvas>();
    staminaBar = self.GetComponentInChildren<::StaminaBar>();
    Inventory = self.GetComponentInChildren<::Inventory>();
    Slingshot = self.GetComponentInChildren<::Slingshot>();
    Sword = self.GetComponentInChildren<::Sword>();
    Bat = self.GetComponentInChildren<::Bat>();
    Scepter = self.GetComponentInChildren<::Scepter>();
    Spear = self.GetComponentInChildren<::Spear>();
    Javelin = self.GetComponentInChildren<::Javelin>();
    Sling = self.GetComponentInChildren<::Sling>();
    Duveru = self.GetComponentInChildren<::Duveru>();
    // The speed the agent was set up with. It is the base for slow movement and is put back into
    // the agent every walking frame.
    startSpeed = navMeshAgent ? navMeshAgent->Speed() : 0;
    rigidBody = GetComponent<platform::Rigidbody>();
    Backpack = self.GetComponentInChildren<::Backpack>();

    // Has to follow the lookup of Backpack, whose renderer it switches off.
    if (!WearingBackpack) HideBackpack();

    if (!GetComponent<AuditoriumKid>()) {
        platform::Object* eyesTemplate = platform::Find("CrazyEyesTemplate");
        platform::ParticleEffect* eyes =
            eyesTemplate ? eyesTemplate->GetComponent<platform::ParticleEffect>() : nullptr;
        if (eyes) {
            // Every part with "head" in its name gets its own inactive copy of the effect; if
            // there are several, the field keeps the last one.
            for (platform::Object* part : GameUtils::GetAllChildrenRecursive(self)) {
                if (!NameHasHead(part->Name())) continue;
                platform::Object* copy = platform::Instantiate(*eyesTemplate, part, false);
                copy->GetTransform().SetLocalPosition(Vec3(0, 0.005f, 0));
                copy->SetActive(false);
                CrazyEyesParticleSystem = copy->GetComponent<platform::ParticleEffect>();
            }
        }
    }

    for (auto& item : HoldingItems)
        if (item) item->GetObject().SetActive(false);
}

void BaseCharacter::OnStart() {
    // A character placed in the scene as already dead takes its death pose a second after the
    // start.
    if (Dead) Schedule("Die", 1);
    // A factor on speed: 1 is the normal pace and anything above 1 counts as sprinting.
    Sprinting = 1;
    RollDirection = Vec3(0);

    // Random start and period spread the checks of many characters over different frames.
    float firstCheck = platform::Random::Range(0.25f, 0.5f);
    float checkPeriod = platform::Random::Range(0.25f, 0.5f);
    ScheduleRepeating("TargetDistanceCheck", firstCheck, checkPeriod);

    // The hero starts with his weapons hidden and leaves here, so a start destination and a patrol
    // on start apply to the others only.
    if (IsPlayerControlled) {
        if (Sword) Sword->Hide();
        if (Slingshot) Slingshot->Hide();
        if (Spear) Spear->Hide();
        if (Bat) Bat->Hide();
        if (Scepter) Scepter->Hide();
        if (Javelin) Javelin->Hide();
        if (Sling) Sling->Hide();
        if (Duveru) Duveru->Hide();
        return;
    }
    // Zero means no destination, so the world origin itself cannot be given as one.
    if (StartDestination != Vec3(0)) Schedule("ApplyStartDestination", 1);
    if (SetPatrolPointsOnStart) {
        SetPatrolPoints();
        if (!PatrolPoints.empty()) Schedule("PatrolUpdate", 2);
    }
}

void BaseCharacter::OnDestroy() {
    Cancel("TargetDistanceCheck");
}

// ---- the frame -----------------------------------------------------------------------------------

void BaseCharacter::OnUpdate() {
    platform::NavAgent* agent = navMeshAgent.Get();
    // While Hit is set neither movement update runs: the agent is held still and the animator
    // keeps its last speeds. Stamina is settled in any case, even without an agent.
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
    // Only longer input is shortened. A diagonal (1, 1) becomes about (0.71, 0.71) and is no
    // faster than straight ahead, while a half-pushed stick keeps its half speed.
    if (glm::length(Axes) > 1) Axes = glm::normalize(Axes);
    float s = agent.Speed();

    // Without a main camera the stick has no axes to act along.
    Vec3 right(0), forward(0);
    if (platform::Camera* cam = platform::Camera::Main()) {
        right = FlatUnit(cam->GetTransform().Right());
        forward = FlatUnit(cam->GetTransform().Forward());
    }
    Vec3 v = right * (Axes.x * s) + forward * (Axes.y * s);
    // A roll adds 1.25 times the agent's speed on top of the stick, and the sprint factor then
    // multiplies both. At speed 4, with stick and a unit roll both forward and no sprint, that
    // makes 4 + 5 = 9.
    v += RollDirection * s * 1.25f;
    v *= Sprinting;
    platform::Animator* anim = animator.Get();
    // These limits come after roll and sprint so that neither can get past them: first a full
    // stop, then the cap at a third of the base speed.
    if (!CanMove || (anim && anim->GetBool("Death"))) v = Vec3(0);
    if (SlowMove) v = math::ClampMagnitude(v, startSpeed / 3);
    // SpeedX and SpeedZ are relative to the way the character faces, so the world velocity is
    // turned into its own axes.
    Vec3 local = GetTransform().InverseTransformDirection(v);
    float magnitude = math::Magnitude(v);
    // Standing still ends a sprint. UpdateStamina runs later in the same frame, sees the change
    // and sends the stop event.
    if (magnitude < kStandingSpeed) Sprinting = 1;
    agent.SetVelocity(v);
    SetSpeedParameters(s, local, magnitude);
}

void BaseCharacter::UpdateOther(platform::NavAgent& agent) {
    // Sitting, jumping and walking exclude each other, in that order, so a jump makes no progress
    // while the character sits. The zero speed set in the first two needs no undoing, because the
    // walking branch sets the speed anew each frame.
    if (Sitting) {
        agent.SetSpeed(0);
        SetSpeedParametersToZero();
    } else if (IsJumping) {
        agent.SetSpeed(0);
        SetSpeedParametersToZero();
        // jumpCounter is the fraction of the jump done, from 0 to 1.
        float c = std::clamp(jumpCounter + platform::Time::DeltaTime() / jumpSeconds, 0.0f, 1.0f);
        jumpCounter = c;
        Vec3 p = platform::math::Lerp(jumpStart, jumpEnd, c);
        // The peak lies jumpHeight above the mean of both ends, and height runs in a straight line
        // up to it and down again. From y 0 to y 2 with jumpHeight 3 the peak is 4; a quarter of
        // the way through y is 2, at three quarters it is 3.
        float peak = jumpHeight + (jumpStart.y + jumpEnd.y) / 2;
        p.y = c < 0.5f ? platform::math::Lerp(jumpStart.y, peak, 2 * c)
                       : platform::math::Lerp(peak, jumpEnd.y, 2 * (c - 0.5f));
        // The landing is the end point itself, free of the blend's rounding.
        GetTransform().SetPosition(c >= 1 ? jumpEnd : p);
        // The agent is switched on again only after the character stands on the landing point.
        if (c >= 1) EndJump();
    } else {
        agent.SetSpeed(SlowMove ? startSpeed / 3 : startSpeed);
        Vec3 velocity = agent.Velocity();
        // Slow movement also softens the directional parameters. With a base speed of 3 the
        // agent's speed is 1; walking straight ahead at 1 with a multiplier of 1 gives Speed 1 but
        // SpeedZ 0.6.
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
            // Once near enough, the character's own position becomes the destination, which ends
            // the walk on the spot. A combat target suspends following altogether.
            agent.SetDestination(platform::math::Distance(own, target) > FollowDistance ? target : own);
        }
    }

    ::TargetableObject* target = CombatTarget.Get();
    // A target on the character's own side is let go, whichever state it is in. Targets without a
    // BaseCharacter have no side and are kept.
    if (target && target->BaseCharacter && target->BaseCharacter->IsEnemy == IsEnemy) CombatTarget = nullptr;
}

// The parameters are shares of the agent's speed: moving at 3 with speed 4 and a multiplier of 1
// gives 0.75. The hero's sprint factor is not part of the agent's speed, so sprinting takes them
// above 1.
void BaseCharacter::SetSpeedParameters(float speed, const Vec3& local, float magnitude) {
    platform::Animator* anim = animator.Get();
    if (!anim) return;
    // An agent that may not move at all has no speed to measure against.
    if (speed == 0) {
        SetSpeedParametersToZero();
        return;
    }
    anim->SetFloat("Speed", SpeedAnimationMult * magnitude / speed);
    anim->SetFloat("SpeedX", SpeedAnimationMult * local.x / speed);
    anim->SetFloat("SpeedZ", SpeedAnimationMult * local.z / speed);
}

void BaseCharacter::SetSpeedParametersToZero() {
    platform::Animator* anim = animator.Get();
    if (!anim) return;
    anim->SetFloat("Speed", 0);
    anim->SetFloat("SpeedX", 0);
    anim->SetFloat("SpeedZ", 0);
}

// Stamina is a fraction from 0 to 1, and agent may be null, which counts as standing.
void BaseCharacter::UpdateStamina(platform::NavAgent* agent) {
    float dt = platform::Time::DeltaTime();
    float speed = agent ? platform::math::Magnitude(agent->Velocity()) : 0;
    if (Sprinting > 1) {
        // Sprinting gives up the combat target, and does so again in each frame of the sprint.
        CombatTarget = nullptr;
        if (speed > kStandingSpeed) Stamina = std::clamp(Stamina - dt / MaxSprintTimeSeconds, 0.0f, 1.0f);
        // The clamp yields exactly zero, so the equality holds. Refilling is then locked until the
        // scheduled call opens it again.
        if (Stamina == 0) {
            allowStaminaRecharge = false;
            Schedule("AllowStaminaRecharge", kStaminaRechargeDelay);
        }
    } else if (allowStaminaRecharge) {
        // With MaxSprintTimeSeconds at 9, an empty bar fills in 9 seconds of walking or 3 of
        // standing.
        float k = speed < kStandingSpeed ? 3.0f : 1.0f;
        Stamina = std::clamp(Stamina + k * dt / MaxSprintTimeSeconds, 0.0f, 1.0f);
    }
    if (staminaBar) staminaBar->SetValue(Stamina);

    // Comparing with the previous frame's factor sends each event once per change instead of once
    // per frame.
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
            // The target's height is replaced by the character's own, so the body turns sideways
            // but does not tilt up or down.
            t.LookAt(Vec3(at.x, t.Position().y, at.z));
        }
    }
    if (platform::Canvas* c = canvas.Get()) {
        if (platform::Camera* cam = platform::Camera::Main())
            c->GetTransform().LookAt(cam->GetTransform().Position());
    }
}

// ---- operations ----------------------------------------------------------------------------------

void BaseCharacter::SetSpeed(float speed) {
    if (navMeshAgent) navMeshAgent->SetSpeed(speed);
    // Without this the walking branch of UpdateOther would put the old speed back in the next
    // frame.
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
    // Points left under the character would move along with it and could never be reached.
    for (auto& p : PatrolPoints)
        p->GetTransform().SetParent(nullptr, true);
}

void BaseCharacter::PatrolUpdate() {
    platform::NavAgent* agent = navMeshAgent.Get();
    if (!PatrolPoints.empty() && !Dead && !CombatTarget && agent && agent->Enabled() && CanMove) {
        IsPatrolling = true;
        // Rewritten at each step, so on a character with a running patrol this loop overrides a
        // SlowMove set elsewhere.
        SlowMove = SlowOnPatrol;
        // The cool-down counts steps of half a second, not seconds. A value of 2.5 falls to 1.5,
        // 0.5 and -0.5, and the fourth step looks at arrival. It is drawn when a walk begins, so
        // time spent walking uses it up too.
        if (PatrolCoolDown > 0) {
            PatrolCoolDown -= 1;
        } else if (GameUtils::HasNavMeshAgentArrived(*agent)) {
            // The index can be set from outside as a registered field, so a value out of range
            // starts again at the first point.
            if (CurrentPatrolPointIndex < 0 ||
                CurrentPatrolPointIndex >= static_cast<int>(PatrolPoints.size()))
                CurrentPatrolPointIndex = 0;
            // A point that no longer exists is passed over: no new destination is set, but the
            // index still moves on.
            if (::PatrolPoint* point = PatrolPoints[CurrentPatrolPointIndex].Get())
                agent->SetDestination(point->GetTransform().Position());
            PatrolCoolDown = platform::Random::Range(0.0f, MaxPatrolDelay);
            // Wraps round, so three points are visited as 0, 1, 2, 0. The list is known not to be
            // empty here, which keeps the divisor above zero.
            CurrentPatrolPointIndex = (CurrentPatrolPointIndex + 1) % static_cast<int>(PatrolPoints.size());
        } else {
            PatrolCoolDown -= 1;
        }
    } else {
        IsPatrolling = false;
        SlowMove = false;
    }
    // One loop per character, however often a level script starts the patrol.
    Cancel("PatrolUpdate");
    // Scheduled even when the conditions above fail, so a patrol broken off for a combat target
    // resumes by itself once the target is gone.
    Schedule("PatrolUpdate", kPatrolStepSeconds);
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
    Schedule("EnableNavMesh", delay);
}

void BaseCharacter::EnableNavMesh() {
    if (navMeshAgent) navMeshAgent->SetEnabled(true);
}

void BaseCharacter::TargetDistanceCheck() {
    Vec3 own = GetTransform().Position();
    if (::TargetableObject* target = CombatTarget.Get()) {
        // A target at exactly the limit is kept. Losing a combat target is announced by an event,
        // while a basic target is dropped silently.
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

void BaseCharacter::StartJump(const Vec3& targetPosition) {
    // The agent is off during the jump because UpdateOther then sets the position itself.
    // jumpHeight and jumpSeconds are not set here, so the jump uses whatever values they hold.
    if (navMeshAgent) navMeshAgent->SetEnabled(false);
    if (rigidBody) rigidBody->SetIsKinematic(false);
    jumpEnd = targetPosition;
    jumpStart = GetTransform().Position();
    jumpCounter = 0;
    IsJumping = true;
    if (animator) animator->SetBool("IsJumping", true);
}

// Undoes each step of StartJump. It is reached from UpdateOther at the end of the arc and can also
// be called by name.
void BaseCharacter::EndJump() {
    if (navMeshAgent) navMeshAgent->SetEnabled(true);
    if (rigidBody) rigidBody->SetIsKinematic(true);
    jumpCounter = 0;
    IsJumping = false;
    if (animator) animator->SetBool("IsJumping", false);
}

void BaseCharacter::SetSlowMoveTimer(float seconds) {
    SlowMove = true;
    Schedule("ClearSlowMove", seconds);
}

void BaseCharacter::ClearSlowMove() {
    SlowMove = false;
}

void BaseCharacter::Sit() {
    Sitting = true;
    if (animator) animator->SetBool("Sitting", true);
    if (navMeshAgent) navMeshAgent->SetUpdatePosition(false);
}

void BaseCharacter::Stand() {
    Sitting = false;
    if (animator) animator->SetBool("Sitting", false);
    if (navMeshAgent) navMeshAgent->SetUpdatePosition(true);
}

void BaseCharacter::ShowBackpack() {
    WearingBackpack = true;
    // Only the mesh renderer is switched; the backpack object stays active. The flag is set even
    // if there is no backpack.
    if (Backpack)
        if (auto* r = Backpack->GetComponent<platform::MeshRenderer>()) r->SetEnabled(true);
}

void BaseCharacter::HideBackpack() {
    WearingBackpack = false;
    if (Backpack)
        if (auto* r = Backpack->GetComponent<platform::MeshRenderer>()) r->SetEnabled(false);
}

void BaseCharacter::SetCombatStance() {
    if (animator) animator->SetFloat("CombatStance", 1);
}

void BaseCharacter::SetDefaultIdleStance() {
    if (animator) animator->SetFloat("CombatStance", 0);
}

void BaseCharacter::PlayInventoryEffect() {
    if (InventoryParticleSystem) InventoryParticleSystem->Play();
}

// ---- strikes, hits, death and rolls: built whole by their own issue ------------------------------
// So far the wind-ups and the end of a draw keep their flags and WindUp; the strikes themselves
// (animation, cool-down, hit window, the weapon's own step) come with the weapons.

namespace {
template <class W>
bool ReadyToWindUp(const platform::Ref<W>& weapon) {
    // CoolDown has to be exactly zero, so a negative remainder would also count as not ready.
    return weapon && weapon->CoolDown == 0;
}
}  // namespace

void BaseCharacter::AddWindUp(float time) {
    // The first pull jumps straight to the minimum: from 0, adding 0.02 gives 1, the next pull
    // 1.02, and so on up to 2. MinWindUp must not exceed MaxWindUp, or clamp is undefined.
    WindUp = std::clamp(WindUp + time, MinWindUp, MaxWindUp);
}

void BaseCharacter::PullBackSword(float time) {
    if (!ReadyToWindUp(Sword)) return;
    IsPullingBackSword = true;
    AddWindUp(time);
}

void BaseCharacter::SwordSwing() {
    if (!ReadyToWindUp(Sword)) return;
    IsPullingBackSword = false;
    // Back at zero, the next pull starts from the minimum again.
    WindUp = 0;
}

void BaseCharacter::PullBackScepter(float time) {
    if (!ReadyToWindUp(Scepter)) return;
    IsPullingBackScepter = true;
    AddWindUp(time);
}

void BaseCharacter::ScepterSwing() {
    if (!ReadyToWindUp(Scepter)) return;
    IsPullingBackScepter = false;
    WindUp = 0;
}

void BaseCharacter::PullBackSlingshot(float time, RangedAmmo*) {
    if (!ReadyToWindUp(Slingshot)) return;
    // Further calls during the same draw repeat these settings without effect; only WindUp grows.
    if (animator) {
        animator->SetBool("Slingshot", true);
        animator->SetLayerWeight(1, 1);
    }
    AddWindUp(time);
    SlowMove = true;
    IsPullingBackSlingshot = true;
}

void BaseCharacter::ReleaseSlingshot() {
    // The pose, the slow movement and WindUp stay as they are for 0.3 seconds after the release.
    Schedule("ClearSlingshot", 0.3f);
}

void BaseCharacter::ClearSlingshot() {
    // Takes back everything PullBackSlingshot set; a new setting there needs its counterpart here.
    if (animator) {
        animator->SetBool("Slingshot", false);
        animator->SetLayerWeight(1, 0);
    }
    WindUp = 0;
    SlowMove = false;
    IsPullingBackSlingshot = false;
}

void BaseCharacter::PullBackDuveru(float time) {
    if (!ReadyToWindUp(Duveru)) return;
    if (animator) {
        animator->SetBool("Duveru", true);
        // This draw uses animator layer 6, the slingshot layer 1, and each clear method resets
        // only its own.
        animator->SetLayerWeight(6, 1);
    }
    AddWindUp(time);
    SlowMove = true;
    IsPullingBackDuveru = true;
}

void BaseCharacter::ReleaseDuveru(DuveruMode) {}

void BaseCharacter::ClearDuveru() {
    if (animator) {
        animator->SetLayerWeight(6, 0);
        animator->SetBool("Duveru", false);
    }
    WindUp = 0;
    SlowMove = false;
    IsPullingBackDuveru = false;
}
void BaseCharacter::ShieldUp() {}
void BaseCharacter::ShieldDown() {}

// Until the hit reactions land a blow only kills, so that nothing is left frozen in a hit.
void BaseCharacter::SetHit(const Vec3&, bool, bool, bool) {
    // Nothing is subtracted here, so the caller must have lowered Health already.
    if (Health <= 0) Die();
}

// Until the death sequence lands: the character counts as dead and lies in the death pose.
void BaseCharacter::Die() {
    // Set here too because a death need not come from a blow, as with a character that starts out
    // dead.
    Health = 0;
    Dead = true;
    // UpdateHero reads this flag to stop the hero, so it does more than choose the pose.
    if (animator) animator->SetBool("Death", true);
}

// Until the dodge lands a roll only ends itself, so no roll direction is left pushing the hero.
void BaseCharacter::Roll() {
    // More than 0.2 is needed but 0.5 is spent, so a roll at 0.3 is allowed and leaves -0.2 for a
    // moment. The negated comparison also refuses a NaN.
    if (!(Stamina > 0.2f)) {
        ClearRoll();
        return;
    }
    Stamina -= 0.5f;  // the next refill step clamps it
    Rolling = true;
    // RollDirection is in world space, while the animator needs it relative to the way the
    // character faces.
    Vec3 local = GetTransform().InverseTransformDirection(RollDirection);
    if (animator) {
        animator->SetBool("Roll", true);
        animator->SetFloat("RollX", local.x);
        animator->SetFloat("RollZ", local.z);
    }
    Vec3 n = platform::math::Normalized(local);
    // For a level direction, a z share above 0.5 means within 60 degrees of straight ahead or
    // straight back. A roll along (0.8, 0, 0.6) therefore still counts as front and back.
    GameUtils::TriggerEvent(std::fabs(n.z) > 0.5f ? GameEvents::PlayerDodgeFrontAndBack
                                                  : GameEvents::PlayerDodgeLeftAndRight);
    // For this half second UpdateHero keeps adding RollDirection to the hero's velocity.
    Schedule("ClearRoll", 0.5f);
}

// Also runs for a refused roll, so it must not assume that one was under way.
void BaseCharacter::ClearRoll() {
    Rolling = false;
    RollDirection = Vec3(0);
    if (animator) {
        animator->SetBool("Roll", false);
        animator->SetFloat("RollX", 0);
        animator->SetFloat("RollZ", 0);
    }
}
