// The names of the game's level scenes, for tests that go through every level.
#pragma once

namespace vovo::test {

// Every level scene of the game, in the story's order.
inline constexpr const char* kLevelScenes[] = {"PetesHouse",       "HighSchool_Zone1",   "HighSchool_Zone2",
                                               "HighSchool_Zone3", "HighSchool_Zone4",   "HighSchool_Zone5",
                                               "HighSchool_Zone6", "HighSchool_Basement"};

}  // namespace vovo::test
