#include "platform/core/Modules.h"

#include "platform/audio/MediaModules.h"
#include "platform/core/World.h"

namespace platform {

void InstallPlatformModules(World& world) { InstallMediaModules(world); }

void RegisterPlatformTypes() { RegisterMediaTypes(); }

}  // namespace platform
