/*
 * Runs a boss who walks slowly towards his target and strikes with a scepter when close.
 * EnableAttackMode starts a repeating sphere check on the shared brain, and OnUpdate acts only
 * while that brain reports a live target. A strike schedules an area event and a thunder effect to
 * follow the swing.
 */
#include "characters/bosses/Agamemnon.h"

#include "characters/base/BaseCharacter.h"
#include "characters/bosses/BossMoves.h"
#include "characters/weapons/RangedAmmo.h"
#include "characters/weapons/Scepter.h"
#include "characters/weapons/ThunderStrike.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameUtils.h"
#include "platform/animation/Animator.h"
#include "platform/core/Services.h"
#include "platform/render/ParticleEffect.h"

using platform::Vec3;

namespace {
constexpr float kAnimationSpeed = 0.6f;
constexpr float kWalkInBeyond = 4;
// Both delays count from the start of the swing, so the thunder follows the event by 0.15 seconds.
constexpr float kScepterEvent = 0.6f;
constexpr float kThunder = 0.75f;
constexpr float kThunderAhead = 7;
constexpr float kThunderRight = 2;
}  // namespace

void Agamemnon::Describe(platform::TypeInfo<Agamemnon>& t) {
    t.Summary("The auto-shop's scepter boss, beside his BaseCharacter.");
    t.Field("minScepterDistance", &Agamemnon::minScepterDistance);
    t.Field("ThunderEffect", &Agamemnon::ThunderEffect);
    t.Field("ExplosionEffect", &Agamemnon::ExplosionEffect);
    t.Field("CherryBomb", &Agamemnon::CherryBomb);
    t.Method("EnableAttackMode", &Agamemnon::EnableAttackMode);
    t.Method("SphereCheck", &Agamemnon::SphereCheck);
    t.Method("TriggerScepterEvent", &Agamemnon::TriggerScepterEvent);
    t.Method("PlayThunder", &Agamemnon::PlayThunder);
    t.Method("ThrowCherryBomb", &Agamemnon::ThrowCherryBomb);
}

void Agamemnon::OnCreate() {
    brain.Sweep.Radius = 30;
    brain.Sweep.Direction = {0, -1, 0};
    brain.Sweep.Length = 3;
    brain.Take(GetComponent<::BaseCharacter>());
}

void Agamemnon::OnStart() {
    if (auto* animator = GetComponent<platform::Animator>()) animator->SetSpeed(kAnimationSpeed);
}

void Agamemnon::EnableAttackMode() {
    if (::BaseCharacter* self = BaseCharacter()) self->SetCombatStance();
    // The guard keeps repeated calls from adding a second loop, and the random first delay spreads
    // the checks of several characters over different frames.
    if (!IsScheduled(&Agamemnon::SphereCheck))
        ScheduleRepeating(&Agamemnon::SphereCheck, platform::Random::Range(0.0f, 0.5f), 0.5f);
}

void Agamemnon::SphereCheck() {
    BossMoves::SphereCheckUnlessJumping(brain);
}

void Agamemnon::ThrowCherryBomb() {
    BossMoves::ThrowCherryBomb(BaseCharacter(), CherryBomb.Get());
}

void Agamemnon::OnUpdate() {
    ::BaseCharacter* target = brain.LiveTarget();
    if (!target) return;
    ::BaseCharacter& self = *BaseCharacter();
    // Set every frame because BaseCharacter's patrol step clears it while there is a combat
    // target.
    self.SlowMove = true;
    float d = brain.DistanceTo(*target);
    bool scepterReady = self.Scepter && self.Scepter->CoolDown == 0;
    // The strike is tested before walking, so he swings as soon as he is in range, even in
    // mid-chase. While a swing or cooldown lasts, he falls through to the movement below.
    if (d < minScepterDistance && !self.SwingingScepter && scepterReady && brain.SameArea(*target)) {
        self.ScepterSwing();
        Schedule(&Agamemnon::TriggerScepterEvent, kScepterEvent);
        Schedule(&Agamemnon::PlayThunder, kThunder);
        return;
    }
    if (!brain.AgentReady()) return;
    // Beyond 4 units he closes in; nearer than that, or when he may not move, he stops.
    if (d > kWalkInBeyond && self.CanMove)
        brain.Chase(*target);
    else
        brain.Stop();
}

void Agamemnon::TriggerScepterEvent() {
    GameUtils::TriggerEvent(GameEvents::AgamemnonScepterAoe, 0);
}

void Agamemnon::PlayThunder() {
    ::BaseCharacter* self = BaseCharacter();
    // This runs 0.75 seconds after the swing began, so the character is looked up afresh.
    if (!self) return;
    ThunderStrike(*self, ThunderEffect.Get(), kThunderAhead, kThunderRight);
}
