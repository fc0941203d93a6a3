/*
 * Sets up a level character and handles its backpack, idle stance and inventory effect. Describe
 * registers the fields and methods by name. OnCreate then caches the components the character
 * works with and puts it into its resting look, and OnStart builds on those cached pointers to set
 * timers going or, for the player, to hide the weapons. A character need not have every part, so a
 * lookup may leave a null pointer and the code tests each one before using it.
 */
#include "characters/base/BaseCharacter.h"

#include "characters/base/AnimParams.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "characters/kids/AuditoriumKid.h"
#include "characters/weapons/Bat.h"
#include "characters/weapons/Duveru.h"
#include "characters/weapons/Javelin.h"
#include "characters/weapons/Scepter.h"
#include "characters/weapons/Sling.h"
#include "characters/weapons/Slingshot.h"
#include "characters/weapons/Spear.h"
#include "characters/weapons/Sword.h"
#include "core/flow/GameUtils.h"
#include "interface/hud/StaminaBar.h"
#include "interface/inventory/Backpack.h"
#include "interface/inventory/Inventory.h"
#include "interface/items/ConsumableItem.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Canvas.h"

using platform::Vec3;

// The starting values of these two statics are repeated in ResetStatics, so a change to one place
// needs the same change in the other.
float BaseCharacter::MinWindUp = 1;
float BaseCharacter::MaxWindUp = 2;

namespace {

// True when the name contains "head" in any letter case: "Head_L" becomes "head_l" and matches,
// and so does "Forehead", since the word may stand anywhere in the name.
bool NameHasHead(const std::string& name) {
    std::string lower = name;
    // Works on a copy, leaving the object's own name alone. The lambda takes unsigned char because
    // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
    // letters.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.find("head") != std::string::npos;
}

}  // namespace

// Ties each name string to a member. The compiler checks the member pointer but not the string, so
// a renamed member keeps its old registered name until the string is changed as well.
void BaseCharacter::Describe(platform::TypeInfo<BaseCharacter>& t) {
    t.Summary(
        "The component every character of a level carries (hero, kids, creatures, students, aliens, worms, "
        "bosses).");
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

    // Among these are the methods that OnStart hands to the scheduler: TargetDistanceCheck, Die,
    // ApplyStartDestination and PatrolUpdate.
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
    t.Method("BatSwing", &BaseCharacter::BatSwing);
    t.Method("ScepterSwing", &BaseCharacter::ScepterSwing);
    t.Method("JavelinThrow", &BaseCharacter::JavelinThrow);
    t.Method("SlingShot", &BaseCharacter::SlingShot);
    t.Method("SpearThrust", &BaseCharacter::SpearThrust);
    t.Method("ClearSwordSwing", &BaseCharacter::ClearSwordSwing);
    t.Method("ClearBatSwing", &BaseCharacter::ClearBatSwing);
    t.Method("ClearScepter", &BaseCharacter::ClearScepter);
    t.Method("ResetLayer8Weight", &BaseCharacter::ResetLayer8Weight);
    t.Method("ClearJavelinThrow", &BaseCharacter::ClearJavelinThrow);
    t.Method("ClearSlingShot", &BaseCharacter::ClearSlingShot);
    t.Method("ClearSpearThrust", &BaseCharacter::ClearSpearThrust);
    t.Method("ReleaseSlingshot", &BaseCharacter::ReleaseSlingshot);
    t.Method("ClearSlingshot", &BaseCharacter::ClearSlingshot);
    t.Method("ClearDuveru", &BaseCharacter::ClearDuveru);
    t.Method("ShieldUp", &BaseCharacter::ShieldUp);
    t.Method("ShieldDown", &BaseCharacter::ShieldDown);
    t.Method("ClearHit", &BaseCharacter::ClearHit);
    t.Method("GetUp", &BaseCharacter::GetUp);
    t.Method("ReenableMovement", &BaseCharacter::ReenableMovement);
    t.Method("Die", &BaseCharacter::Die);
    t.Method("FinishDeath", &BaseCharacter::FinishDeath);
    t.Method("ReleaseHoldingItems", &BaseCharacter::ReleaseHoldingItems);
    t.Method("UnDie", &BaseCharacter::UnDie);
    t.Method("Roll", &BaseCharacter::Roll);
    t.Method("ClearRoll", &BaseCharacter::ClearRoll);
    t.Method("ClearForceSlide", &BaseCharacter::ClearForceSlide);
    t.Method("SetBackToEnemy", &BaseCharacter::SetBackToEnemy);
    t.Method("EnableCrazyEyes", &BaseCharacter::EnableCrazyEyes);
    t.Method("DisableCrazyEyes", &BaseCharacter::DisableCrazyEyes);
}

void BaseCharacter::ResetStatics() {
    // Statics outlive any single character, so changed wind-up limits would otherwise carry over;
    // this puts back the values they are defined with.
    MinWindUp = 1;
    MaxWindUp = 2;
}

// ---- life cycle ----------------------------------------------------------------------------------

