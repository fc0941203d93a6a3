// The engine modules a world gets. Each platform folder that has a module (physics, navigation,
// animation, audio, UI, rendering) adds its installer once, at type registration; every world made
// afterwards installs them in the order they were added, which is the order they step within a pass.
#pragma once

namespace platform {

class World;
using ModuleInstaller = void (*)(World&);

// Adding the same installer again is harmless.
void AddModuleInstaller(ModuleInstaller install);
void InstallModules(World& world);

}  // namespace platform
