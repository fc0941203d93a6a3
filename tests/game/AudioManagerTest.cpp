/*
 * Checks how raised events turn into sound effects and music steps. The tests raise an event, let
 * the scene run and then read what the AudioModule has recorded, so no sound needs to be heard.
 * Effects played once are dropped during a scene's first two seconds, which is why several tests
 * let that time pass before they begin. One group uses a stored fixture scene, the other a scene
 * written out here with start delays and stop events. Levels and stingers also need a running
 * theme, so the tests start one by hand.
 */
#include <gtest/gtest.h>

#include "core/audio/AudioManager.h"
#include "core/audio/AudioTrigger.h"
#include "core/audio/CassetteTape.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameUtils.h"
#include "platform/audio/AudioModule.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"

using namespace platform;

namespace {

// The volume is 1 minus distance over 30, never below zero, and the sign of the distance does not
// matter. At 29.99 that leaves 0.01 / 30, about 0.0003.
TEST(EventVolume, FallsLinearlyFromOneAtTheSourceToZeroAtThirty) {
    struct Case {
        float Distance, Volume;
    } cases[] = {{0, 1}, {15, 0.5f}, {-15, 0.5f}, {29.99f, 0.01f / 30}, {30, 0}, {45, 0}, {-30, 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(GameUtils::VolumeForDistance(c.Distance), c.Volume, 1e-6) << c.Distance;
    // The long slinger swing is raised with twice the distance: at 15 it is silent.
    EXPECT_EQ(GameUtils::VolumeForDistance(2 * 15.0f), 0);
}

class Audio : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(f.LoadFixture("game-audio"));
        audio = f.World().GetModule<AudioModule>();
        ASSERT_NE(audio, nullptr);
    }
    // The volumes at which a clip was played once, in the order of the records. Empty if it never
    // got that far.
    std::vector<float> OneShotScales(const std::string& clip) {
        std::vector<float> out;
        for (const auto& r : audio->Records())
            if (r.Op == AudioOp::PlayOneShot && r.Clip == clip) out.push_back(r.Volume);
        return out;
    }
    // Returns copies, so a result does not grow with later records and has to be fetched again
    // after more steps.
    std::vector<MusicRecord> Music(MusicOp op) {
        std::vector<MusicRecord> out;
        for (const auto& r : audio->MusicRecords())
            if (r.Op == op) out.push_back(r);
        return out;
    }
    vovo::test::SceneFixture f;
    // Belongs to the fixture's world and is not owned here; null until SetUp has loaded the scene.
    AudioModule* audio = nullptr;
};

TEST_F(Audio, OneShotsAreDroppedForTheFirstTwoSecondsThenDampedByDuplicates) {
    f.Step();
    GameUtils::TriggerEvent(GameEvents::WeaponKatanaSlice);
    f.StepSeconds(0.1f);
    EXPECT_TRUE(OneShotScales("swing").empty());
    // The log line shows that the event did reach its trigger and that only the playing was held
    // back.
    EXPECT_TRUE(f.Log().Contains("PLAYING AUDIO CLIP swing"));
    f.StepSeconds(2.0f);
    // One frame apart, so all three fall within the second in which calls for the same clip are
    // counted together.
    for (int i = 0; i < 3; ++i) {
        GameUtils::TriggerEvent(GameEvents::WeaponKatanaSlice);
        f.Step();
    }
    auto scales = OneShotScales("swing");
    ASSERT_EQ(scales.size(), 3u);
    // The scale is volume / count + 1: 1/1 + 1 = 2, then 1/2 + 1 = 1.5, then 1/3 + 1 = 4/3. The
    // log line below names the 1/2 without the added 1.
    EXPECT_FLOAT_EQ(scales[0], 2.0f);
    EXPECT_FLOAT_EQ(scales[1], 1.5f);
    EXPECT_FLOAT_EQ(scales[2], 4.0f / 3.0f);
    EXPECT_TRUE(f.Log().Contains("Playing clip: swing at volume 0.5"));
    // A second after the last call the list is empty again: full volume.
    f.StepSeconds(1.1f);
    GameUtils::TriggerEvent(GameEvents::WeaponKatanaSlice);
    f.Step();
    EXPECT_FLOAT_EQ(OneShotScales("swing").back(), 2.0f);
}

TEST_F(Audio, AnEventAtVolumeZeroPlaysNoEffectButStillPerformsItsMusicSteps) {
    // Past the first two seconds as well, so the silence below comes from the distance of 40 and
    // not from the scene's start.
    f.StepSeconds(2.5f);  // level start music is not raised here: start a theme by hand
    AudioManager::Current()->StartTheme(0);
    // Drops the record of the theme just started, leaving only what the event brings about.
    audio->ClearRecords();
    GameUtils::TriggerEvent(GameEvents::BossesBossTransformation, 40);  // out of earshot
    f.StepSeconds(0.1f);
    EXPECT_TRUE(OneShotScales("swing").empty());
    // The stop step clears the playing flag, so the switch to theme 1 stops nothing more.
    ASSERT_EQ(Music(MusicOp::StopTheme).size(), 1u);
    auto starts = Music(MusicOp::StartTheme);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].Player, "Audio Manager/Fight Music");
    auto levels = Music(MusicOp::SetLevel);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].MinLevel, 3);
    EXPECT_EQ(levels[0].MaxLevel, 3);
    EXPECT_EQ(levels[0].Urgency, 100);
    EXPECT_TRUE(levels[0].Immediately);
    EXPECT_FALSE(levels[0].Rendezvous);
    // Two triggers for one event, each after its own delay: stinger 2 now, stinger 1 half a second later.
    auto stingers = Music(MusicOp::PlayStinger);
    ASSERT_EQ(stingers.size(), 1u);
    EXPECT_EQ(stingers[0].Stinger, 2);
    // Now 0.6 s after the event, past the second trigger's delay.
    f.StepSeconds(0.5f);
    stingers = Music(MusicOp::PlayStinger);
    ASSERT_EQ(stingers.size(), 2u);
    EXPECT_EQ(stingers[1].Stinger, 1);
}

