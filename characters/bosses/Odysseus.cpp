/*
 * EnableAttackMode starts three repeating timers, for the jumps, the target sweep and the bombs,
 * and the frame updates do the rest. The character's CombatTarget links them: NextJump clears it,
 * and OnUpdate thrusts only while it is set. OnLateUpdate turns him towards the hero while he is
 * in the air. The timers run on after his death, so the steps behind them must cope with a dead
 * boss.
 */
#include "characters/bosses/Odysseus.h"

#include "characters/base/BaseCharacter.h"
#include "characters/bosses/BossMoves.h"
#include "characters/targeting/TargetableObject.h"
#include "characters/weapons/RangedAmmo.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "core/flow/GameUtils.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"

using platform::Vec3;

namespace {
// Counted from EnableAttackMode, the jumps fall at 1, 6, 11 and 16 s and the bombs at 7, 9, 11 s
// and so on, so the first bomb comes after the second jump.
constexpr float kFirstJump = 1;
constexpr float kJumpPeriod = 5;
constexpr float kFirstBomb = 7;
constexpr float kBombPeriod = 2;
}  // namespace

void Odysseus::Describe(platform::TypeInfo<Odysseus>& t) {
    t.Summary("The library's spear boss, beside his BaseCharacter.");
    t.Field("JumpTargets", &Odysseus::JumpTargets);
    t.Field("currentJumpTarget", &Odysseus::currentJumpTarget);
    t.Field("minAttackDistance", &Odysseus::minAttackDistance);
    t.Field("CherryBomb", &Odysseus::CherryBomb);
    t.Method("EnableAttackMode", &Odysseus::EnableAttackMode);
    t.Method("SphereCheck", &Odysseus::SphereCheck);
    t.Method("NextJump", &Odysseus::NextJump);
    t.Method("ThrowCherryBomb", &Odysseus::ThrowCherryBomb);
}

void Odysseus::OnStart() {
    brain.Sweep.Radius = 10;
    brain.Sweep.Direction = {0, -1, 0};
    brain.Sweep.Length = 3;
    // EnableAttackMode reaches the character through the brain, so it has to be called after this
    // step.
    brain.Take(GetComponent<::BaseCharacter>());
    if (::BaseCharacter* self = BaseCharacter()) self->SpearCoolDown = 1.5f;
}

void Odysseus::EnableAttackMode() {
    ::BaseCharacter* self = BaseCharacter();
    if (!self) return;
    self->SetCombatStance();
    // A second call must not double the circuit, the sweep or the bombs.
    if (!self->Dead && !self->IsJumping && !JumpTargets.empty() && !IsScheduled(&Odysseus::NextJump))
        ScheduleRepeating(&Odysseus::NextJump, kFirstJump, kJumpPeriod);
    // The sweep and the bombs start even without jump points, so a boss with an empty circuit
    // still fights from where he stands.
    if (!IsScheduled(&Odysseus::SphereCheck))
        ScheduleRepeating(&Odysseus::SphereCheck, platform::Random::Range(0.0f, 0.5f), 0.5f);
    if (!IsScheduled(&Odysseus::ThrowCherryBomb))
        ScheduleRepeating(&Odysseus::ThrowCherryBomb, kFirstBomb, kBombPeriod);
}

void Odysseus::SphereCheck() {
    BossMoves::SphereCheckUnlessJumping(brain);
}

void Odysseus::ThrowCherryBomb() {
    BossMoves::ThrowCherryBomb(BaseCharacter(), CherryBomb.Get());
}

void Odysseus::NextJump() {
    ::BaseCharacter* self = BaseCharacter();
    // The test for an empty circuit also protects the remainder below from a division by zero.
    if (!self || self->Dead || JumpTargets.empty()) return;
    // Without a target OnUpdate starts no thrust, and as the sweep pauses in the air, it can find
    // him a new one only after he lands.
    self->CombatTarget = nullptr;
    // The index is a scene field and may hold any number. With 4 points a 7 becomes 0 here, and
    // the next jump goes to point 1.
    if (currentJumpTarget < 0 || currentJumpTarget >= static_cast<int>(JumpTargets.size()))
        currentJumpTarget = 0;
    // An empty slot costs one turn of 5 s: he stays where he is, but the index still moves on, so
    // the circuit cannot get stuck.
    if (platform::Object* point = JumpTargets[static_cast<size_t>(currentJumpTarget)].Get())
        self->StartJump(point->GetTransform().Position());
    currentJumpTarget = (currentJumpTarget + 1) % static_cast<int>(JumpTargets.size());
    GameUtils::TriggerEvent(GameEvents::OdysseusOdysseusJump, std::max(0.0f, brain.DistanceToHero()));
}

// He never walks: a target in reach is thrust at, one out of reach only watched.
void Odysseus::OnUpdate() {
    ::BaseCharacter* self = BaseCharacter();
    if (!self || self->Dead) return;
    TargetableObject* target = self->CombatTarget.Get();
    ::BaseCharacter* other = target ? target->BaseCharacter.Get() : nullptr;
    if (!other || other->Dead) return;
    // ThrustingSpear keeps this per-frame test from starting a thrust on top of a running one.
    if (brain.DistanceTo(*other) < minAttackDistance && !self->ThrustingSpear && brain.SameArea(*other)) {
        platform::Log::Debug("SPEAR THRUST");
        self->SpearThrust();
    }
}

void Odysseus::OnLateUpdate() {
    ::BaseCharacter* self = BaseCharacter();
    ::BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    if (!self || self->Dead || !self->IsJumping || !hero) return;
    platform::Transform& t = self->GetTransform();
    Vec3 look = hero->GetTransform().Position();
    // Aiming at his own height keeps him upright: from a height of 3, a hero at (4, 0, 6) is
    // looked at as (4, 3, 6), so he turns sideways but never tips down.
    look.y = t.Position().y;
    t.LookAt(look);
}
