/*
 * Keeps a flat list of voices, adds those with samples into a stereo buffer, then moves them all
 * on by the time rendered. An owner has at most one main voice, which the gain, loop, seek and
 * position calls address, and any number of one-shots beside it. Advance runs the same clock
 * without samples, so clips end alike with or without a device. The limiter is separate and works
 * on the finished sum.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// A gain that is not finite becomes 0, because clamp would let NaN through into the sum. Otherwise
// 6 is cut to 4 and -1 to 0.
float ClampGain(float g) {
    return std::clamp(std::isfinite(g) ? g : 0.0f, 0.0f, kMaxVoiceGain);
}
}  // namespace

SoundMixer::Voice* SoundMixer::MainVoice(uint64_t owner) {
    for (Voice& v : voices_)
        if (v.Owner == owner && v.Main) return &v;
    return nullptr;
}

const SoundMixer::Voice* SoundMixer::MainVoice(uint64_t owner) const {
    return const_cast<SoundMixer*>(this)->MainVoice(owner);
}

void SoundMixer::Play(uint64_t owner, std::shared_ptr<const ClipInfo> clip,
                      std::shared_ptr<const PcmBuffer> pcm, float gain, bool loop, double startSeconds) {
    std::erase_if(voices_, [&](const Voice& v) { return v.Owner == owner && v.Main; });
    // The old main voice is already gone here, so playing a null clip ends it and starts nothing.
    if (!clip) return;
    voices_.push_back(
        {owner, true, loop, ClampGain(gain), std::max(0.0, startSeconds), std::move(clip), std::move(pcm)});
}

void SoundMixer::PlayOneShot(uint64_t owner, std::shared_ptr<const ClipInfo> clip,
                             std::shared_ptr<const PcmBuffer> pcm, float gain) {
    if (!clip) return;
    voices_.push_back({owner, false, false, ClampGain(gain), 0.0, std::move(clip), std::move(pcm)});
}

void SoundMixer::Stop(uint64_t owner) {
    std::erase_if(voices_, [&](const Voice& v) { return v.Owner == owner; });
}

void SoundMixer::SetGain(uint64_t owner, float gain) {
    if (Voice* v = MainVoice(owner)) v->Gain = ClampGain(gain);
}

void SoundMixer::SetLoop(uint64_t owner, bool loop) {
    if (Voice* v = MainVoice(owner)) v->Loop = loop;
}

void SoundMixer::Seek(uint64_t owner, double seconds) {
    if (Voice* v = MainVoice(owner)) v->Position = std::clamp(seconds, 0.0, v->Clip->Length);
}

bool SoundMixer::IsPlaying(uint64_t owner) const {
    return MainVoice(owner) != nullptr;
}

double SoundMixer::Position(uint64_t owner) const {
    const Voice* v = MainVoice(owner);
    return v ? v->Position : 0.0;
}

void SoundMixer::Advance(double seconds) {
    for (Voice& v : voices_) {
        v.Position += seconds;
        // Wrapping keeps the overshoot: at 1.9 s in a 2 s loop, a step of 0.3 s lands on 0.2 s.
        // The length test keeps fmod from dividing by zero, which would give NaN.
        if (v.Loop && v.Clip->Length > 0) v.Position = std::fmod(v.Position, v.Clip->Length);
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.Loop && v.Position >= v.Clip->Length; });
}

void AddPcm(const PcmBuffer& pcm, size_t from, float* out, size_t frames, float gainStart, float gainEnd,
            bool loop) {
    size_t total = pcm.Frames();
    if (total == 0 || frames == 0) return;
    const float* s = pcm.Samples.data();
    float step = (gainEnd - gainStart) / static_cast<float>(frames);
    // Without looping, a start past the end stays there and the loop below returns before adding
    // anything.
    size_t at = loop ? from % total : from;
    for (size_t i = 0; i < frames; ++i, ++at) {
        if (at >= total) {
            if (!loop) return;
            at = 0;
        }
        float g = gainStart + step * static_cast<float>(i);
        out[2 * i] += s[2 * at] * g;
        out[2 * i + 1] += s[2 * at + 1] * g;
    }
}

void SoundMixer::Mix(float* out, size_t frames, int rate) {
    for (const Voice& v : voices_)
        if (v.Pcm && v.Gain > 0)
            AddPcm(*v.Pcm, static_cast<size_t>(v.Position * rate), out, frames, v.Gain, v.Gain, v.Loop);
    // Voices without samples were skipped above but still move on here. It must follow the loop,
    // which reads the positions at the start of the block.
    Advance(static_cast<double>(frames) / rate);
}

void Limiter::Process(float* stereo, size_t frames, int rate) {
    // The gap to the target shrinks with a time constant of 0.05 s, which is 2400 frames at a rate
    // of 48000.
    const float release = 1.0f - std::exp(-1.0f / (0.05f * static_cast<float>(std::max(rate, 1))));
    for (size_t i = 0; i < frames; ++i) {
        float& l = stereo[2 * i];
        float& r = stereo[2 * i + 1];
        float peak = std::max(std::fabs(l), std::fabs(r));
        float target = peak > 1.0f ? 1.0f / peak : 1.0f;
        // A peak of 2 pulls a gain of 1 straight to 0.5, while recovery is gradual. Both channels
        // share the gain, so the stereo balance holds.
        gain_ = target < gain_ ? target : gain_ + (target - gain_) * release;
        l = std::clamp(l * gain_, -1.0f, 1.0f);
        r = std::clamp(r * gain_, -1.0f, 1.0f);
    }
}

}  // namespace platform
