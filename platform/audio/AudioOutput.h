// AudioEngine: everything that sounds (source voices, and streams such as the music players)
// behind one lock, and the render step that the audio thread runs under it. AudioOutput: a device that
// decodes clips at its rate and calls Render from its own thread. The headless backend has no output; the
// audio module then advances the engine by the frame time instead.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "platform/audio/Mixer.h"

namespace platform {

// Something that renders itself into the mix (a music player's theme). Called under the engine's
// lock, on the audio thread or, without an output, on the main thread.
class AudioStream {
public:
    virtual ~AudioStream() = default;
    // Adds itself into out (stereo, frames long) at rate, then moves on by that much.
    virtual void Mix(float* out, size_t frames, int rate) = 0;
    virtual void Advance(double seconds) = 0;
};

class AudioEngine {
public:
    std::mutex Mutex;  // guards everything below; the game's calls and the audio thread both take it
    SoundMixer Sounds;
    std::map<uint64_t, std::unique_ptr<AudioStream>> Streams;
    Limiter Limit;

    // Caller holds Mutex. Overwrites out (stereo, frames long) with the mix, limited to full scale.
    void Render(float* out, size_t frames, int rate);
    // Caller holds Mutex. Moves everything on by that much time without producing samples.
    void Advance(double seconds);
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual int Rate() const = 0;
    // On the main thread: the clip's samples at Rate(), or null when it cannot be decoded.
    virtual std::shared_ptr<const PcmBuffer> Decode(const ClipInfo& clip) = 0;
};

}  // namespace platform
