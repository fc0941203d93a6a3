// The character animator's parameter names and layer numbers, in one place so that the compiler
// checks every use. The animator state machines in the scene data offer exactly these.
#pragma once

namespace AnimParams {
// Movement and stance (numbers).
inline constexpr const char* Speed = "Speed";
inline constexpr const char* SpeedX = "SpeedX";
inline constexpr const char* SpeedZ = "SpeedZ";
inline constexpr const char* CombatStance = "CombatStance";
// Movement and stance (flags).
inline constexpr const char* Sitting = "Sitting";
inline constexpr const char* IsJumping = "IsJumping";
// Strikes and draws (flags).
inline constexpr const char* SwordSwing = "SwordSwing";
inline constexpr const char* BatSwing = "BatSwing";
inline constexpr const char* BatSwing2 = "BatSwing2";
inline constexpr const char* Scepter = "Scepter";
inline constexpr const char* JavelinThrow = "JavelinThrow";  // also the sling's shot
inline constexpr const char* SpearThrust = "SpearThrust";
inline constexpr const char* Slingshot = "Slingshot";
inline constexpr const char* Duveru = "Duveru";
inline constexpr const char* ShieldUp = "ShieldUp";
// Creature bites and tail whips (flags).
inline constexpr const char* Attack = "Attack";
inline constexpr const char* TailAttack = "TailAttack";
// Hits, death and rolls.
inline constexpr const char* Hit = "Hit";
inline constexpr const char* HitX = "HitX";
inline constexpr const char* HitZ = "HitZ";
inline constexpr const char* Death = "Death";  // the death pose and the knock-down
inline constexpr const char* Roll = "Roll";
inline constexpr const char* RollX = "RollX";
inline constexpr const char* RollZ = "RollZ";
}  // namespace AnimParams

// Layers 1 to 8 of the character animator, by what they play.
namespace AnimLayers {
inline constexpr int Slingshot = 1;
inline constexpr int SwordSwing = 2;
inline constexpr int BatSwing = 3;
inline constexpr int BatSwingAlternate = 4;
inline constexpr int Throw = 5;  // javelin and sling
inline constexpr int Duveru = 6;
inline constexpr int Shield = 7;
inline constexpr int Scepter = 8;
inline constexpr int First = 1;
inline constexpr int Last = 8;
}  // namespace AnimLayers
