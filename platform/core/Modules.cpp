#include "platform/core/Modules.h"

#include "platform/core/World.h"

namespace platform {

void InstallPlatformModules(World& world) { (void)world; }

void RegisterPlatformTypes() {}

}  // namespace platform
