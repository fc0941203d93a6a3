// The entry point of the SDL backend module, which the game loads with LoadSdlBackend.
#include <string>

#include "platform/sdl/SdlBackend.h"

extern "C" __attribute__((visibility("default"))) platform::Backend* vovo_CreateSdlBackend(
    std::string* error) {
    return platform::CreateSdlBackend(error).release();
}
