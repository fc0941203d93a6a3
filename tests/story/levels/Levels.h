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
Level Zone4();        // the library's and the lab's bosses, out to zone 5
Level Zone5();        // the third blue piece and the vent, and back to zone 4
Level Zone4Visit2();  // zone 4's two blue pieces, and out to zone 5 again
Level Zone5Visit2();  // through the blue gate to zone 6
Level Zone6();        // both bosses, the scepter on the beam, the credits and the title

}  // namespace vovo::story
