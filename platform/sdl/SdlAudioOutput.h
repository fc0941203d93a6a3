// The windowed run's sound device: SDL2_mixer opens it and decodes clips; our own engine mixes
// sources and music on SDL's audio thread (through the mixer's music hook) under the engine's lock.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioOutput.h"

namespace platform {

// Null (with the reason in *error) when there is no audio device.
std::unique_ptr<AudioOutput> OpenSdlAudioOutput(std::shared_ptr<AudioEngine> engine, std::string* error);

}  // namespace platform
