/*
 * Routes raised game events to the audio triggers registered for them and carries out what those
 * triggers ask for. Two maps, filled once on creation, lead from an event name to the triggers it
 * starts and to the looping ones it stops. Triggers call back into this object for one-shot clips,
 * themes, levels and stingers. Levels and stingers are ignored unless a theme is marked as
 * playing, so a theme must be started first.
 */
#include "core/audio/AudioManager.h"

#include <algorithm>

#include "core/audio/AudioTrigger.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/music/MusicPlayer.h"
#include "platform/render/Camera.h"

using platform::Log;

CurrentInstance<AudioManager> AudioManager::current;

void AudioManager::Describe(platform::TypeInfo<AudioManager>& t) {
    t.Summary("All sound of a level goes through it.");
    t.Field("SoundEffects", &AudioManager::SoundEffects);
    t.Method("AllowSoundEffects", &AudioManager::AllowSoundEffects);
    t.Method("ClearCurrentClips", &AudioManager::ClearCurrentClips);
    // StartTheme is overloaded, so the cast has to say which version is meant.
    t.Method("StartTheme", static_cast<void (AudioManager::*)()>(&AudioManager::StartTheme));
    t.Method("StartTheme", static_cast<void (AudioManager::*)(int)>(&AudioManager::StartTheme));
    t.Method("StopTheme", &AudioManager::StopTheme);
    t.Method("SetLevel", &AudioManager::SetLevel);
    t.Method("PlayStinger", &AudioManager::PlayStinger);
    t.Method("StopLoopingStinger", &AudioManager::StopLoopingStinger);
}

AudioManager* AudioManager::Current() {
    return current.Get();
}

void AudioManager::OnCreate() {
    current.Set(this);
    // The maps are filled only here, so a trigger added to the scene later does not answer to
    // events. Stop events are registered for triggers with LoopSoundEffect alone; the StopEvent of
    // any other trigger has no effect.
    for (AudioTrigger* trigger : platform::FindObjectsOfType<AudioTrigger>()) {
        if (trigger->TriggerType != TriggerType::OnEvent) continue;
        eventToAudioTriggers[trigger->Event].push_back(trigger);
        if (trigger->LoopSoundEffect) stopEventToAudioTriggers[trigger->StopEvent].push_back(trigger);
    }
    // Looked up once: if there is no main camera or it has no audio source at this moment,
    // one-shot clips stay silent.
    if (platform::Camera* cam = platform::Camera::Main())
        cameraAudioSource = cam->GetComponent<platform::AudioSource>();
}

void AudioManager::OnStart() {
    musicPlayers.clear();
    for (platform::MusicPlayer* p : GetObject().GetComponentsInChildren<platform::MusicPlayer>())
        musicPlayers.push_back(p);
    // One-shot clips are held back for the first 2 seconds; music and the triggers' own looping
    // sources do not pass this gate.
    Schedule(&AudioManager::AllowSoundEffects, 2);
}

void AudioManager::OnDestroy() {
    current.ClearIf(this);
    CurrentPlayingClips.clear();
}

void AudioManager::OnUpdate() {
    // Asks again on every frame until the id returns to -1. PlayStinger ignores the request while
    // no theme is playing, so a looping stinger set earlier begins once a theme does.
    if (loopingStingerId != -1) PlayStinger(loopingStingerId);
}

void AudioManager::TriggerEvent(std::string_view gameEvent, float volume) {
    if (auto it = eventToAudioTriggers.find(gameEvent); it != eventToAudioTriggers.end()) {
        for (const auto& ref : it->second) {
            AudioTrigger* trigger = ref.Get();
            // The maps outlive the triggers they name, so a reference may have become empty since
            // registration.
            if (!trigger) continue;
            trigger->Play(volume);
            // Takes effect at once, while the trigger's own performance waits for its start delay.
            if (trigger->PlayMusicStinger && trigger->LoopStinger) loopingStingerId = trigger->StingerId;
        }
    }
    if (auto it = stopEventToAudioTriggers.find(gameEvent); it != stopEventToAudioTriggers.end()) {
        for (const auto& ref : it->second) {
            AudioTrigger* trigger = ref.Get();
            if (!trigger) continue;
            // A trigger started and stopped by one event keeps the play this event just scheduled.
            if (trigger->Event == gameEvent)
                trigger->StopSound();
            else
                trigger->Stop();
        }
    }
}

