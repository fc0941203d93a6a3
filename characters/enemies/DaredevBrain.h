// DaredevBrain: the enemy brain that the four Daredev alien components run, held by value in each.
// It only decides: walking, facing, the strike animations, the weapons, damage and death belong to
// the character component and the weapons. The gym coach and the bosses reuse its pieces with their
// own numbers.
//
// Two states: searching (no CombatTarget; SphereCheck runs the sweep every 0.5 s) and engaged (the
// owner's per-frame step strikes, chases, keeps its distance or stands off). The owner's step reads:
//   BaseCharacter* target = brain.LiveTarget();   // handles a dead alien and a dead target
//   if (!target) return;
//   float d = brain.DistanceTo(*target);
//   if (d < range && <weapon free> && brain.SameArea(*target)) { <strike>; return; }
//   if (!brain.AgentReady()) return;
//   brain.Chase(*target);   // or KeepDistance(...), StandOff(...)
#pragma once

#include "characters/enemies/TargetSweep.h"
#include "platform/core/Ref.h"

class BaseCharacter;
namespace platform {
class NavAgent;
}

class DaredevBrain {
public:
    TargetSweep Sweep;

    explicit DaredevBrain(float sweepRadius) { Sweep.Radius = sweepRadius; }

    // The character and its navigation agent, from the owner's own object.
    void Take(BaseCharacter* character);
    BaseCharacter* Character() const;

    void SphereCheck() const;

    // The first steps of the per-frame step: a dead alien drops its target; a target whose
    // character has died (or that is not a character) is let go and the alien stops where it
    // stands. Returns the live target's character, or none.
    BaseCharacter* LiveTarget();
    float DistanceTo(const BaseCharacter& target) const;
    // Both stand in one area: their object layers are equal.
    bool SameArea(const BaseCharacter& target) const;
    bool AgentReady() const;  // active and enabled

    // Operator and tunneler: straight to the target while the alien may move, else stand.
    void Chase(const BaseCharacter& target);
    // Operator and the spear boss, the whole step: a spear thrust at a live target nearer than reach
    // in the same area unless one is under way, otherwise the chase.
    void ThrustOrChase(float reach);
    // Scout and surveyor: walk in while farther than walkInBeyond (and free to move); nearer than
    // range, step 5 units back from the target it faces (also while it may not move); in between,
    // the destination stays.
    void KeepDistance(const BaseCharacter& target, float d, float range, float walkInBeyond);
    // Coach and boss: a point standOff units from the target on the own side (or the own position
    // when already nearer) while free to move, else stand.
    void StandOff(const BaseCharacter& target, float standOff);
    void Stop();

    // The hero's distance for positional sounds; negative without a hero.
    float DistanceToHero() const;

private:
    platform::Ref<BaseCharacter> character;
    platform::Ref<platform::NavAgent> agent;
};

// Sends an enemy's agent to the hero's position plus an offset (the gym level's release of its
// aliens). Nothing else changes; without a hero nothing happens.
void SendToHero(BaseCharacter* character, const platform::Vec3& offset);
