/*
 * Stands between game code and the shared AudioEngine: calls change the engine under its mutex,
 * and plays, stops and seeks also leave a record stamped with game time. With an output open,
 * clips are decoded through it before they play, and Step leaves the engine alone. Without one,
 * voices get no samples and Step advances the engine by the frame's unscaled time instead. Streams
 * are kept in the engine by id and reached through WithStream.
 */
#include "platform/audio/AudioModule.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Modules.h"

namespace platform {

namespace {
// A long windowed session asks for a looping stinger every frame; the oldest records go first.
constexpr size_t kMaxRecords = 1 << 16;

}  // namespace

AudioModule::AudioModule(World& world) : world_(world), engine_(std::make_shared<AudioEngine>()) {}

AudioModule::~AudioModule() {
    // The audio thread stops before the engine it renders goes away.
    output_.reset();
}

void AudioModule::SetOutput(std::unique_ptr<AudioOutput> output) {
    output_ = std::move(output);
    // The buffers came from the former output's Decode, so the next output decodes its clips
    // afresh.
    decoded_.clear();
}

void AudioModule::CloseOutput() {
    output_.reset();
    decoded_.clear();
}

template <class R>
void AudioModule::Keep(std::vector<R>& list, R record) {
    // Dropping half at once (32768 of 65536) makes the costly shift of the vector rare instead of
    // once per new record.
    if (list.size() >= kMaxRecords) list.erase(list.begin(), list.begin() + kMaxRecords / 2);
    list.push_back(std::move(record));
}

void AudioModule::Step(FramePass pass) {
    if (pass != FramePass::Audio || output_) return;
    std::lock_guard lock(engine_->Mutex);
    // Unscaled time, so a paused or slowed game does not hold back its sounds.
    engine_->Advance(world_.GetTime().UnscaledDelta);
}

std::shared_ptr<const PcmBuffer> AudioModule::Decoded(const std::shared_ptr<const ClipInfo>& clip) {
    if (!output_ || !clip) return nullptr;
    auto it = decoded_.find(clip->Path);
    if (it != decoded_.end()) return it->second;
    auto pcm = output_->Decode(*clip);
    if (!pcm) Log::Warning("cannot decode audio clip " + clip->Path);
    // A failed decode is stored as null too, so a bad clip is tried and warned about once until
    // the cache is cleared.
    decoded_[clip->Path] = pcm;
    return pcm;
}

void AudioModule::Play(uint64_t id, const std::string& who, const AudioClip& clip, float volume, bool loop,
                       double start) {
    // Decoding comes before the lock, so a long decode does not keep the engine's mutex held.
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
    // The record keeps the caller's scale beside this product: volume 0.5 and scale 0.5 ask for a
    // gain of 0.25.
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

// Stops the voice as Stop does but leaves no record.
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

void AudioModule::AddStream(uint64_t id, std::unique_ptr<AudioStream> stream) {
    std::lock_guard lock(engine_->Mutex);
    engine_->Streams[id] = std::move(stream);
}

void AudioModule::RemoveStream(uint64_t id) {
    // Must stay declared above the guard: locals are destroyed in reverse order, so the mutex is
    // released before the stream goes.
    std::unique_ptr<AudioStream> gone;  // destroyed outside the lock
    std::lock_guard lock(engine_->Mutex);
    auto it = engine_->Streams.find(id);
    if (it == engine_->Streams.end()) return;
    gone = std::move(it->second);
    engine_->Streams.erase(it);
}

// fn runs with the mutex held and must not keep the reference, since RemoveStream may destroy the
// stream afterwards. False means there is no stream with that id.
bool AudioModule::WithStream(uint64_t id, const std::function<void(AudioStream&)>& fn) {
    std::lock_guard lock(engine_->Mutex);
    auto it = engine_->Streams.find(id);
    if (it == engine_->Streams.end()) return false;
    fn(*it->second);
    return true;
}

// Time is overwritten here, so callers need not fill it in.
void AudioModule::Note(MusicRecord record) {
    record.Time = world_.GetTime().Now;
    Keep(musicRecords_, std::move(record));
}

void RegisterAudio() {
    AddModuleInstaller([](World& world) { world.AddModule(std::make_unique<AudioModule>(world)); });
    TypeRegistry::Instance().Register<AudioSource>("AudioSource");
}

}  // namespace platform
