#include "platform/music/MusicPlayer.h"

#include "platform/audio/AudioModule.h"

namespace platform {

AudioModule* MusicPlayer::Module() const {
    if (!module_) {
        module_ = GetWorld().GetModule<AudioModule>();
        if (module_) {
            id_ = module_->NewVoiceId();
            module_->AddPlayer(id_, Theme, Volume);
        }
    }
    return module_;
}

MusicResult MusicPlayer::Call(MusicRecord record, const std::function<MusicResult(MusicState&)>& fn) {
    AudioModule* m = Module();
    if (!m) return MusicResult::Error("no audio module");
    MusicResult r = m->CallPlayer(id_, fn);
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
    if (AudioModule* m = Module()) m->ReadPlayer(id_, [&](const MusicState& s) { playing = s.Playing(); });
    return playing;
}

int MusicPlayer::Level() const {
    int level = 0;
    if (AudioModule* m = Module())
        m->ReadPlayer(id_, [&](const MusicState& s) { level = s.Playing() ? s.Level() : 0; });
    return level;
}

float MusicPlayer::StemGain(int level) const {
    float gain = 0;
    if (AudioModule* m = Module()) m->ReadPlayer(id_, [&](const MusicState& s) { gain = s.StemGain(level); });
    return gain;
}

bool MusicPlayer::StingerSounding(int stinger) const {
    bool on = false;
    if (AudioModule* m = Module())
        m->ReadPlayer(id_, [&](const MusicState& s) { on = s.StingerSounding(stinger); });
    return on;
}

void MusicPlayer::OnDestroy() {
    if (module_) module_->RemovePlayer(id_);
}

}  // namespace platform