TEST_F(Audio, LevelsAndStingersWaitForAThemeAndAMissingEffectStillPerformsTheMusic) {
    f.StepSeconds(2.5f);
    GameUtils::TriggerEvent(GameEvents::GameSuccess);
    f.Step();
    EXPECT_TRUE(Music(MusicOp::SetLevel).empty());  // no theme yet: ignored
    AudioManager::Current()->StartTheme();
    GameUtils::TriggerEvent(GameEvents::GameSuccess);
    f.Step();
    // One record and not two: the level asked for before the theme was ignored for good, not kept
    // until the theme began.
    ASSERT_EQ(Music(MusicOp::SetLevel).size(), 1u);
    EXPECT_EQ(Music(MusicOp::SetLevel)[0].MinLevel, 2);
    // A contact trigger is not registered for its event.
    GameUtils::TriggerEvent(GameEvents::GameSuccess2);
    f.Step();
    EXPECT_EQ(Music(MusicOp::SetLevel).size(), 1u);
}

// The event comes right after loading, when an effect played once would be dropped. The loop has a
// source of its own, so the stop event can end it without touching other sounds.
TEST_F(Audio, ALoopingEffectPlaysOnTheTriggersOwnSourceUntilItsStopEvent) {
    GameUtils::TriggerEvent(GameEvents::PlayerSprinting);
    f.Step();
    auto* trigger = f.Find("Sprint Hum")->GetComponent<AudioTrigger>();
    ASSERT_NE(trigger->OwnSource(), nullptr);
    EXPECT_TRUE(trigger->OwnSource()->IsPlaying());  // looping effects play from the start
    EXPECT_EQ(trigger->OwnSource()->GetClip().Name(), "hum-loop");
    GameUtils::TriggerEvent(GameEvents::PlayerSprintingStop);
    f.Step();
    EXPECT_FALSE(trigger->OwnSource()->IsPlaying());
    EXPECT_FALSE(trigger->OwnSource()->Enabled());
}

