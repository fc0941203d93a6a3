// AudioSource: plays clips at its object. Reads from the scene its clip, loop flag, volume and
// whether it plays when created. Offers play and stop of its clip, one-shots of any clip at a volume
// scale (scales above 1 are honoured up to the mixer's limit), whether its clip is playing, the
// current clip, and the play position in seconds. Disabling or destroying it silences it.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/TypeInfo.h"

namespace platform {

class AudioModule;

class AudioSource final : public Component {
public:
    AudioClip Clip;
    bool Loop = false;
    float Volume = 1;
    bool PlayOnCreate = false;

    // From the start, or from a position set while stopped; nothing while disabled or without a clip.
    void Play();
    void Stop();
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1);
    bool IsPlaying() const;

    const AudioClip& GetClip() const { return Clip; }
    // A different clip stops the one playing.
    void SetClip(const AudioClip& clip);
    void SetLoop(bool loop);
    void SetVolume(float volume);
    double GetTime() const;
    void SetTime(double seconds);

    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<AudioSource>& t) {
        t.Summary("Plays clips at its object.");
        t.Field("Clip", &AudioSource::Clip);
        t.Field("Loop", &AudioSource::Loop);
        t.Field("Volume", &AudioSource::Volume);
        t.Field("PlayOnCreate", &AudioSource::PlayOnCreate);
        t.Method("Play", &AudioSource::Play);
        t.Method("Stop", &AudioSource::Stop);
    }

private:
    AudioModule* Module() const;
    mutable AudioModule* module_ = nullptr;
    mutable uint64_t id_ = 0;
    double startAt_ = 0;  // a position set while stopped, for the next Play
};

}  // namespace platform
