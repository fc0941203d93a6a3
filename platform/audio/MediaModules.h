// Installs the audio and animation modules and registers the audio, music, animation and
// camera-path component types.
#pragma once

namespace platform {

class World;
void InstallMediaModules(World& world);
void RegisterMediaTypes();

}  // namespace platform