void BaseCharacter::OnCreate() {
    platform::Object& self = GetObject();
    // These three are looked up on the character's own object, while the canvas, stamina bar,
    // inventory and weapons are searched for among its children too.
    navMeshAgent = GetComponent<platform::NavAgent>();
    animator = GetComponent<platform::Animator>();
    collider = GetComponent<platform::Collider>();
    canvas = self.GetComponentInChildren<platform::Canvas>();
    staminaBar = self.GetComponentInChildren<::StaminaBar>();
    // The leading :: is needed because the member has the same name as its class and hides it
    // inside this scope. The weapons and the backpack below follow the same pattern.
    Inventory = self.GetComponentInChildren<::Inventory>();
    Slingshot = self.GetComponentInChildren<::Slingshot>();
    Sword = self.GetComponentInChildren<::Sword>();
    Bat = self.GetComponentInChildren<::Bat>();
    Scepter = self.GetComponentInChildren<::Scepter>();
    Spear = self.GetComponentInChildren<::Spear>();
    Javelin = self.GetComponentInChildren<::Javelin>();
    Sling = self.GetComponentInChildren<::Sling>();
    Duveru = self.GetComponentInChildren<::Duveru>();
    // Remembers the agent's speed as it stands at creation, before this class changes it; a
    // character without an agent gets 0.
    startSpeed = navMeshAgent ? navMeshAgent->Speed() : 0;
    rigidBody = GetComponent<platform::Rigidbody>();
    Backpack = self.GetComponentInChildren<::Backpack>();

    // Has to follow the Backpack lookup above: with the pointer still null, HideBackpack would set
    // the flag but leave the mesh showing.
    if (!WearingBackpack) HideBackpack();

    // Characters with an AuditoriumKid component get no eye effect, so their
    // CrazyEyesParticleSystem is not set here.
    if (!GetComponent<AuditoriumKid>()) {
        platform::Object* eyesTemplate = platform::Find("CrazyEyesTemplate");
        // A scene without the template object, or whose template lacks a particle effect, simply
        // skips the effect.
        platform::ParticleEffect* eyes =
            eyesTemplate ? eyesTemplate->GetComponent<platform::ParticleEffect>() : nullptr;
        if (eyes) {
            for (platform::Object* part : GameUtils::GetAllChildrenRecursive(self)) {
                // Every part whose name matches gets its own copy of the template, parented to
                // that part.
                if (!NameHasHead(part->Name())) continue;
                platform::Object* copy = platform::Instantiate(*eyesTemplate, part, false);
                // The small lift is in the part's own space, so it follows the part as it moves
                // and turns.
                copy->GetTransform().SetLocalPosition(Vec3(0, 0.005f, 0));
                // The copy starts switched off, so nothing shows at creation.
                copy->SetActive(false);
                // With several matching parts, the field ends up pointing at the copy made for the
                // last one visited.
                CrazyEyesParticleSystem = copy->GetComponent<platform::ParticleEffect>();
            }
        }
    }

    // Held items start inactive; empty slots in the list are allowed and passed over.
    for (auto& item : HoldingItems)
        if (item) item->GetObject().SetActive(false);
}

void BaseCharacter::OnStart() {
    // Covers a character whose Dead flag is already set when it starts. Die runs after a delay of
    // 1, and the rest of this method still runs meanwhile.
    if (Dead) Schedule(&BaseCharacter::Die, 1);
    Sprinting = 1;
    RollDirection = Vec3(0);

    // The first check and the period are drawn separately for each character, so a crowd started
    // in the same frame spreads its checks over many frames. With draws of 0.3 and 0.4, the checks
    // fall due at 0.3, 0.7 and 1.1.
    float firstCheck = platform::Random::Range(0.25f, 0.5f);
    float checkPeriod = platform::Random::Range(0.25f, 0.5f);
    ScheduleRepeating(&BaseCharacter::TargetDistanceCheck, firstCheck, checkPeriod);

    // The player starts with empty hands, and the return below means a start destination or patrol
    // setting has no effect here on a player-controlled character.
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
    // The zero vector stands for "no destination", so the exact world origin cannot be used as
    // one.
    if (StartDestination != Vec3(0)) Schedule(&BaseCharacter::ApplyStartDestination, 1);
    if (SetPatrolPointsOnStart) {
        // Must come before the emptiness test, which decides whether there is anything to patrol.
        // The first PatrolUpdate has a delay of 2, later than the start destination's 1.
        SetPatrolPoints();
        if (!PatrolPoints.empty()) Schedule(&BaseCharacter::PatrolUpdate, 2);
    }
}

void BaseCharacter::OnDestroy() {
    // The repeating check has no end of its own, so it is stopped when the character goes.
    Cancel(&BaseCharacter::TargetDistanceCheck);
}

void BaseCharacter::ShowBackpack() {
    // The flag is set even if there is no backpack object, so it records the state and does not
    // prove that a mesh is visible.
    WearingBackpack = true;
    if (Backpack)
        if (auto* r = Backpack->GetComponent<platform::MeshRenderer>()) r->SetEnabled(true);
}

void BaseCharacter::HideBackpack() {
    WearingBackpack = false;
    // Only the renderer is switched off; the backpack object stays active, and ShowBackpack can
    // bring it back by enabling the same renderer.
    if (Backpack)
        if (auto* r = Backpack->GetComponent<platform::MeshRenderer>()) r->SetEnabled(false);
}

void BaseCharacter::SetCombatStance() {
    // The stance is a number parameter and not a flag, so it is set with SetFloat: 1 here, and 0
    // in SetDefaultIdleStance.
    if (animator) animator->SetFloat(AnimParams::CombatStance, 1);
}

void BaseCharacter::SetDefaultIdleStance() {
    if (animator) animator->SetFloat(AnimParams::CombatStance, 0);
}

void BaseCharacter::PlayInventoryEffect() {
    // The effect is optional; a character without one does nothing here.
    if (InventoryParticleSystem) InventoryParticleSystem->Play();
}
