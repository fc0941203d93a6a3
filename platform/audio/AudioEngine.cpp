/*
 * Mixes voices, then streams, into one zeroed buffer of two floats per frame and limits the sum;
 * Advance passes them elapsed seconds without rendering.
 */
#include <algorithm>

#include "platform/audio/AudioOutput.h"

namespace platform {

void AudioEngine::Render(float* out, size_t frames, int rate) {
    std::fill(out, out + 2 * frames, 0.0f);
    Sounds.Mix(out, frames, rate);
    for (auto& [id, stream] : Streams)
        stream->Mix(out, frames, rate);
    Limit.Process(out, frames, rate);
}

void AudioEngine::Advance(double seconds) {
    Sounds.Advance(seconds);
    for (auto& [id, stream] : Streams)
        stream->Advance(seconds);
}

}  // namespace platform