// Triggers with a start delay, one started and stopped by the same event, a looping stinger and a
// success tune, beside the manager and one theme.
class DelayedAudio : public Audio {
protected:
    // Does not call the base SetUp, so the stored fixture is not loaded and the audio pointer has
    // to be set here as well.
    void SetUp() override {
        ASSERT_TRUE(f.LoadText(R"([
            {"name": "Main Camera", "components": [{"type": "Camera", "Main": true}, {"type": "AudioSource"}]},
            {"name": "Audio Manager", "components": [{"type": "AudioManager", "SoundEffects": [
                {"SoundEffectName": "Hum", "AudioClips": ["sounds/hum-loop"]},
                {"SoundEffectName": "Tune", "AudioClips": ["sounds/swing"]}]}],
             "children": [{"name": "Music", "components": [{"type": "MusicPlayer", "Theme": "music/adventure"}]}]},
            {"name": "Delayed Hum", "components": [{"type": "AudioTrigger", "TriggerType": "OnEvent",
                "Event": "Test | Hum", "StopEvent": "Test | Hum Stop", "StartDelaySeconds": 0.5,
                "PlaySoundEffect": true, "SoundEffectName": "Hum", "LoopSoundEffect": true}]},
            {"name": "Toggle Hum", "components": [{"type": "AudioTrigger", "TriggerType": "OnEvent",
                "Event": "Test | Toggle", "StopEvent": "Test | Toggle", "StartDelaySeconds": 0.5,
                "PlaySoundEffect": true, "SoundEffectName": "Hum", "LoopSoundEffect": true}]},
            {"name": "Stinger", "components": [{"type": "AudioTrigger", "TriggerType": "OnEvent",
                "Event": "Test | Stinger", "StopEvent": "Test | Stinger Stop", "PlaySoundEffect": true,
                "SoundEffectName": "Hum", "LoopSoundEffect": true, "PlayMusicStinger": true, "StingerId": 4,
                "LoopStinger": true}]},
            {"name": "Success Tune", "components": [{"type": "AudioTrigger", "StartDelaySeconds": 1,
                "PlaySoundEffect": true, "SoundEffectName": "Tune"}]}
        ])"))
            << f.LastError();
        audio = f.World().GetModule<AudioModule>();
        ASSERT_NE(audio, nullptr);
        manager = AudioManager::Current();
        // Without a running theme the stinger test would find nothing, as stingers are ignored
        // until one plays.
        manager->StartTheme();
        f.Step();
    }
    AudioTrigger* Trigger(const char* name) { return f.Find(name)->GetComponent<AudioTrigger>(); }
    // A trigger that has no source yet counts as silent, so this can be asked before anything was
    // played.
    bool Humming(const char* name) {
        AudioSource* s = Trigger(name)->OwnSource();
        return s && s->IsPlaying();
    }
    // Adds the comparison as 0 or 1, which counts the requests for one stinger.
    size_t Stingers(int id) {
        size_t n = 0;
        for (const auto& r : Music(MusicOp::PlayStinger))
            n += r.Stinger == id;
        return n;
    }
    AudioManager* manager = nullptr;
};

// The delay is 0.5 s and the stop comes at 0.2 s. Waiting until 1.2 s makes sure that the pending
// start was dropped and not just postponed.
TEST_F(DelayedAudio, AStopRaisedWithinTheStartDelayCancelsTheDelayedLoop) {
    GameUtils::TriggerEvent("Test | Hum");
    f.StepSeconds(0.2f);
    GameUtils::TriggerEvent("Test | Hum Stop");
    f.StepSeconds(1);
    EXPECT_FALSE(Humming("Delayed Hum")) << "the loop must not start after its stop";
    // Without a stop it starts after its delay and runs until one comes.
    GameUtils::TriggerEvent("Test | Hum");
    f.StepSeconds(0.6f);
    EXPECT_TRUE(Humming("Delayed Hum"));
    // A level script's direct Stop drops a pending Play as well.
    GameUtils::TriggerEvent("Test | Hum Stop");
    // The stop before this ends the loop still running from the last step, so what the direct Stop
    // has to cancel is only the new, pending start.
    GameUtils::TriggerEvent("Test | Hum");
    Trigger("Delayed Hum")->Stop();
    f.StepSeconds(1);
    EXPECT_FALSE(Humming("Delayed Hum"));
}

// Start and stop listen to the same event, so a stop may cancel only what was pending before the
// event. If it also cancelled the start scheduled by that same event, the hum would never be
// heard.
TEST_F(DelayedAudio, ATriggerStartedAndStoppedByOneEventStillPlaysWhatThatEventScheduled) {
    GameUtils::TriggerEvent("Test | Toggle");
    f.StepSeconds(0.6f);
    ASSERT_TRUE(Humming("Toggle Hum"));
    // The same event stops the loop at once and starts it again after the delay.
    GameUtils::TriggerEvent("Test | Toggle");
    f.Step();
    // Silent after one frame and back after 0.6 s, so the second event both ended the old loop and
    // scheduled a new one.
    EXPECT_FALSE(Humming("Toggle Hum"));
    f.StepSeconds(0.6f);
    EXPECT_TRUE(Humming("Toggle Hum"));
}

TEST_F(DelayedAudio, ALoopingStingerIsAskedForEveryFrameUntilItsTriggerStops) {
    GameUtils::TriggerEvent("Test | Stinger");
    EXPECT_EQ(manager->LoopingStingerId(), 4) << "set at once, not after the trigger's delay";
    f.Step(10);
    // Ten frames must bring at least ten requests.
    EXPECT_GE(Stingers(4), 10u);
    GameUtils::TriggerEvent("Test | Stinger Stop");
    // With no looping stinger set the id is -1, and the number of requests stays where it was.
    EXPECT_EQ(manager->LoopingStingerId(), -1);
    size_t asked = Stingers(4);
    f.Step(10);
    EXPECT_EQ(Stingers(4), asked);
}

