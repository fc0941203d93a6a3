// CameraSight: whether the game camera sees the hero. From each of the camera's four quarter-turn
// angles around him, the sight lines to the middle and the top of his capsule must meet no drawn
// mesh but his own: walls, ceilings, lids and props all count, the interface in front of the camera
// and invisible helpers do not.
#pragma once

#include <string>
#include <vector>

namespace platform {
class World;
}

namespace vovo::story {

// What blocks the view, one line per blocked sight line ("angle 90, middle: surface-wall: Hall N1");
// empty when every line is clear or there is no hero or game camera.
std::vector<std::string> HeroSightBlockers(platform::World& world);

}  // namespace vovo::story
