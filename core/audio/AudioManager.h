// AudioManager: all sound of a level goes through it. A raised game event performs the audio
// triggers registered for it (sound effects, music themes, levels, stingers) and stops the looping
// triggers that name it as their stop event. It also plays one-shot clips on the main camera's
// source with duplicate damping, and drives the music players found under its object.
//
// Reads from the scene: SoundEffects; the music players on its object and descendants; the main
// camera's AudioSource; every AudioTrigger of type OnEvent.
#pragma once

#include "core/flow/CurrentInstance.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/audio/SoundEffect.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/TypeInfo.h"

class AudioTrigger;
namespace platform {
class MusicPlayer;
}

class AudioManager final : public platform::Component {
public:
    std::vector<SoundEffect> SoundEffects;
    std::vector<platform::AudioClip> CurrentPlayingClips;

    static AudioManager* Current();
    static void ResetStatics() { current.Clear(); }

    void TriggerEvent(std::string_view gameEvent, float volume);
    void PlayAudioClip(const platform::AudioClip& clip, float volume);
    void StartTheme();
    void StartTheme(int index);
    void StopTheme();
    void SetLevel(int level);
    void PlayStinger(int stinger);
    void StopLoopingStinger() { loopingStingerId = -1; }
    void SetLoopingStinger(int stinger) { loopingStingerId = stinger; }
    bool IsPlayingTheme() const { return isPlayingTheme; }
    int LoopingStingerId() const { return loopingStingerId; }
    int CurrentMusicPlayerIndex() const { return currentMusicPlayerIndex; }
    const SoundEffect* FindSoundEffect(const std::string& name) const;

    // Named calls.
    void AllowSoundEffects() { allowSoundEffect = true; }
    void ClearCurrentClips() { CurrentPlayingClips.clear(); }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    static void Describe(platform::TypeInfo<AudioManager>& t);

private:
    platform::MusicPlayer* CurrentPlayer() const;

    int currentMusicPlayerIndex = 0;
    std::vector<platform::Ref<platform::MusicPlayer>> musicPlayers;
    bool deathStingerPlayed = false;
    bool isPlayingTheme = false;
    platform::Ref<platform::AudioSource> cameraAudioSource;
    int loopingStingerId = -1;
    bool allowSoundEffect = false;
    static CurrentInstance<AudioManager> current;
    std::map<std::string, std::vector<platform::Ref<AudioTrigger>>, std::less<>> eventToAudioTriggers;
    std::map<std::string, std::vector<platform::Ref<AudioTrigger>>, std::less<>> stopEventToAudioTriggers;
};
