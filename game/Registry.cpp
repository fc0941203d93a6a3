#include "game/Registry.h"

#include <mutex>

#include "platform/core/Modules.h"
#include "platform/core/TypeInfo.h"

namespace vovo {

namespace {

// Execution order within each pass: the managers that others read when created come first.
enum Order : int {
    kManagers = -100,
    kDefault = 0,
};

void RegisterGameTypes(platform::TypeRegistry& r) {
    (void)r;
    (void)kManagers;
    (void)kDefault;
}

}  // namespace

void RegisterTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        platform::RegisterPlatformTypes();
        RegisterGameTypes(platform::TypeRegistry::Instance());
    });
}

void ResetStatics() {}

}  // namespace vovo
