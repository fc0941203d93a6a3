/*
 * Turns play, stop and seek calls into calls on the world's audio module, made under a voice id
 * taken when the module is first found. What is sounding lives in the module; here stay the fields
 * and a start position set while stopped. The next Play that gets through uses that position up.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioModule.h"

namespace platform {

AudioModule* AudioSource::Module() const {
    if (!module_) {
        module_ = GetWorld().GetModule<AudioModule>();
        if (module_) id_ = module_->NewVoiceId();
    }
    return module_;
}

void AudioSource::Play() {
    AudioModule* m = Module();
    if (!m || !Clip || !IsActiveAndEnabled()) return;
    m->Play(id_, GetObject().Path(), Clip, Volume, Loop, startAt_);
    startAt_ = 0;
}

void AudioSource::Stop() {
    if (AudioModule* m = Module()) m->Stop(id_, GetObject().Path(), Clip);
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    AudioModule* m = Module();
    if (!m || !clip || !IsActiveAndEnabled()) return;
    m->PlayOneShot(id_, GetObject().Path(), clip, Volume, volumeScale);
}

bool AudioSource::IsPlaying() const {
    AudioModule* m = Module();
    return m && m->IsPlaying(id_);
}

void AudioSource::SetClip(const AudioClip& clip) {
    if (clip == Clip) return;
    // Stops before Clip changes, because Stop passes Clip on and must name the old one.
    if (IsPlaying()) Stop();
    Clip = clip;
    startAt_ = 0;
}

void AudioSource::SetLoop(bool loop) {
    Loop = loop;
    if (AudioModule* m = Module()) m->SetLoop(id_, loop);
}

void AudioSource::SetVolume(float volume) {
    Volume = volume;
    if (AudioModule* m = Module()) m->SetVolume(id_, volume);
}

double AudioSource::GetTime() const {
    AudioModule* m = Module();
    if (!m) return 0;
    return m->IsPlaying(id_) ? m->Position(id_) : startAt_;
}

void AudioSource::SetTime(double seconds) {
    AudioModule* m = Module();
    if (!m || !Clip) return;
    seconds = std::clamp(seconds, 0.0, Clip.Length());
    // A live voice is moved by the Seek below, so nothing is kept for later. While stopped,
    // SetTime(9) on a 4-second clip stores 4.
    startAt_ = m->IsPlaying(id_) ? 0 : seconds;
    m->Seek(id_, GetObject().Path(), Clip, seconds);
}

void AudioSource::OnCreate() {
    if (PlayOnCreate) Play();
}

void AudioSource::OnDisable() {
    AudioModule* m = Module();
    if (!m) return;
    // An idle source skips Stop and leaves no record; Silence then ends one-shots, which IsPlaying
    // does not count.
    if (m->IsPlaying(id_)) Stop();
    m->Silence(id_);
}

void AudioSource::OnDestroy() {
    // Uses module_ directly, so a source that never needed the module takes no id now.
    if (module_) module_->Silence(id_);
}

}  // namespace platform
