/*
 * Performs one configured bundle of sound actions, set off by a game event, by the hero's entry or
 * by a direct call. Each of these ways schedules the argument-free Play, which reads the settings
 * and drives the current audio manager. One-shot effects go through the manager, while a looping
 * effect plays on a source belonging to this object, so that it can be stopped alone.
 */
#include "core/audio/AudioTrigger.h"

#include "core/audio/AudioManager.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameUtils.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

void AudioTrigger::Describe(platform::TypeInfo<AudioTrigger>& t) {
    t.Summary("One sound action of the scene.");
    t.Field("TriggerType", &AudioTrigger::TriggerType);
    t.Field("PlaySoundEffect", &AudioTrigger::PlaySoundEffect);
    t.Field("SoundEffectName", &AudioTrigger::SoundEffectName);
    t.Field("LoopSoundEffect", &AudioTrigger::LoopSoundEffect);
    t.Field("StartDelaySeconds", &AudioTrigger::StartDelaySeconds);
    t.Field("Event", &AudioTrigger::Event);
    t.Field("StopEvent", &AudioTrigger::StopEvent);
    t.Field("StopThemeMusic", &AudioTrigger::StopThemeMusic);
    t.Field("SetMusicTheme", &AudioTrigger::SetMusicTheme);
    t.Field("MusicThemeIndex", &AudioTrigger::MusicThemeIndex);
    t.Field("SetMusicLevel", &AudioTrigger::SetMusicLevel);
    t.Field("MusicLevel", &AudioTrigger::MusicLevel);
    t.Field("PlayMusicStinger", &AudioTrigger::PlayMusicStinger);
    t.Field("StingerId", &AudioTrigger::StingerId);
    t.Field("LoopStinger", &AudioTrigger::LoopStinger);
    t.Method("Play", static_cast<void (AudioTrigger::*)()>(&AudioTrigger::Play));
    t.Method("Play", static_cast<void (AudioTrigger::*)(float)>(&AudioTrigger::Play));
    t.Method("Stop", &AudioTrigger::Stop);
    t.Method("PlaySuccess", &AudioTrigger::PlaySuccess);
    t.Method("PlaySuccess2", &AudioTrigger::PlaySuccess2);
}

void AudioTrigger::OnCreate() {
    // The mesh is hidden as soon as the object is created; the collider is left as it is.
    if (auto* renderer = GetComponent<platform::MeshRenderer>()) renderer->SetEnabled(false);
}

void AudioTrigger::OnTriggerEnter(platform::Collider& other) {
    // The flag is never cleared, so the hero's entry works once per trigger; plays by event or
    // direct call neither test nor set it.
    if (triggered || !GameUtils::IsHero(other.GetObject())) return;
    triggered = true;
    Schedule(&AudioTrigger::Play, StartDelaySeconds);
}

void AudioTrigger::Play(float v) {
    // The scheduled call takes no argument, so the volume waits in the field. A second call before
    // the delay ends also changes the volume of a performance still pending.
    volume = v;
    Schedule(&AudioTrigger::Play, StartDelaySeconds);
}

void AudioTrigger::Play() {
    AudioManager* audio = AudioManager::Current();
    if (!audio) return;
    // The order matters: stopping first lets a new theme start below, and level and stinger come
    // after it because the manager ignores both while no theme is playing.
    if (StopThemeMusic) audio->StopTheme();
    if (PlaySoundEffect) {
        if (const SoundEffect* effect = audio->FindSoundEffect(SoundEffectName)) {
            if (LoopSoundEffect) {
                // The source is found or added on the first looping play and reused afterwards.
                // StopSound disables it, hence the enabling on each play.
                if (!audioSource) {
                    audioSource = GetComponent<platform::AudioSource>();
                    if (!audioSource) audioSource = GetObject().AddComponent<platform::AudioSource>();
                }
                audioSource->SetEnabled(true);
                audioSource->SetClip(effect->GetAudioClip());
                audioSource->SetLoop(true);
                audioSource->Play();
            } else {
                // Only this branch uses the stored volume: a multiplier of 0.5 and a volume of 0.8
                // pass 0.4 to the manager.
                audio->PlayAudioClip(effect->GetAudioClip(), effect->VolumeMultiplier * volume);
            }
        }
    }
    if (SetMusicTheme) audio->StartTheme(MusicThemeIndex);
    if (SetMusicLevel) audio->SetLevel(MusicLevel);
    if (PlayMusicStinger) audio->PlayStinger(StingerId);
}

void AudioTrigger::Stop() {
    Cancel(&AudioTrigger::Play);
    StopSound();
}

void AudioTrigger::StopSound() {
    // The source is set only by a looping effect, so a trigger that has not yet played one returns
    // here.
    if (!audioSource) return;
    audioSource->Stop();
    audioSource->SetEnabled(false);
    if (LoopStinger)
        if (AudioManager* audio = AudioManager::Current()) audio->StopLoopingStinger();
}

void AudioTrigger::PlaySuccess() {
    GameUtils::TriggerEvent(GameEvents::GameSuccess);
    // Resets what an earlier Play with a volume may have left. The fixed 6 seconds below replace
    // StartDelaySeconds.
    volume = 1;
    Schedule(&AudioTrigger::Play, 6);
}

void AudioTrigger::PlaySuccess2() {
    GameUtils::TriggerEvent(GameEvents::GameSuccess2);
    volume = 1;
    Schedule(&AudioTrigger::Play, 6);
}
