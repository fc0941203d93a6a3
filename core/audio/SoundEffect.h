// SoundEffect: one named sound effect of the scene's audio manager, with its clips and volume.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/TypeInfo.h"

struct SoundEffect {
    std::string SoundEffectName;
    float VolumeMultiplier = 1;
    std::vector<platform::AudioClip> AudioClips;

    // None without clips; the only one; otherwise one picked at random.
    platform::AudioClip GetAudioClip() const;

    static void Describe(platform::RecordInfo<SoundEffect>& r) {
        r.Field("SoundEffectName", &SoundEffect::SoundEffectName);
        r.Field("VolumeMultiplier", &SoundEffect::VolumeMultiplier);
        r.Field("AudioClips", &SoundEffect::AudioClips);
    }
};
