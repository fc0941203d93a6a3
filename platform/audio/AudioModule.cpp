#include "platform/audio/AudioModule.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/audio/SdlAudioOutput.h"
#include "platform/core/Log.h"

namespace platform {

namespace {
// A long windowed session asks for a looping stinger every frame; the oldest records go first.
constexpr size_t kMaxRecords = 1 << 16;

bool OutputWanted(World& world) {
    if (world.GetBackend().Headless()) return false;
    const char* env = std::getenv("VOVO_AUDIO");
    return !(env && (!std::strcmp(env, "off") || !std::strcmp(env, "0")));
}
}  // namespace

AudioModule::AudioModule(World& world) : world_(world), engine_(std::make_shared<AudioEngine>()) {
    std::string error;
    if (OutputWanted(world) && !OpenDeviceOutput(&error)) Log::Warning("no sound: " + error);
}

AudioModule::~AudioModule() {
    // The audio thread stops before the engine it renders goes away.
    output_.reset();
}

bool AudioModule::OpenDeviceOutput(std::string* error) {
    if (output_) return true;
    output_ = OpenSdlAudioOutput(engine_, error);
    return output_ != nullptr;
}

void AudioModule::CloseOutput() {
    output_.reset();
    decoded_.clear();
}

template <class R>
void AudioModule::Keep(std::vector<R>& list, R record) {
    if (list.size() >= kMaxRecords) list.erase(list.begin(), list.begin() + kMaxRecords / 2);
    list.push_back(std::move(record));
}

void AudioModule::Step(FramePass pass) {
    if (pass != FramePass::Audio || output_) return;
    std::lock_guard lock(engine_->Mutex);
    engine_->Advance(world_.GetTime().UnscaledDelta);
}

std::shared_ptr<const PcmBuffer> AudioModule::Decoded(const std::shared_ptr<const ClipInfo>& clip) {
    if (!output_ || !clip) return nullptr;
    auto it = decoded_.find(clip->Path);
    if (it != decoded_.end()) return it->second;
    auto pcm = output_->Decode(*clip);
    if (!pcm) Log::Warning("cannot decode audio clip " + clip->Path);
    decoded_[clip->Path] = pcm;
    return pcm;
}

void AudioModule::Play(uint64_t id, const std::string& who, const AudioClip& clip, float volume, bool loop,
                       double start) {
    auto pcm = Decoded(clip.Info());
    {
        std::lock_guard lock(engine_->Mutex);
        engine_->Sounds.Play(id, clip.Info(), pcm, volume, loop, start);
    }
    Keep(records_, AudioRecord{AudioOp::Play, who, clip.Name(), volume,
                               std::clamp(volume, 0.0f, kMaxVoiceGain), loop, start, world_.GetTime().Now});
}

void AudioModule::PlayOneShot(uint64_t id, const std::string& who, const AudioClip& clip, float volume,
                              float scale) {
    float gain = std::clamp(volume * scale, 0.0f, kMaxVoiceGain);
    auto pcm = Decoded(clip.Info());
    {
        std::lock_guard lock(engine_->Mutex);
        engine_->Sounds.PlayOneShot(id, clip.Info(), pcm, gain);
    }
    Keep(records_,
         AudioRecord{AudioOp::PlayOneShot, who, clip.Name(), scale, gain, false, 0, world_.GetTime().Now});
}

void AudioModule::Stop(uint64_t id, const std::string& who, const AudioClip& clip) {
    {
        std::lock_guard lock(engine_->Mutex);
        engine_->Sounds.Stop(id);
    }
    Keep(records_, AudioRecord{AudioOp::Stop, who, clip.Name(), 0, 0, false, 0, world_.GetTime().Now});
}

void AudioModule::Silence(uint64_t id) {
    std::lock_guard lock(engine_->Mutex);
    engine_->Sounds.Stop(id);
}

void AudioModule::Seek(uint64_t id, const std::string& who, const AudioClip& clip, double seconds) {
    {
        std::lock_guard lock(engine_->Mutex);
        engine_->Sounds.Seek(id, seconds);
    }
    Keep(records_,
         AudioRecord{AudioOp::SetTime, who, clip.Name(), 0, 0, false, seconds, world_.GetTime().Now});
}

void AudioModule::SetVolume(uint64_t id, float volume) {
    std::lock_guard lock(engine_->Mutex);
    engine_->Sounds.SetGain(id, volume);
}

void AudioModule::SetLoop(uint64_t id, bool loop) {
    std::lock_guard lock(engine_->Mutex);
    engine_->Sounds.SetLoop(id, loop);
}

bool AudioModule::IsPlaying(uint64_t id) {
    std::lock_guard lock(engine_->Mutex);
    return engine_->Sounds.IsPlaying(id);
}

double AudioModule::Position(uint64_t id) {
    std::lock_guard lock(engine_->Mutex);
    return engine_->Sounds.Position(id);
}

void AudioModule::AddPlayer(uint64_t id, const MusicTheme& theme, float volume) {
    MusicVoice voice{MusicState(theme), volume};
    if (theme && output_) {
        std::vector<std::shared_ptr<const PcmBuffer>> levels, stingers;
        for (const AudioClip& c : theme.Data()->Levels)
            levels.push_back(Decoded(c.Info()));
        for (const AudioClip& c : theme.Data()->Stingers)
            stingers.push_back(Decoded(c.Info()));
        voice.State.SetPcm(std::move(levels), std::move(stingers));
    }
    std::lock_guard lock(engine_->Mutex);
    engine_->Music[id] = std::move(voice);
}

void AudioModule::RemovePlayer(uint64_t id) {
    std::lock_guard lock(engine_->Mutex);
    engine_->Music.erase(id);
}

MusicResult AudioModule::CallPlayer(uint64_t id, const std::function<MusicResult(MusicState&)>& fn) {
    std::lock_guard lock(engine_->Mutex);
    auto it = engine_->Music.find(id);
    if (it == engine_->Music.end()) return MusicResult::Error("the music player is not registered");
    return fn(it->second.State);
}

void AudioModule::ReadPlayer(uint64_t id, const std::function<void(const MusicState&)>& fn) {
    std::lock_guard lock(engine_->Mutex);
    auto it = engine_->Music.find(id);
    if (it != engine_->Music.end()) fn(it->second.State);
}

void AudioModule::Note(MusicRecord record) {
    record.Time = world_.GetTime().Now;
    Keep(musicRecords_, std::move(record));
}

}  // namespace platform
