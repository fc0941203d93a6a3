// Installs the render and UI modules and registers the rendering and UI component types.
#pragma once

namespace platform {

class World;
void InstallGraphicsModules(World& world);
void RegisterGraphicsTypes();

}  // namespace platform
