// CassetteTape: a tape on the step-kid screen. A press plays its song on the shared step-kid audio
// source and pauses the music theme, or stops the song and brings the theme back; while its song
// plays the tape bobs and its reels turn.
//
// Reads from the scene: AudioClip, AudioSource (else the object "Stepkid Audio Source"), Reel1,
// Reel2, SongName.
#pragma once

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/TypeInfo.h"

class CassetteTape final : public platform::Component {
public:
    platform::AudioClip AudioClip;
    platform::Ref<platform::AudioSource> AudioSource;
    platform::Ref<platform::Object> Reel1;
    platform::Ref<platform::Object> Reel2;
    std::string SongName;

    bool IsPlaying() const;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnPointerDown() override;

    static void Describe(platform::TypeInfo<CassetteTape>& t) {
        t.Summary("A tape on the step-kid screen.");
        t.Field("AudioClip", &CassetteTape::AudioClip);
        t.Field("AudioSource", &CassetteTape::AudioSource);
        t.Field("Reel1", &CassetteTape::Reel1);
        t.Field("Reel2", &CassetteTape::Reel2);
        t.Field("SongName", &CassetteTape::SongName);
    }

private:
    platform::Vec3 startPosition{0};
    bool goingUp = true;
};
