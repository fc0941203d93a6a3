// HeldWeapon: what the sword, bat, spear and scepter share without inheritance: finding the holder,
// the cool-down count-down, and the contact rule that decides who a blow hurts.
#pragma once

#include <string_view>

#include "platform/core/Math.h"

class BaseCharacter;
namespace platform {
class Component;
class Collider;
}  // namespace platform

namespace HeldWeapon {

// The BaseCharacter of the nearest ancestor that carries one, the parent first; none without one.
BaseCharacter* FindHolder(const platform::Component& weapon);

// Counts a cool-down down by the frame time, never below 0.
void CountDown(float& coolDown);

struct Rule {
    bool BaseCharacter::*Busy;  // the holder's hit window for this weapon
    int Damage;
    std::string_view HitLine;  // empty: the weapon writes no hit line
};

// The contact of a live character with the weapon: the hit line, then, inside the holder's hit
// window, the victim turns on its attacker, loses the damage and is hit, and a victim that died
// clears the attacker's target. Returns whether damage was dealt (the caller applies its hit-stop).
bool Strike(BaseCharacter* holder, platform::Collider& other, const Rule& rule);

// The hit-stop: the holder's animation nearly freezes until the weapon restores its speed.
void SlowHolderAnimation(BaseCharacter* holder);
void RestoreHolderAnimation(BaseCharacter* holder);

}  // namespace HeldWeapon
