// SceneWiring: the level-preparation command (vovo --wire SCENE). It loads a scene, restores each
// door's ConnectingAreas and each area's Neighbors to what the file holds (so that nothing a level
// script adds when created is written back), runs AreaManager::initializeDoorsAndAreas and writes the
// door and area lists back into the scene file, leaving everything else in it as it was. A second run
// over a wired scene leaves the file unchanged.
#pragma once

#include <string>

namespace platform {
class World;
}

namespace SceneWiring {
// A scene name may hold letters, digits, '_', '-' and '.', never a path.
bool IsSceneName(const std::string& name);
// False with the reason in *error when the scene cannot be read, loaded or written, or has no
// AreaManager.
bool WireSceneFile(platform::World& world, const std::string& sceneName, std::string* error);
}  // namespace SceneWiring
