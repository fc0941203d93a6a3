// What the side trips of several files share: the whole run's save at each route level's start,
// the run continued from one of them, a list of goals played where the run stands, and a shot of a
// kind of ammunition loaded from the ammunition wheel.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/weapons/RangedAmmo.h"
#include "tests/story/Goals.h"
#include "tests/story/StoryRun.h"

namespace vovo::story {

// The route's levels the side trips continue from, by their index in the route.
constexpr size_t kGymLevel = 2, kZone2Level = 3, kZone2North = 4, kZone3Level = 5, kZone4SecondVisit = 8,
                 kZone6Level = 10;
constexpr float kPressEvery = 1;  // a page swings or a switch flips before the next press

// The data folder at each route level's start, from the whole run (played once per test binary run).
const std::vector<SaveFiles>& StoryLevelStarts();
// The run continued from the save the whole run had at the level's start, in the level's scene.
::testing::AssertionResult ContinueAt(StoryRun& run, size_t level, const std::string& scene);

// Shots of a kind that have left the band: copies of its template at the root of the scene.
int ShotsFlying(PlayerBot& bot, RangedAmmoType type);
// Turns the carousel to the slingshot, loads the kind from the ammunition wheel (its centre button
// opens the wheel, the kind's option closes it), faces the way and draws and lets go until a shot
// of the kind flies.
Goal ShootKind(std::string name, float limit, std::string kindPath, platform::Vec3 facing);

}  // namespace vovo::story
