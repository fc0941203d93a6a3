#include "platform/core/Modules.h"

#include "platform/audio/MediaModules.h"
#include "platform/core/World.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Graphics.h"

namespace platform {

void InstallPlatformModules(World& world) {
    InstallNavigationModule(world);
    InstallPhysicsModule(world);
    InstallMediaModules(world);
    InstallGraphicsModules(world);
}

void RegisterPlatformTypes() {
    RegisterNavigationTypes();
    RegisterPhysicsTypes();
    RegisterMediaTypes();
    RegisterGraphicsTypes();
}

}  // namespace platform
