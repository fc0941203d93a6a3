/*
 * A press toggles between this tape's clip and the music theme, and the animation asks IsPlaying
 * each frame instead of keeping a flag. So when the song ends by itself, the next update puts the
 * tape back at its start position. Without an audio source a press does nothing.
 */
#include "core/audio/CassetteTape.h"

#include <cmath>

#include "core/audio/AudioManager.h"
#include "platform/core/World.h"

namespace {
constexpr float kBobHeight = 20;
constexpr float kReelDegreesPerSecond = 100;
}  // namespace

void CassetteTape::OnCreate() {
    if (!AudioSource)
        if (platform::Object* o = platform::Find("Stepkid Audio Source"))
            AudioSource = o->GetComponent<platform::AudioSource>();
}

void CassetteTape::OnStart() {
    startPosition = GetTransform().LocalPosition();
}

// The source is shared, so the clip is compared too; another tape's song does not count.
bool CassetteTape::IsPlaying() const {
    const platform::AudioSource* s = AudioSource.Get();
    return s && s->GetClip() == AudioClip && s->IsPlaying();
}

void CassetteTape::OnPointerDown() {
    platform::AudioSource* s = AudioSource.Get();
    if (!s) return;
    AudioManager* audio = AudioManager::Current();
    if (IsPlaying()) {
        s->Stop();
        if (audio) audio->StartTheme();
        return;
    }
    if (audio) audio->StopTheme();
    if (s->IsPlaying()) s->Stop();
    s->SetClip(AudioClip);
    s->Play();
}

void CassetteTape::OnUpdate() {
    platform::Transform& t = GetTransform();
    if (!IsPlaying()) {
        t.SetLocalPosition(startPosition);
        return;
    }
    float dt = platform::Time::DeltaTime();
    platform::Vec3 p = t.LocalPosition();
    // Moves fastest near the start: 800 / 3, about 267 units per second, against 800 / 23, about
    // 35, at the top.
    float step = dt * 800 / (glm::length(p - startPosition) + 3);
    p.y += goingUp ? step : -step;
    if (p.y > startPosition.y + kBobHeight) goingUp = false;
    if (p.y < startPosition.y) {
        p = startPosition;
        goingUp = true;
    }
    t.SetLocalPosition(p);
    for (const auto& reel : {Reel1, Reel2})
        if (reel) reel->GetTransform().Rotate({1, 0, 0}, kReelDegreesPerSecond * dt, platform::Space::Self);
}
