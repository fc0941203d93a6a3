// AudioModule: the engine module behind AudioSource and the streams (music players) that mix with
// it. It owns the audio engine and, when the backend hands it one (a windowed run), the device
// output that renders it on the audio thread; without one it advances the engine by the unscaled
// frame time in the audio pass, so play positions and clip ends behave the same without a device.
// It records every sound and music call for tests.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/core/World.h"

namespace platform {

enum class AudioOp { Play, PlayOneShot, Stop, SetTime };
enum class MusicOp { StartTheme, StopTheme, SetLevel, PlayStinger };

struct AudioRecord {
    AudioOp Op;
    std::string Source;  // the source's object path
    std::string Clip;    // clip name, "" for none
    float Volume = 0;    // the source volume, or the volume scale of a one-shot
    float Gain = 0;      // what the mixer applies
    bool Loop = false;
    double Seconds = 0;  // the position set, for SetTime
    double Time = 0;     // game time of the call
};

struct MusicRecord {
    MusicOp Op;
    std::string Player;  // the player's object path
    int MinLevel = 0, MaxLevel = 0, Urgency = 0, Stinger = 0;
    bool Immediately = false, Rendezvous = false;
    bool Ok = true;
    std::string Error;
    double Time = 0;
};

class AudioModule final : public Module {
public:
    explicit AudioModule(World& world);
    ~AudioModule() override;

    void Step(FramePass pass) override;

    // From then on the output renders (and so advances) the engine on its own thread.
    void SetOutput(std::unique_ptr<AudioOutput> output);
    void CloseOutput();
    bool HasOutput() const { return output_ != nullptr; }
    // What an output renders; it keeps the engine alive while its thread runs.
    std::shared_ptr<AudioEngine> SharedEngine() const { return engine_; }

    uint64_t NewVoiceId() { return nextId_++; }

    // Source voices. who is the source's object path, for the records.
    void Play(uint64_t id, const std::string& who, const AudioClip& clip, float volume, bool loop,
              double start);
    void PlayOneShot(uint64_t id, const std::string& who, const AudioClip& clip, float volume, float scale);
    void Stop(uint64_t id, const std::string& who, const AudioClip& clip);
    // Ends every voice of the source without a record (one-shots of a source being disabled).
    void Silence(uint64_t id);
    void Seek(uint64_t id, const std::string& who, const AudioClip& clip, double seconds);
    void SetVolume(uint64_t id, float volume);
    void SetLoop(uint64_t id, bool loop);
    bool IsPlaying(uint64_t id);
    double Position(uint64_t id);

    // Streams mix with the sources; calls on them run under the engine's lock.
    void AddStream(uint64_t id, std::unique_ptr<AudioStream> stream);
    void RemoveStream(uint64_t id);
    // False when no stream has that id.
    bool WithStream(uint64_t id, const std::function<void(AudioStream&)>& fn);
    // The clip's samples at the output's rate; null without an output or when it cannot be decoded.
    std::shared_ptr<const PcmBuffer> Decoded(const std::shared_ptr<const ClipInfo>& clip);
    void Note(MusicRecord record);

    const std::vector<AudioRecord>& Records() const { return records_; }
    const std::vector<MusicRecord>& MusicRecords() const { return musicRecords_; }
    void ClearRecords() {
        records_.clear();
        musicRecords_.clear();
    }

    // The engine itself, for tests that render it; hold its Mutex while touching it.
    AudioEngine& Engine() { return *engine_; }

private:
    template <class R>
    void Keep(std::vector<R>& list, R record);

    World& world_;
    std::shared_ptr<AudioEngine> engine_;
    std::unique_ptr<AudioOutput> output_;
    std::unordered_map<std::string, std::shared_ptr<const PcmBuffer>> decoded_;
    std::vector<AudioRecord> records_;
    std::vector<MusicRecord> musicRecords_;
    uint64_t nextId_ = 1;
};

// Registers the AudioSource type and the audio module.
void RegisterAudio();

}  // namespace platform