void AudioManager::PlayAudioClip(const platform::AudioClip& clip, float volume) {
    Schedule(&AudioManager::ClearCurrentClips, 1);
    if (volume <= 0) return;
    if (!clip) {
        Log::Error("PlayAudioClip: the sound effect has no clip");
        return;
    }
    Log::Debug("PLAYING AUDIO CLIP " + clip.Name());
    if (!allowSoundEffect) return;
    // Added before counting, so the count is at least 1 and the division below is defined. Repeats
    // share the volume: at volume 0.9 the third copy since the last clearing has a share of 0.9 /
    // 3 = 0.3.
    CurrentPlayingClips.push_back(clip);
    auto count = static_cast<float>(std::count(CurrentPlayingClips.begin(), CurrentPlayingClips.end(), clip));
    Log::Debug("Playing clip: " + clip.Name() + " at volume " + std::to_string(volume / count));
    if (platform::AudioSource* source = cameraAudioSource.Get())
        source->PlayOneShot(clip, volume / count + 1);
}

platform::MusicPlayer* AudioManager::CurrentPlayer() const {
    // The negative test must come before the cast, which would turn -1 into a huge index. Callers
    // also have to expect null for a valid index whose player is gone.
    if (currentMusicPlayerIndex < 0 || static_cast<size_t>(currentMusicPlayerIndex) >= musicPlayers.size()) {
        Log::Warning("no music player " + std::to_string(currentMusicPlayerIndex));
        return nullptr;
    }
    return musicPlayers[static_cast<size_t>(currentMusicPlayerIndex)].Get();
}

namespace {
void WarnOnFailure(const platform::MusicResult& r) {
    if (!r.Ok) Log::Warning(r.Message);
}
}  // namespace

void AudioManager::StartTheme() {
    if (platform::MusicPlayer* p = CurrentPlayer()) WarnOnFailure(p->StartTheme());
    // Set even when no player was found or the start failed, so the flag means that a theme was
    // asked for, not that one is heard.
    isPlayingTheme = true;
}

void AudioManager::StartTheme(int index) {
    // The old theme must be stopped before the index changes, because CurrentPlayer finds the
    // player through that index.
    if (isPlayingTheme)
        if (platform::MusicPlayer* p = CurrentPlayer()) WarnOnFailure(p->StopTheme());
    currentMusicPlayerIndex = index;
    if (platform::MusicPlayer* p = CurrentPlayer()) WarnOnFailure(p->StartTheme());
    isPlayingTheme = true;
}

void AudioManager::StopTheme() {
    isPlayingTheme = false;
    if (platform::MusicPlayer* p = CurrentPlayer()) WarnOnFailure(p->StopTheme());
}

void AudioManager::SetLevel(int level) {
    if (!isPlayingTheme) return;
    if (platform::MusicPlayer* p = CurrentPlayer())
        WarnOnFailure(p->SetLevel(level, level, 100, 0, true, false));
}

void AudioManager::PlayStinger(int stinger) {
    if (!isPlayingTheme) return;
    if (platform::MusicPlayer* p = CurrentPlayer()) WarnOnFailure(p->PlayStinger(stinger));
}

const SoundEffect* AudioManager::FindSoundEffect(const std::string& name) const {
    // The first of several equal names wins. The result points into SoundEffects, so it must not
    // be kept across a change to that list.
    for (const SoundEffect& e : SoundEffects)
        if (e.SoundEffectName == name) return &e;
    return nullptr;
}
