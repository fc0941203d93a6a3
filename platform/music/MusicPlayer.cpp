/*
 * Ties a scene component to a MusicState that lives in a stream owned by the audio module. The
 * first call to need the module creates the stream and hands it over; from then on the state is
 * reached by id, inside WithStream. Commands go through Call, which also notes the outcome with
 * the module, while queries go through Read and keep their default value when there is no module.
 */
#include "platform/music/MusicPlayer.h"

#include "platform/audio/AudioModule.h"

namespace platform {

namespace {
// Adapts MusicState to the module's stream interface. The volume is copied at construction, so the
// player's Volume at its first successful registration is the one used.
class MusicStream final : public AudioStream {
public:
    MusicStream(MusicTheme theme, float volume) : State(std::move(theme)), volume_(volume) {}
    void Mix(float* out, size_t frames, int rate) override { State.Mix(out, frames, rate, volume_); }
    void Advance(double seconds) override { State.Advance(seconds); }
    MusicState State;

private:
    float volume_;
};
}  // namespace

// A missing module is not remembered, so the next call looks again. The cached members are mutable
// because a const query may be the first call to register the player.
AudioModule* MusicPlayer::Module() const {
    if (!module_) {
        module_ = GetWorld().GetModule<AudioModule>();
        if (module_) {
            id_ = module_->NewVoiceId();
            auto stream = std::make_unique<MusicStream>(Theme, Volume);
            // Samples are needed only for mixing. Without an output the state still keeps its
            // clock, levels and stingers through Advance.
            if (Theme && module_->HasOutput()) {
                std::vector<std::shared_ptr<const PcmBuffer>> levels, stingers;
                for (const AudioClip& c : Theme.Data()->Levels)
                    levels.push_back(module_->Decoded(c.Info()));
                for (const AudioClip& c : Theme.Data()->Stingers)
                    stingers.push_back(module_->Decoded(c.Info()));
                stream->State.SetPcm(std::move(levels), std::move(stingers));
            }
            // The PCM is set before this point because ownership passes to the module here,
            // leaving only id_ to reach the stream.
            module_->AddStream(id_, std::move(stream));
        }
    }
    return module_;
}

// The cast holds because the stream added under id_ is a MusicStream.
void MusicPlayer::Read(const std::function<void(const MusicState&)>& fn) const {
    if (AudioModule* m = Module())
        m->WithStream(id_, [&](AudioStream& s) { fn(static_cast<MusicStream&>(s).State); });
}

MusicResult MusicPlayer::Call(MusicRecord record, const std::function<MusicResult(MusicState&)>& fn) {
    AudioModule* m = Module();
    if (!m) return MusicResult::Error("no audio module");
    // This error stands unless WithStream runs the callback and overwrites it.
    MusicResult r = MusicResult::Error("the music player is not registered");
    m->WithStream(id_, [&](AudioStream& s) { r = fn(static_cast<MusicStream&>(s).State); });
    // Failed calls are noted too, with their message. The note is made after WithStream returns,
    // once the result is known.
    record.Player = GetObject().Path();
    record.Ok = r.Ok;
    record.Error = r.Message;
    m->Note(std::move(record));
    return r;
}

MusicResult MusicPlayer::StartTheme() {
    int level = StartLevel;
    return Call({MusicOp::StartTheme}, [level](MusicState& s) { return s.Start(level); });
}

MusicResult MusicPlayer::StopTheme() {
    return Call({MusicOp::StopTheme}, [](MusicState& s) { return s.Stop(); });
}

MusicResult MusicPlayer::SetLevel(int minLevel, int maxLevel, int urgency, int stinger, bool immediately,
                                  bool rendezvous) {
    // The record holds the range as asked for, not the level it leads to; the checks and clamping
    // happen in MusicState.
    MusicRecord r{MusicOp::SetLevel};
    r.MinLevel = minLevel;
    r.MaxLevel = maxLevel;
    r.Urgency = urgency;
    r.Stinger = stinger;
    r.Immediately = immediately;
    r.Rendezvous = rendezvous;
    return Call(r, [=](MusicState& s) {
        return s.SetLevel(minLevel, maxLevel, urgency, stinger, immediately, rendezvous);
    });
}

MusicResult MusicPlayer::PlayStinger(int stinger) {
    MusicRecord r{MusicOp::PlayStinger};
    r.Stinger = stinger;
    return Call(r, [stinger](MusicState& s) { return s.PlayStinger(stinger); });
}

bool MusicPlayer::IsPlaying() const {
    bool playing = false;
    Read([&](const MusicState& s) { playing = s.Playing(); });
    return playing;
}

int MusicPlayer::Level() const {
    int level = 0;
    // MusicState keeps its last level after a stop, so Playing must be tested to report 0.
    Read([&](const MusicState& s) { level = s.Playing() ? s.Level() : 0; });
    return level;
}

float MusicPlayer::StemGain(int level) const {
    float gain = 0;
    Read([&](const MusicState& s) { gain = s.StemGain(level); });
    return gain;
}

bool MusicPlayer::StingerSounding(int stinger) const {
    bool on = false;
    Read([&](const MusicState& s) { on = s.StingerSounding(stinger); });
    return on;
}

void MusicPlayer::OnDestroy() {
    // Uses module_ directly, since Module() would register an unused player just to remove it.
    if (module_) module_->RemoveStream(id_);
}

void RegisterMusic() {
    TypeRegistry::Instance().Register<MusicPlayer>("MusicPlayer");
}

}  // namespace platform
