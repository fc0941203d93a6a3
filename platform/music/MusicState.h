// MusicState: what one music player is doing, as pure state that a test can step: whether its
// theme plays, the level it is heading for, each stem's gain on the way there, the theme clock,
// the stingers sounding over it, and a level change waiting for the next bar. The audio thread
// renders it through Mix; without an output the audio module advances it by the frame time.
// It knows no locks: its owner guards it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/music/MusicTheme.h"

namespace platform {

// The outcome of a music call: true on success, else a message the caller can log.
struct MusicResult {
    bool Ok = true;
    std::string Message;
    explicit operator bool() const { return Ok; }
    static MusicResult Error(std::string message) { return {false, std::move(message)}; }
};

class MusicState {
public:
    MusicState() = default;
    explicit MusicState(MusicTheme theme) : theme_(std::move(theme)) {}

    // Starts at startLevel with that stem alone, from the top; a playing theme goes on unchanged.
    MusicResult Start(int startLevel = 1);
    MusicResult Stop();
    // Heads for the current level clamped into [minLevel, maxLevel]. Urgency 0..100 shortens the
    // cross-fade from the theme's fade time to a tenth of it; immediately cuts at once; rendezvous
    // waits for the next bar. A stinger other than 0 plays with the change.
    MusicResult SetLevel(int minLevel, int maxLevel, int urgency, int stinger, bool immediately,
                         bool rendezvous);
    // Stingers count from 1. Asking again for one that is still sounding changes nothing.
    MusicResult PlayStinger(int stinger);

    void Advance(double seconds);
    // Adds the theme into out (stereo) with stems and stingers decoded at rate, then advances.
    void Mix(float* out, size_t frames, int rate, float volume);
    // Decoded stems and stingers, in theme order; missing ones render silent.
    void SetPcm(std::vector<std::shared_ptr<const PcmBuffer>> levels,
                std::vector<std::shared_ptr<const PcmBuffer>> stingers);

    bool Playing() const { return playing_; }
    int Level() const { return level_; }
    int PendingLevel() const { return pending_; }
    float StemGain(int level) const;  // level from 1
    bool StingerSounding(int stinger) const;
    int StingersSounding() const { return static_cast<int>(stingers_.size()); }
    double Clock() const { return clock_; }
    const MusicTheme& Theme() const { return theme_; }

private:
    MusicResult CheckPlaying(const char* what) const;
    void Head(int level, double fadeSeconds);
    float StepGain(size_t i, double seconds) const;

    struct Sounding {
        int Number;
        double Position;
    };
    MusicTheme theme_;
    bool playing_ = false;
    int level_ = 0;
    int pending_ = 0;  // a level waiting for the next bar; 0 = none
    double pendingFade_ = 0;
    double fade_ = 0;  // seconds of the running cross-fade, 0 = cut
    double clock_ = 0;
    std::vector<float> gains_;
    std::vector<Sounding> stingers_;
    std::vector<std::shared_ptr<const PcmBuffer>> levelPcm_, stingerPcm_;
};

}  // namespace platform
