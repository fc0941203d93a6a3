// The engine modules every world gets (physics, navigation, animation, rendering, audio), in the
// order they are stepped within each pass.
#pragma once

namespace platform {

class World;
void InstallPlatformModules(World& world);

}  // namespace platform

namespace platform {

// Registers the platform's own component types (colliders, agents, renderers, UI, audio, ...).
void RegisterPlatformTypes();

}  // namespace platform
