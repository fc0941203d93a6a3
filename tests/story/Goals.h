// Goals: the small steps a route is made of. A goal is asked each frame whether it is reached and
// may put input on the bot meanwhile; it fails when its game-time limit runs out first. A goal that
// is already reached when it starts (a save brought the player past it) is done at once.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "characters/weapons/Duveru.h"
#include "platform/core/Math.h"
#include "tests/story/PlayerBot.h"

class DuveruRecticle;

namespace vovo::story {

struct Goal {
    std::string Name;
    float Limit = 30;  // game seconds
    std::function<bool(PlayerBot&)> Step;
};

using Condition = std::function<bool(PlayerBot&)>;

// Waits, with the stick left alone, until the condition holds.
Goal WaitFor(std::string name, float limit, Condition done);
// Walks along the navigation mesh until the hero stands within reach of the point.
Goal WalkTo(std::string name, float limit, platform::Vec3 target, float reach = 1);
// Walks toward a point until the condition holds (a walk-in trigger changes the scene on the way).
Goal WalkUntil(std::string name, float limit, platform::Vec3 target, Condition done);
// Runs through the way points in order, the sprint button held while he has stamina (the stick
// alone once it is spent), until the condition holds.
Goal SprintUntil(std::string name, float limit, std::vector<platform::Vec3> way, Condition done);
// Walks close to an object and taps it until the condition holds.
Goal TapObject(std::string name, float limit, std::string path, Condition done, float reach = 2.2f);
// Walks to a standing point and taps the object from there until the condition holds (a gate in a
// doorway is tapped from the side he comes from).
Goal TapFrom(std::string name, float limit, std::string path, platform::Vec3 stand, Condition done);
// Presses a UI element at its centre until the condition holds.
Goal PressButton(std::string name, float limit, std::string path, Condition done);
// Targets the enemy with a tap, closes in and swings the sword until he is dead.
Goal FightUntilDead(std::string name, float limit, std::string path);
// Walks close, faces the object and holds the gadget on it (in its unlock mode) until the condition holds.
Goal BeamAt(std::string name, float limit, std::string path, Condition done);

// Walks to a standing point, taps the object to make it his target, turns the carousel to the
// slingshot, faces it and draws and lets go, shot after shot, until the condition holds.
Goal ShootAt(std::string name, float limit, std::string path, platform::Vec3 stand, Condition done);

// Turns the carousel to the gadget and picks the mode on its selector: the centre button opens it,
// the mode's option closes it.
Goal ChooseMode(std::string name, float limit, DuveruMode mode);

// Where a UI element shows on the screen: its middle, through the main camera on a world canvas.
bool PixelOf(PlayerBot& bot, platform::Object& o, platform::Vec2& pixel);
// The game panel's gadget-mode selector.
DuveruRecticle* GadgetSelector();

// Common conditions.
Condition InScene(std::string scene);
Condition ObjectGone(std::string path);

}  // namespace vovo::story