TEST_F(DelayedAudio, PlaySuccessRaisesItsEventAndPerformsSixSecondsLaterAtFullVolume) {
    vovo::test::EventLog events;
    AudioTrigger* tune = Trigger("Success Tune");
    f.StepSeconds(2.1f);  // past the start's silence for one-shots
    tune->Play(0.25f);
    // The trigger's own delay is 1 s, and 1.1 s is just past it.
    f.StepSeconds(1.1f);
    ASSERT_EQ(OneShotScales("swing"), (std::vector<float>{1.25f}));  // volume / count + 1
    tune->PlaySuccess();
    EXPECT_EQ(events.Count(GameEvents::GameSuccess), 1u);
    // The tune is absent at 5.9 s and present at 6.1 s, which brackets the six seconds.
    f.StepSeconds(5.9f);
    EXPECT_EQ(OneShotScales("swing").size(), 1u) << "six seconds, not the trigger's own delay of one";
    f.StepSeconds(0.2f);
    // Full volume gives 1/1 + 1 = 2. The earlier play no longer counts as a duplicate, since it
    // lies more than a second back.
    EXPECT_EQ(OneShotScales("swing"), (std::vector<float>{1.25f, 2}));
    tune->PlaySuccess2();
    EXPECT_EQ(events.Count(GameEvents::GameSuccess2), 1u);
    f.StepSeconds(6.1f);
    EXPECT_EQ(OneShotScales("swing").size(), 3u);
}

TEST_F(Audio, TheCurrentManagerIsFoundAgainAfterASceneChange) {
    AudioManager* first = AudioManager::Current();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(f.LoadText(R"([{"name": "Nothing"}])", "Other"));
    // After a change to a scene without a manager the answer is null and not the manager of the
    // scene before.
    EXPECT_EQ(AudioManager::Current(), nullptr);
    GameUtils::TriggerEvent(GameEvents::WeaponKatanaSlice);  // no manager: nothing happens
    ASSERT_TRUE(f.LoadFixture("game-audio"));
    // Only tested for not being null: the new manager could happen to lie at the old one's
    // address, so comparing it with the first would prove nothing.
    EXPECT_NE(AudioManager::Current(), nullptr);
}

// Tapping a tape plays it and pauses the theme, tapping another one moves the playing over to it,
// and tapping the one that plays stops it and brings the theme back.
TEST_F(Audio, TapesShareOneSourcePauseTheThemeAndSwitchSongsWithoutRestartingIt) {
    std::string error;
    ASSERT_TRUE(f.World().LoadSceneFromText(R"({"objects": [
      {"name": "Audio Manager", "components": [{"type": "AudioManager"}],
       "children": [{"name": "Explore Music", "components": [{"type": "MusicPlayer", "Theme": "music/adventure"}]}]},
      {"name": "Stepkid Audio Source", "components": [{"type": "AudioSource"}]},
      {"name": "Tape 1", "components": [{"type": "CassetteTape", "AudioClip": "sounds/hum-loop", "SongName": "One"}]},
      {"name": "Tape 2", "components": [{"type": "CassetteTape", "AudioClip": "sounds/chime", "SongName": "Two"}]}
    ]})",
                                            "Tapes", &error))
        << error;
    f.Step();
    AudioManager::Current()->StartTheme();
    // Clears the start made by hand above, so that a StartTheme record found later can only come
    // from the tapes.
    audio->ClearRecords();
    auto* one = f.Find("Tape 1")->GetComponent<CassetteTape>();
    auto* two = f.Find("Tape 2")->GetComponent<CassetteTape>();
    one->OnPointerDown();
    f.Step();
    EXPECT_TRUE(one->IsPlaying());
    EXPECT_FALSE(AudioManager::Current()->IsPlayingTheme());
    two->OnPointerDown();
    f.Step();
    EXPECT_FALSE(one->IsPlaying());
    EXPECT_TRUE(two->IsPlaying());
    EXPECT_TRUE(Music(MusicOp::StartTheme).empty());  // switching songs does not bring the theme back
    two->OnPointerDown();
    f.Step();
    EXPECT_FALSE(two->IsPlaying());
    EXPECT_EQ(Music(MusicOp::StartTheme).size(), 1u);
    EXPECT_TRUE(AudioManager::Current()->IsPlayingTheme());
}

}  // namespace
