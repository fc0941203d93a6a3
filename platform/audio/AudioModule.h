// AudioModule: the engine module behind AudioSource and MusicPlayer. It owns the audio engine and,
// in a windowed run, the SDL output that renders it on the audio thread; headless it advances the
// engine by the unscaled frame time in the audio pass, so play positions and clip ends behave the
// same without a device. It records every sound and music call for tests.
//
// The device output opens by itself when the world's backend is not headless, unless the
// environment sets VOVO_AUDIO=off; OpenDeviceOutput opens it on request.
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

    // Opens the SDL2_mixer device, which from then on renders (and so advances) the engine on its
    // own thread. False, with the reason, when there is no device; the module then goes on silent.
    bool OpenDeviceOutput(std::string* error = nullptr);
    void CloseOutput();
    bool HasOutput() const { return output_ != nullptr; }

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

    // Music players: registered with their theme; calls run under the engine's lock.
    void AddPlayer(uint64_t id, const MusicTheme& theme, float volume);
    void RemovePlayer(uint64_t id);
    MusicResult CallPlayer(uint64_t id, const std::function<MusicResult(MusicState&)>& fn);
    void ReadPlayer(uint64_t id, const std::function<void(const MusicState&)>& fn);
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
    std::shared_ptr<const PcmBuffer> Decoded(const std::shared_ptr<const ClipInfo>& clip);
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

}  // namespace platform
