// TargetSweep: the search by which an enemy brain picks its combat target, shared by the Daredev
// aliens, the gym coach and the bosses. Each holds one by value with its own numbers (radius, cast
// direction and length) and runs it from its repeating SphereCheck step.
//
// One sweep, on a character without a CombatTarget: a sphere of Radius is cast from the character's
// position along Direction for Length; start overlaps count, so it covers everything within about
// Radius. The hits are walked in the order the cast returns them (no sorting of our own) and the
// first candidate becomes the CombatTarget. A candidate is a live character of the other side, on
// the same object layer (the same area), that is either the hero while he is not an enemy, or a
// non-hero enemy. So a hostile sweeper only ever takes the hero, and one under mind control only
// takes hostile characters other than the hero.
//
// Reads GameManager::CurrentPlayerCharacter (the hero; without one only non-hero enemies qualify).
#pragma once

#include "platform/core/Math.h"

class BaseCharacter;

struct TargetSweep {
    float Radius = 20;
    platform::Vec3 Direction{0, 1, 0};
    float Length = 0.5f;

    // Does nothing while the sweeper has a target. Returns whether it has one afterwards.
    bool Run(BaseCharacter& sweeper) const;

    // The candidate rule on its own, for callers that already hold a list of characters.
    static bool IsCandidate(const BaseCharacter& sweeper, const BaseCharacter& other,
                            const BaseCharacter* hero);
};
