// MusicPlayer: one adaptive-music theme. Reads from the scene its theme file (under
// assets/music/), the level it starts at and its volume. Offers start theme (which also starts its
// output), stop theme (and its output), set level and play stinger; each returns a MusicResult
// whose message a caller can log when the call was invalid (no theme data, a level or stinger the
// theme does not have, a theme that is not playing). Calls come from the main thread; the mixing
// happens on the audio thread. Each player has its own state, so calls change only their player.
#pragma once

#include <functional>

#include "platform/core/TypeInfo.h"
#include "platform/music/MusicState.h"

namespace platform {

class AudioModule;
struct MusicRecord;

class MusicPlayer final : public Component {
public:
    MusicTheme Theme;
    int StartLevel = 1;
    float Volume = 1;

    MusicResult StartTheme();
    MusicResult StopTheme();
    MusicResult SetLevel(int minLevel, int maxLevel, int urgency, int stinger, bool immediately,
                         bool rendezvous);
    MusicResult PlayStinger(int stinger);

    bool IsPlaying() const;
    int Level() const;  // the level the theme is heading for; 0 when stopped
    float StemGain(int level) const;
    bool StingerSounding(int stinger) const;

    void OnDestroy() override;

    static void Describe(TypeInfo<MusicPlayer>& t) {
        t.Summary("One adaptive-music theme.");
        t.Field("Theme", &MusicPlayer::Theme);
        t.Field("StartLevel", &MusicPlayer::StartLevel);
        t.Field("Volume", &MusicPlayer::Volume);
        t.Method("StartTheme", &MusicPlayer::StartTheme);
        t.Method("StopTheme", &MusicPlayer::StopTheme);
        t.Method("PlayStinger", &MusicPlayer::PlayStinger);
    }

private:
    // Registers with the audio module on first use, so a player works from its first call.
    AudioModule* Module() const;
    MusicResult Call(MusicRecord record, const std::function<MusicResult(MusicState&)>& fn);
    void Read(const std::function<void(const MusicState&)>& fn) const;
    mutable AudioModule* module_ = nullptr;
    mutable uint64_t id_ = 0;
};

// Registers the MusicPlayer type.
void RegisterMusic();

}  // namespace platform
