// The one level the navigation-cache fuzz target loads: a floor with a wall, a platform over it (two
// layers to a tile), an obstacle that stands and one that comes and goes, and a walker.
#pragma once

namespace vovo::fuzz {

inline constexpr const char* kNavCacheSceneName = "NavCacheFuzz";

inline constexpr const char* kNavCacheScene = R"({
  "settings": {"navigation": {"walkableLayers": ["Default"], "cellSize": 0.25, "tileSize": 24}},
  "objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "Size": [14, 1, 10]}]},
    {"name": "Wall", "position": [0, 1, -2], "components": [{"type": "BoxCollider", "Size": [0.4, 2, 6]}]},
    {"name": "Platform", "position": [4, 3, 0], "components": [{"type": "BoxCollider", "Size": [4, 0.4, 4]}]},
    {"name": "Post", "position": [-4, 1, 2], "components": [{"type": "NavObstacle", "Shape": "Box", "Size": [1, 2, 1]}]},
    {"name": "Gate", "position": [0, 1, 3], "components": [{"type": "NavObstacle", "Shape": "Box", "Size": [1, 2, 3]}]},
    {"name": "Walker", "layer": "Characters", "position": [-5, 0, 3], "components": [
      {"type": "CapsuleCollider", "Center": [0, 1, 0], "Radius": 0.4, "Height": 2},
      {"type": "NavAgent", "Speed": 4, "Acceleration": 20}]}
  ]})";

}  // namespace vovo::fuzz
