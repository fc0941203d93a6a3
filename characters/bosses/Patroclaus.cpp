/*
 * The boss cycles between fighting and hiding. SphereCheck looks for a target, and a new find
 * starts the countdown to GoInvisible, which drops the target, hides him and starts both the
 * wandering and the countdown to GoVisible. IsInvisible holds the sweep back in between, and
 * OnUpdate fights only while CombatTarget is set, so the two phases stay apart. RandomDestination
 * keeps itself going by scheduling its own next call until GoVisible cancels it.
 */
#include "characters/bosses/Patroclaus.h"

#include "characters/base/BaseCharacter.h"
#include "characters/targeting/TargetableObject.h"
#include "core/flow/GameManager.h"
#include "core/save/GameSettings.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "platform/render/MeshRenderer.h"
#include "world/lights/StageLight.h"

using platform::Vec3;

namespace {
constexpr float kSwordCoolDown = 1.5f;
constexpr float kStance = 1;
// In a full invisible spell of 30 s he picks a spot at 0, 7, 14, 21 and 28 s, five in all.
constexpr float kVisibleFor = 10;
constexpr float kInvisibleFor = 30;
constexpr float kWanderPeriod = 7;
// This must stay below minSwordSwingDistance: at 2.5 against a reach of 3 he halts half a unit
// inside it, while a stand-off of 3 or more could leave him waiting just out of reach.
constexpr float kStandOff = 2.5f;
}  // namespace

void Patroclaus::Describe(platform::TypeInfo<Patroclaus>& t) {
    t.Summary("The auditorium's sword boss, beside his BaseCharacter.");
    t.Field("minSwordSwingDistance", &Patroclaus::minSwordSwingDistance);
    t.Method("SphereCheck", &Patroclaus::SphereCheck);
    t.Method("GoInvisible", &Patroclaus::GoInvisible);
    t.Method("GoVisible", &Patroclaus::GoVisible);
    t.Method("RandomDestination", &Patroclaus::RandomDestination);
    t.Method("SetCombatStance", &Patroclaus::SetCombatStance);
}

void Patroclaus::OnStart() {
    SkinnedMeshRenderers.clear();
    MeshRenderers.clear();
    for (platform::MeshRenderer* r : GetObject().GetComponentsInChildren<platform::MeshRenderer>()) {
        // The search returns both kinds, as a skinned renderer is also a MeshRenderer; the cast
        // puts each into exactly one list.
        if (auto* skinned = dynamic_cast<platform::SkinnedMeshRenderer*>(r))
            SkinnedMeshRenderers.push_back(skinned);
        else
            MeshRenderers.push_back(r);
    }
    brain.Sweep.Radius = 20;
    brain.Sweep.Direction = {0, 1, 0};
    brain.Sweep.Length = 0.5f;
    brain.Take(GetComponent<::BaseCharacter>());
    ScheduleRepeating(&Patroclaus::SphereCheck, platform::Random::Range(0.0f, 0.5f), 0.5f);
    if (::BaseCharacter* self = BaseCharacter()) self->SwordCoolDown = kSwordCoolDown;
    Schedule(&Patroclaus::SetCombatStance, kStance);
    // A spot is a light's place brought to the boss's own height: a light at (4, 9, -2) and a boss
    // at height 0.5 give (4, 0.5, -2). The spots are copied once, so a light that moves later does
    // not move its spot.
    float height = GetTransform().Position().y;
    for (StageLight* light : platform::FindObjectsOfType<StageLight>()) {
        Vec3 at = light->GetTransform().Position();
        randomWalkPositions.push_back({at.x, height, at.z});
    }
}

void Patroclaus::SphereCheck() {
    ::BaseCharacter* self = BaseCharacter();
    if (!self || IsInvisible) return;
    // Whether he had a target is read before the sweep, since only the step from none to one may
    // start the countdown. Otherwise a target kept for 10 s would schedule GoInvisible about 20
    // times, once for each sweep.
    bool had = static_cast<bool>(self->CombatTarget);
    if (brain.Sweep.Run(*self) && !had) Schedule(&Patroclaus::GoInvisible, kVisibleFor);
}

