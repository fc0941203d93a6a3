// Loads the windowed backend on demand: the SDL backend is a module beside the executable
// ("libvovo_sdl.so"), so a headless run never loads SDL, its sound libraries or GL.
#pragma once

#include <memory>
#include <string>

#include "platform/core/World.h"

namespace platform {

// Null with the reason in *error when the module is missing or there is no window to be had.
std::unique_ptr<Backend> LoadSdlBackend(std::string* error);

}  // namespace platform
