// The sound side of the mixer: voices of clips with a gain, a position and a loop flag, and the
// limiter that keeps the summed output inside full scale. Pure state, no locking and no device:
// the audio module guards it with its lock, the SDL output renders it on the audio thread, and the
// headless backend only advances it by the frame time.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

// Decoded samples at the output's rate, interleaved stereo floats.
struct PcmBuffer {
    std::vector<float> Samples;
    size_t Frames() const { return Samples.size() / 2; }
};

// Gains above this are cut to it; the limiter takes care of what the sum does at full scale.
inline constexpr float kMaxVoiceGain = 4.0f;

class SoundMixer {
public:
    // The main voice of a source: replaces the one it had.
    void Play(uint64_t owner, std::shared_ptr<const ClipInfo> clip, std::shared_ptr<const PcmBuffer> pcm,
              float gain, bool loop, double startSeconds = 0);
    // A voice that plays once beside the main one; Stop(owner) ends it too.
    void PlayOneShot(uint64_t owner, std::shared_ptr<const ClipInfo> clip,
                     std::shared_ptr<const PcmBuffer> pcm, float gain);
    void Stop(uint64_t owner);
    void SetGain(uint64_t owner, float gain);  // the main voice
    void SetLoop(uint64_t owner, bool loop);
    void Seek(uint64_t owner, double seconds);

    bool IsPlaying(uint64_t owner) const;  // the main voice only
    double Position(uint64_t owner) const;
    size_t VoiceCount() const { return voices_.size(); }

    // Moves every voice on; voices that ran off their clip's end are dropped.
    void Advance(double seconds);
    // Adds the voices into out (stereo, frames long) at rate, then advances by frames / rate.
    void Mix(float* out, size_t frames, int rate);

private:
    struct Voice {
        uint64_t Owner;
        bool Main;
        bool Loop;
        float Gain;
        double Position;
        std::shared_ptr<const ClipInfo> Clip;
        std::shared_ptr<const PcmBuffer> Pcm;
    };
    Voice* MainVoice(uint64_t owner);
    const Voice* MainVoice(uint64_t owner) const;
    std::vector<Voice> voices_;
};

// A peak limiter: attacks at once, releases over about 50 ms, so loud sums are turned down instead
// of clipped or wrapped.
class Limiter {
public:
    void Process(float* stereo, size_t frames, int rate);
    float Gain() const { return gain_; }

private:
    float gain_ = 1;
};

// Adds samples [from, from + frames) of pcm, scaled, into out; wraps when looping, else stops at the end.
void AddPcm(const PcmBuffer& pcm, size_t from, float* out, size_t frames, float gainStart, float gainEnd,
            bool loop);

}  // namespace platform