void Patroclaus::SetCombatStance() {
    if (::BaseCharacter* self = BaseCharacter()) self->SetCombatStance();
}

void Patroclaus::FindVovo(const Vec3& offset) {
    SendToHero(BaseCharacter(), offset);
}

void Patroclaus::OnUpdate() {
    ::BaseCharacter* self = BaseCharacter();
    if (!self) return;
    // A dead boss does not vanish later on a find of his last life.
    if (self->Dead && IsScheduled(&Patroclaus::GoInvisible)) Cancel(&Patroclaus::GoInvisible);
    TargetableObject* target = self->CombatTarget.Get();
    if (!target) return;
    ::BaseCharacter* other = target->BaseCharacter.Get();
    // With a dead target he halts and keeps neither stance nor swing going.
    if (!other || other->Dead) {
        brain.Stop();
        return;
    }
    if (!brain.AgentReady()) return;
    brain.StandOff(*other, kStandOff);
    self->SetCombatStance();
    if (brain.DistanceTo(*other) < minSwordSwingDistance && !self->SwingingSword && brain.SameArea(*other))
        self->SwordSwing();
}

void Patroclaus::SetShadowMode(bool drawn) {
    // Hidden means that the shadow is still cast, even when the settings turn shadows off. Once
    // drawn again he follows the settings, and without settings shadows count as enabled.
    platform::ShadowCastingMode mode = platform::ShadowCastingMode::ShadowsOnly;
    if (drawn) {
        bool shadows = !GameSettings::Current || GameSettings::Current->ShadowsEnabled;
        mode = shadows ? platform::ShadowCastingMode::On : platform::ShadowCastingMode::Off;
    }
    for (auto& r : SkinnedMeshRenderers)
        if (r) r->ShadowMode = mode;
    for (auto& r : MeshRenderers)
        if (r) r->ShadowMode = mode;
}

void Patroclaus::GoInvisible() {
    ::BaseCharacter* self = BaseCharacter();
    if (!self || self->Dead) return;
    // Dropping the target also readies the next round: after GoVisible the first find counts as
    // new and starts the countdown again.
    self->CombatTarget = nullptr;
    SetShadowMode(false);
    IsInvisible = true;
    if (self->TargetableObject) self->TargetableObject->IsTargetable = false;
    Schedule(&Patroclaus::GoVisible, kInvisibleFor);
    Schedule(&Patroclaus::RandomDestination, 0);
    self->SetDefaultIdleStance();
    // The hero may already have the boss as his target, and IsTargetable alone does not clear that
    // here.
    if (::BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get()) hero->CombatTarget = nullptr;
}

void Patroclaus::RandomDestination() {
    ::BaseCharacter* self = BaseCharacter();
    // Without stage lights there is nowhere to wander.
    if (!self || randomWalkPositions.empty()) return;
    // The upper bound of the integer range is left out, so five spots give an index from 0 to 4.
    const Vec3& spot = randomWalkPositions[static_cast<size_t>(
        platform::Random::Range(0, static_cast<int>(randomWalkPositions.size())))];
    // Returning before the Schedule below ends the wandering for good, until another GoInvisible
    // starts it.
    if (!GetObject().ActiveInHierarchy() || self->Dead) return;
    if (auto* agent = self->GetComponent<platform::NavAgent>()) agent->SetDestination(spot);
    Schedule(&Patroclaus::RandomDestination, kWanderPeriod);
}

void Patroclaus::GoVisible() {
    ::BaseCharacter* self = BaseCharacter();
    if (!self) return;
    // The reveal runs for a dead boss too, so that his body is drawn; only the walk to the hero
    // asks for a living one.
    SetShadowMode(true);
    if (self->TargetableObject) self->TargetableObject->IsTargetable = true;
    IsInvisible = false;
    // Left scheduled, the next wander step would send him off to a light in the middle of the
    // fight.
    Cancel(&Patroclaus::RandomDestination);
    self->SetCombatStance();
    ::BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    if (hero && GetObject().ActiveInHierarchy() && !self->Dead)
        if (auto* agent = self->GetComponent<platform::NavAgent>())
            agent->SetDestination(hero->GetTransform().Position());
}
