// AudioTrigger: one sound action of the scene. Performed when its game event is raised (type
// OnEvent), when the hero first enters its volume, or when a level script calls it: it may stop
// the music theme, play a named sound effect once or looping, switch theme, set the music level
// and play a stinger. A looping trigger is stopped by its stop event.
#pragma once

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/TypeInfo.h"

enum class TriggerType { OnCollision = 0, OnEvent = 1 };

inline std::span<const platform::EnumEntry<TriggerType>> EnumEntries(TriggerType) {
    static constexpr platform::EnumEntry<TriggerType> kEntries[] = {{TriggerType::OnCollision, "OnCollision"},
                                                                    {TriggerType::OnEvent, "OnEvent"}};
    return kEntries;
}

class AudioTrigger final : public platform::Component {
public:
    ::TriggerType TriggerType = ::TriggerType::OnCollision;
    bool PlaySoundEffect = false;
    std::string SoundEffectName;
    bool LoopSoundEffect = false;
    float StartDelaySeconds = 0;
    std::string Event;
    std::string StopEvent;
    bool StopThemeMusic = false;
    bool SetMusicTheme = false;
    int MusicThemeIndex = 0;
    bool SetMusicLevel = false;
    int MusicLevel = 0;
    bool PlayMusicStinger = false;
    int StingerId = 0;
    bool LoopStinger = false;

    // Stores the volume and performs after StartDelaySeconds.
    void Play(float volume);
    // The performance itself.
    void Play();
    // Also drops a Play still waiting for its start delay, so that a stop raised meanwhile is not
    // followed by a loop that runs on until the next stop.
    void Stop();
    // The stop alone: the looping effect (and a looping stinger) ends, a pending Play still comes.
    void StopSound();
    void PlaySuccess();
    void PlaySuccess2();

    bool Triggered() const { return triggered; }
    platform::AudioSource* OwnSource() const { return audioSource.Get(); }

    void OnCreate() override;
    void OnTriggerEnter(platform::Collider& other) override;

    static void Describe(platform::TypeInfo<AudioTrigger>& t);

private:
    bool triggered = false;
    platform::Ref<platform::AudioSource> audioSource;
    float volume = 1;
};
