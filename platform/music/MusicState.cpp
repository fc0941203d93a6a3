/*
 * Steps one theme through time, with a gain per level deciding which stems are heard against a
 * shared clock. Start sizes the gains; level changes and stingers are refused until it has
 * succeeded. Head sets the target level, either at once or from Advance when a waiting change
 * meets a bar line. Mix renders a block from the current state and then calls Advance for the
 * block's length, so a caller uses one or the other for a given stretch of time.
 */
#include "platform/music/MusicState.h"

#include <algorithm>
#include <cmath>

namespace platform {

// The theme is tested first because the second message reads its name.
MusicResult MusicState::CheckPlaying(const char* what) const {
    if (!theme_) return MusicResult::Error(std::string(what) + ": the player has no theme data");
    if (!playing_)
        return MusicResult::Error(std::string(what) + ": theme \"" + theme_.Data()->Name +
                                  "\" is not playing");
    return {};
}

MusicResult MusicState::Start(int startLevel) {
    if (!theme_) return MusicResult::Error("start theme: the player has no theme data");
    int levels = static_cast<int>(theme_.Data()->Levels.size());
    // Checked before playing_, so a bad level is an error even when the theme already plays.
    if (startLevel < 1 || startLevel > levels)
        return MusicResult::Error("start theme: theme \"" + theme_.Data()->Name + "\" has no level " +
                                  std::to_string(startLevel));
    if (playing_) return {};
    playing_ = true;
    clock_ = 0;
    pending_ = 0;
    stingers_.clear();
    gains_.assign(static_cast<size_t>(levels), 0.0f);
    // A fade of 0 sets the gains at once: with three levels and a start at 2 they become 0, 1, 0.
    Head(startLevel, 0);
    return {};
}

// Succeeds on a theme that is already stopped. level_ and clock_ keep their values; Start resets
// them.
MusicResult MusicState::Stop() {
    if (!theme_) return MusicResult::Error("stop theme: the player has no theme data");
    playing_ = false;
    pending_ = 0;
    stingers_.clear();
    std::fill(gains_.begin(), gains_.end(), 0.0f);
    return {};
}

MusicResult MusicState::SetLevel(int minLevel, int maxLevel, int urgency, int stinger, bool immediately,
                                 bool rendezvous) {
    if (auto r = CheckPlaying("set level"); !r) return r;
    const MusicThemeData& t = *theme_.Data();
    int levels = static_cast<int>(t.Levels.size());
    // Passing this means 1 <= minLevel <= maxLevel <= levels, which also gives std::clamp the
    // ordered bounds it requires.
    if (minLevel < 1 || maxLevel > levels || minLevel > maxLevel)
        return MusicResult::Error("set level: theme \"" + t.Name + "\" has levels 1 to " +
                                  std::to_string(levels) + ", not " + std::to_string(minLevel) + " to " +
                                  std::to_string(maxLevel));
    // Checked before any change, so a bad stinger leaves the level alone.
    if (stinger != 0 && (stinger < 1 || stinger > static_cast<int>(t.Stingers.size())))
        return MusicResult::Error("set level: theme \"" + t.Name + "\" has no stinger " +
                                  std::to_string(stinger));
    // A waiting level counts as the current one, so calls build on each other. With level 1
    // playing, 3 waiting and a range of 2 to 4, the target stays 3 rather than 2.
    int target = std::clamp(pending_ ? pending_ : level_, minLevel, maxLevel);
    // With a fade of 2 seconds, urgency 0 gives 2, 50 gives 1.1 and 100 gives 0.2. Urgency outside
    // 0 to 100 is clamped, not refused.
    double fade = immediately ? 0.0 : t.Fade * (1.0 - 0.9 * std::clamp(urgency, 0, 100) / 100.0);
    if (rendezvous && !immediately) {
        pending_ = target;
        pendingFade_ = fade;
    } else {
        // Drops any waiting change, which would otherwise override this one at the next bar.
        pending_ = 0;
        Head(target, fade);
    }
    // The stinger starts now, even when the level change waits for the bar.
    if (stinger != 0) return PlayStinger(stinger);
    return {};
}

MusicResult MusicState::PlayStinger(int stinger) {
    if (auto r = CheckPlaying("play stinger"); !r) return r;
    const MusicThemeData& t = *theme_.Data();
    if (stinger < 1 || stinger > static_cast<int>(t.Stingers.size()))
        return MusicResult::Error("play stinger: theme \"" + t.Name + "\" has no stinger " +
                                  std::to_string(stinger));
    if (!StingerSounding(stinger)) stingers_.push_back({stinger, 0.0});
    return {};
}

// With a fade the gains stay where they are, so a change in the middle of a cross-fade carries on
// from the current mix.
void MusicState::Head(int level, double fadeSeconds) {
    level_ = level;
    fade_ = fadeSeconds;
    if (fadeSeconds <= 0)
        for (size_t i = 0; i < gains_.size(); ++i)
            gains_[i] = static_cast<int>(i) + 1 == level ? 1.0f : 0.0f;
}

// Moves linearly, taking fade_ seconds for a full 0 to 1, and stops at the target. With a 2 second
// fade, 0.5 seconds add 0.25, so 0.9 ends at 1. It stores nothing, which lets Mix look ahead.
float MusicState::StepGain(size_t i, double seconds) const {
    float target = static_cast<int>(i) + 1 == level_ ? 1.0f : 0.0f;
    if (fade_ <= 0) return target;
    float step = static_cast<float>(seconds / fade_);
    float g = gains_[i];
    return g < target ? std::min(target, g + step) : std::max(target, g - step);
}

void MusicState::Advance(double seconds) {
    if (!playing_ || seconds <= 0) return;
    const MusicThemeData& t = *theme_.Data();
    double before = clock_;
    clock_ += seconds;
    // A bar line is crossed when the whole number of bars changes: with 2 second bars, going from
    // 3.9 to 4.1 moves from bar 1 to bar 2. The switch comes before the gains step, so this step
    // already counts toward the new fade.
    if (pending_ && std::floor(before / t.Bar) != std::floor(clock_ / t.Bar)) {
        Head(pending_, pendingFade_);
        pending_ = 0;
    }
    for (size_t i = 0; i < gains_.size(); ++i)
        gains_[i] = StepGain(i, seconds);
    for (Sounding& s : stingers_)
        s.Position += seconds;
    std::erase_if(stingers_, [&](const Sounding& s) {
        return s.Position >= t.Stingers[static_cast<size_t>(s.Number - 1)].Length();
    });
}

void MusicState::Mix(float* out, size_t frames, int rate, float volume) {
    if (!playing_) return;
    double seconds = static_cast<double>(frames) / rate;
    // levelPcm_ is empty until SetPcm is called, so the loop is bounded by both sizes.
    for (size_t i = 0; i < gains_.size() && i < levelPcm_.size(); ++i) {
        // g1 is the gain one block ahead under the current fade. A stem is skipped only if both
        // ends are silent, since one fading in starts at 0.
        float g0 = gains_[i], g1 = StepGain(i, seconds);
        if (!levelPcm_[i] || (g0 <= 0 && g1 <= 0)) continue;
        // Stems take their position from the theme clock, so one that fades in joins at the
        // theme's current place, not at its own beginning.
        AddPcm(*levelPcm_[i], static_cast<size_t>(clock_ * rate), out, frames, g0 * volume, g1 * volume,
               true);
    }
    for (const Sounding& s : stingers_) {
        size_t index = static_cast<size_t>(s.Number - 1);
        if (index < stingerPcm_.size() && stingerPcm_[index])
            AddPcm(*stingerPcm_[index], static_cast<size_t>(s.Position * rate), out, frames, volume, volume,
                   false);
    }
    // Comes last, so the block is rendered from the positions at its start.
    Advance(seconds);
}

void MusicState::SetPcm(std::vector<std::shared_ptr<const PcmBuffer>> levels,
                        std::vector<std::shared_ptr<const PcmBuffer>> stingers) {
    levelPcm_ = std::move(levels);
    stingerPcm_ = std::move(stingers);
}

float MusicState::StemGain(int level) const {
    size_t i = static_cast<size_t>(level - 1);
    // Level 0 would wrap to a huge index, hence the test from below. Before the first start gains_
    // is empty and the result is 0.
    return level >= 1 && i < gains_.size() ? gains_[i] : 0.0f;
}

bool MusicState::StingerSounding(int stinger) const {
    for (const Sounding& s : stingers_)
        if (s.Number == stinger) return true;
    return false;
}

}  // namespace platform
