// The route's levels, one file to a scene, in the story's order.
#pragma once

#include "tests/story/Route.h"

namespace vovo::story {

Level Title();
Level House();
Level Gym();
Level Zone2();       // the auditorium's boss and the basement's teacher
Level Zone2North();  // back up from the basement and north to zone 3
Level Zone3();

}  // namespace vovo::story
