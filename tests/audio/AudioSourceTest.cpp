/*
 * Tests sound playback at two levels. The scene tests drive AudioSource components and check both
 * their state and the records that AudioModule keeps of each operation, in order. Those records
 * include sounds started by the load itself, so a test must clear them or count them in. The mixer
 * test needs no scene: it feeds made-up samples to an AudioEngine and inspects the rendered
 * output.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "tests/support/SceneFixture.h"

using namespace platform;
using vovo::test::SceneFixture;

namespace {

// Gives null if the object or its source is missing. The tests use the result unchecked, so a
// renamed fixture object crashes them rather than failing neatly.
AudioSource* SourceOf(SceneFixture& f, const char* name) {
    Object* o = f.Find(name);
    return o ? o->GetComponent<AudioSource>() : nullptr;
}

AudioModule& Audio(SceneFixture& f) {
    return *f.World().GetModule<AudioModule>();
}

// A clip that is not found fails the test with the reason, but the test carries on with the empty
// clip.
AudioClip Clip(const char* asset) {
    std::string error;
    AudioClip c = AudioClip::Find(asset, &error);
    EXPECT_TRUE(c) << error;
    return c;
}

}  // namespace

TEST(AudioSource, OneShotAtVolumeScaleTwoIsRecordedWithItsSourceClipScaleAndTime) {
    SceneFixture f;
    ASSERT_TRUE(f.LoadFixture("audio-sources"));
    f.Step(30);
    // The humming source already recorded its Play during the load; clearing leaves the one-shot
    // as the only record. The 30 frames before it give the expected time of 0.5 s.
    Audio(f).ClearRecords();
    AudioSource* camera = SourceOf(f, "Main Camera");
    camera->PlayOneShot(Clip("sounds/click"), 2.0f);
    ASSERT_EQ(Audio(f).Records().size(), 1u);
    const AudioRecord& r = Audio(f).Records()[0];
    EXPECT_EQ(r.Op, AudioOp::PlayOneShot);
    EXPECT_EQ(r.Source, "Main Camera");
    EXPECT_EQ(r.Clip, "click");
    EXPECT_FLOAT_EQ(r.Volume, 2.0f);
    EXPECT_FLOAT_EQ(r.Gain, 2.0f);
    EXPECT_NEAR(r.Time, 30.0 / 60.0, 1e-6);
    // A one-shot is not the source's own clip: the source does not report it as playing.
    EXPECT_FALSE(camera->IsPlaying());
}

TEST(AudioSource, LoopingSourceRunsPastItsClipEndAndStopsAndRestartsFromTheTop) {
    SceneFixture f;
    ASSERT_TRUE(f.LoadFixture("audio-sources"));
    AudioSource* hum = SourceOf(f, "Humming Machine");
    // Played when created, before the first frame.
    ASSERT_FALSE(Audio(f).Records().empty());
    EXPECT_EQ(Audio(f).Records()[0].Op, AudioOp::Play);
    EXPECT_TRUE(Audio(f).Records()[0].Loop);
    EXPECT_TRUE(hum->IsPlaying());

    f.StepSeconds(1.5f);  // the clip is 1 s long
    EXPECT_TRUE(hum->IsPlaying());
    // 1.5 s into a looping clip of 1 s is 0.5 s into its second round.
    EXPECT_NEAR(hum->GetTime(), 0.5, 0.02);

    hum->Stop();
    EXPECT_FALSE(hum->IsPlaying());
    // Frames must pass here to show that looping does not bring a stopped source back.
    f.Step(10);
    EXPECT_FALSE(hum->IsPlaying());
    hum->Play();
    EXPECT_TRUE(hum->IsPlaying());
    // Stop discards the position: the hum restarts at 0, not at the 0.5 s it had reached.
    EXPECT_DOUBLE_EQ(hum->GetTime(), 0.0);

    std::vector<AudioOp> ops;
    for (const AudioRecord& r : Audio(f).Records()) {
        EXPECT_EQ(r.Source, "Humming Machine");
        EXPECT_EQ(r.Clip, "hum-loop");
        ops.push_back(r.Op);
    }
    // The wrap at the clip's end leaves no record; only explicit starts and stops do.
    EXPECT_EQ(ops, (std::vector<AudioOp>{AudioOp::Play, AudioOp::Stop, AudioOp::Play}));
    EXPECT_FLOAT_EQ(Audio(f).Records()[2].Volume, 0.5f);
}

TEST(AudioSource, PlayPositionSetIsReadBackAdvancesWithTimeAndTheClipEndsOnItsOwn) {
    SceneFixture f;
    ASSERT_TRUE(f.LoadFixture("audio-sources"));
    AudioSource* radio = SourceOf(f, "Radio");
    EXPECT_FALSE(radio->IsPlaying());
    radio->Play();
    radio->SetTime(0.5);
    EXPECT_DOUBLE_EQ(radio->GetTime(), 0.5);
    const AudioRecord& set = Audio(f).Records().back();
    EXPECT_EQ(set.Op, AudioOp::SetTime);
    EXPECT_EQ(set.Source, "Radio");
    EXPECT_DOUBLE_EQ(set.Seconds, 0.5);

    f.Step(6);  // 0.1 s
    // The position set plus 6 frames of 1/60 s: 0.5 + 0.1 = 0.6.
    EXPECT_NEAR(radio->GetTime(), 0.6, 1e-4);
    // 0.6 + 0.25 = 0.85, past the end at 0.8, and without looping the source stops by itself.
    f.StepSeconds(0.25f);  // past the 0.8 s clip's end
    EXPECT_FALSE(radio->IsPlaying());

    // A position set while stopped is where the next play starts.
    radio->SetTime(0.25);
    radio->Play();
    EXPECT_DOUBLE_EQ(radio->GetTime(), 0.25);
    // Beyond the clip is its end.
    radio->SetTime(99);
    EXPECT_NEAR(radio->GetTime(), 0.8, 1e-3);
}

TEST(AudioSource, DisabledSourcePlaysNothingAndDisablingSilencesOneShotsToo) {
    SceneFixture f;
    ASSERT_TRUE(f.LoadFixture("audio-sources"));
    AudioSource* hum = SourceOf(f, "Humming Machine");
    AudioSource* camera = SourceOf(f, "Main Camera");
    camera->PlayOneShot(Clip("sounds/chime"), 1);
    size_t voices = 0;
    {
        // The voices are read under the engine's mutex, and the braces release it before the next
        // calls on the sources.
        std::lock_guard lock(Audio(f).Engine().Mutex);
        voices = Audio(f).Engine().Sounds.VoiceCount();
    }
    EXPECT_EQ(voices, 2u);  // the hum and the chime

    // Silences the two sources in different ways, one by its component and one by its whole
    // object; both must free their voices.
    hum->SetEnabled(false);
    camera->GetObject().SetActive(false);
    EXPECT_FALSE(hum->IsPlaying());
    {
        std::lock_guard lock(Audio(f).Engine().Mutex);
        EXPECT_EQ(Audio(f).Engine().Sounds.VoiceCount(), 0u);
    }
    size_t before = Audio(f).Records().size();
    hum->Play();
    camera->PlayOneShot(Clip("sounds/click"), 1);
    EXPECT_FALSE(hum->IsPlaying());
    // Calls on a disabled source are not recorded either, so the count has not moved.
    EXPECT_EQ(Audio(f).Records().size(), before);
}

// The extension is optional, and the clip's name is the file name without folder or extension.
// Paths that climb out of the assets folder or start at the root must fail like a missing sound.
TEST(AudioClip, ScenesNameClipsByTheirPathUnderAssetsAndUnknownOnesFailTheLoad) {
    struct Case {
        const char* Asset;
        const char* Name;  // nullptr: the load fails
        double Length;
    } cases[] = {
        {"sounds/click", "click", 0.08},
        {"sounds/click.wav", "click", 0.08},
        {"music/adventure-level1", "adventure-level1", 8.0},
        {"music/adventure-stinger2.ogg", "adventure-stinger2", 2.0},
        {"sounds/no-such-sound", nullptr, 0},
        {"../CMakeLists.txt", nullptr, 0},
        {"/etc/hostname", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Asset);
        SceneFixture f;
        std::string scene =
            std::string(
                R"({"objects": [{"name": "Speaker", "components": [{"type": "AudioSource", "Clip": ")") +
            c.Asset + R"("}]}]})";
        std::string error;
        bool ok = f.World().LoadSceneFromText(scene, "Clips", &error);
        if (!c.Name) {
            EXPECT_FALSE(ok);
            // The message must name both the object and the field, so that the faulty entry can be
            // found in a large scene.
            EXPECT_NE(error.find("Speaker"), std::string::npos) << error;
            EXPECT_NE(error.find("Clip"), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(ok) << error;
        const AudioClip& clip = SourceOf(f, "Speaker")->GetClip();
        EXPECT_EQ(clip.Name(), c.Name);
        EXPECT_NEAR(clip.Length(), c.Length, 1e-3);
    }
}

TEST(AudioMixer, LoudOneShotsAreTurnedDownAtFullScaleInsteadOfWrappingOrClipping) {
    // A clip at 0.6 of full scale, two copies at volume scale 2: a sum of 2.4 before the limiter.
    auto clip = std::make_shared<ClipInfo>();
    clip->Name = "tone";
    clip->Length = 0.1;
    auto pcm = std::make_shared<PcmBuffer>();
    const int rate = 48000;
    // A tenth of a second is 4800 frames. Each sample is pushed twice, for left and right, which
    // makes the buffer interleaved stereo.
    for (int i = 0; i < rate / 10; ++i) {
        float s = 0.6f * std::sin(2 * 3.14159265f * 440 * static_cast<float>(i) / rate);
        pcm->Samples.push_back(s);
        pcm->Samples.push_back(s);
    }
    AudioEngine engine;
    engine.Sounds.PlayOneShot(1, clip, pcm, 2.0f);
    engine.Sounds.PlayOneShot(2, clip, pcm, 2.0f);
    std::vector<float> out(2 * 1024);
    // 1024 frames are about 21 ms, inside the clip and over nine periods of the 440 Hz tone, so
    // many peaks meet the limiter.
    engine.Render(out.data(), 1024, rate);
    float peak = 0;
    for (size_t i = 0; i < 1024; ++i) {
        float in = pcm->Samples[2 * i];
        peak = std::max(peak, std::fabs(out[2 * i]));
        // Never inverted (wrapped) and never beyond full scale.
        if (std::fabs(in) > 1e-3f) {
            EXPECT_GT(out[2 * i] * in, 0.0f) << "frame " << i;
        }
        EXPECT_LE(std::fabs(out[2 * i]), 1.0f);
    }
    // Rules out a limiter that meets the ceiling by making everything too quiet.
    EXPECT_GT(peak, 0.9f);  // still loud
    EXPECT_LT(engine.Limit.Gain(), 1.0f);

    // Quiet input passes untouched once the limiter has recovered.
    Limiter fresh;
    std::vector<float> quiet(2 * 64, 0.25f);
    fresh.Process(quiet.data(), 64, rate);
    EXPECT_FLOAT_EQ(quiet[10], 0.25f);
}
