/*
 * Draws a clip at random per call, with no random draw for zero or one clip.
 */
#include "core/audio/SoundEffect.h"

#include "platform/core/Services.h"

platform::AudioClip SoundEffect::GetAudioClip() const {
    if (AudioClips.empty()) return {};
    if (AudioClips.size() == 1) return AudioClips[0];
    return AudioClips[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(AudioClips.size())))];
}
