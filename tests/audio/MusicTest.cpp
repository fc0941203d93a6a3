/*
 * Checks adaptive music on two levels. MusicState is driven by hand: a test starts a theme, asks
 * for a level or stinger, moves the clock with Advance or renders with Mix, then reads stem gains
 * and levels. MusicPlayer is driven through a loaded scene, where the fixture's steps move time
 * and the AudioModule keeps a record of the calls made. Both need a started theme before levels
 * and stingers are accepted, and both report a refused call through a result that converts to
 * false.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioModule.h"
#include "platform/music/MusicPlayer.h"
#include "tests/support/SceneFixture.h"

using namespace platform;
using vovo::test::SceneFixture;

namespace {

// Reports a failed lookup with EXPECT rather than ASSERT, because gtest's fatal asserts cannot be
// used in a function that returns a value. The theme is therefore returned even after a failure.
MusicTheme Adventure() {
    std::string error;
    MusicTheme t = MusicTheme::FindIn(VOVO_CONTENT_DIR, "music/adventure", &error);
    EXPECT_TRUE(t) << error;
    return t;
}

// Gives null both for an unknown object name and for an object without a MusicPlayer. The tests
// use the result unchecked, so the names they pass must exist in the audio-music scene.
MusicPlayer* PlayerOf(SceneFixture& f, const char* name) {
    Object* o = f.Find(name);
    return o ? o->GetComponent<MusicPlayer>() : nullptr;
}

}  // namespace

// The adventure theme: levels 1 to 3 of 8 s, stingers 1 (1.5 s) and 2 (2 s), fade 2 s, bar 2 s.
TEST(MusicState, LevelChangesCrossFadeOverTheFadeTimeShortenedByUrgencyOrCutWhenImmediate) {
    // The expected gains fit a fade of 2 s * (1 - 0.9 * Urgency / 100). Urgency 100 leaves 0.2 s
    // and urgency 50 leaves 1.1 s, which is half done after 0.55 s.
    struct Case {
        const char* What;
        int Urgency;
        bool Immediately;
        double After;    // seconds stepped after the change
        float Old, New;  // stem gains of levels 1 and 2 then
    } cases[] = {
        {"slow fade half way", 0, false, 1.0, 0.5f, 0.5f},
        {"slow fade done", 0, false, 2.0, 0.0f, 1.0f},
        {"urgent fade done in a tenth", 100, false, 0.2, 0.0f, 1.0f},
        {"half urgency half way", 50, false, 0.55, 0.5f, 0.5f},
        {"cut at once", 0, true, 0.0, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        MusicState s(Adventure());
        ASSERT_TRUE(s.Start(1));
        EXPECT_FLOAT_EQ(s.StemGain(1), 1.0f);
        // Moves the clock off zero, so the fade has to count from the request. Counted from the
        // theme's start, the first case would stand at 1.5 s of 2 s instead of half way.
        s.Advance(0.5);
        ASSERT_TRUE(s.SetLevel(2, 2, c.Urgency, 0, c.Immediately, false));
        // Level names the new level as soon as the fade begins, while the old stem may still be
        // audible.
        EXPECT_EQ(s.Level(), 2);
        s.Advance(c.After);
        EXPECT_NEAR(s.StemGain(1), c.Old, 1e-4);
        EXPECT_NEAR(s.StemGain(2), c.New, 1e-4);
        EXPECT_FLOAT_EQ(s.StemGain(3), 0.0f);
    }
}

TEST(MusicState, RendezvousWaitsForTheNextBarAndMinMaxClampTheCurrentLevel) {
    MusicState s(Adventure());
    ASSERT_TRUE(s.Start(2));
    s.Advance(0.5);
    ASSERT_TRUE(s.SetLevel(3, 3, 100, 0, false, true));
    // A rendezvous holds the change back even at urgency 100: the sounding level stays and the
    // wanted one is only pending.
    EXPECT_EQ(s.Level(), 2);
    EXPECT_EQ(s.PendingLevel(), 3);
    s.Advance(1.4);  // clock 1.9: still inside the first bar
    EXPECT_EQ(s.Level(), 2);
    s.Advance(0.2);  // clock 2.1
    EXPECT_EQ(s.Level(), 3);
    // Zero means that no change is waiting.
    EXPECT_EQ(s.PendingLevel(), 0);

    // Level 3 inside [1, 2] becomes 2; level 2 inside [1, 3] stays.
    ASSERT_TRUE(s.SetLevel(1, 2, 100, 0, true, false));
    EXPECT_EQ(s.Level(), 2);
    ASSERT_TRUE(s.SetLevel(1, 3, 100, 0, true, false));
    EXPECT_EQ(s.Level(), 2);
}

TEST(MusicState, RepeatedRequestsForASoundingStingerDoNotPileUpAndItPlaysAgainOnceOver) {
    MusicState s(Adventure());
    ASSERT_TRUE(s.Start());
    for (int frame = 0; frame < 60; ++frame) {  // asked for every frame for one second
        ASSERT_TRUE(s.PlayStinger(1));
        s.Advance(1.0 / 60);
    }
    // The first request began at 0 s and lasts 1.5 s, so at 1 s it still sounds. The 59 later
    // requests succeeded without adding a second copy.
    EXPECT_EQ(s.StingersSounding(), 1);
    ASSERT_TRUE(s.PlayStinger(2));
    EXPECT_EQ(s.StingersSounding(), 2);
    // The clock reaches 1.6 s. Had the repeated requests restarted stinger 1, it would run on to
    // about 2.5 s and the next check would fail.
    s.Advance(0.6);  // stinger 1 (1.5 s) is over, stinger 2 (2 s) is not
    EXPECT_FALSE(s.StingerSounding(1));
    EXPECT_TRUE(s.StingerSounding(2));
    ASSERT_TRUE(s.PlayStinger(1));
    EXPECT_TRUE(s.StingerSounding(1));
    // A stinger given with a level change plays too.
    ASSERT_TRUE(s.SetLevel(3, 3, 0, 2, false, false));
    EXPECT_EQ(s.StingersSounding(), 2);
}

TEST(MusicPlayer, LevelsAndStingersChangeOnlyThePlayerTheyAreGivenTo) {
    SceneFixture f;
    ASSERT_TRUE(f.LoadFixture("audio-music"));
    MusicPlayer* explore = PlayerOf(f, "Explore Music");
    MusicPlayer* fight = PlayerOf(f, "Fight Music");
    ASSERT_TRUE(explore->StartTheme());
    ASSERT_TRUE(fight->StartTheme());
    EXPECT_EQ(explore->Level(), 1);
    EXPECT_EQ(fight->Level(), 2);  // its StartLevel

    ASSERT_TRUE(explore->SetLevel(3, 3, 100, 0, true, false));
    ASSERT_TRUE(explore->PlayStinger(2));
    f.Step(5);
    EXPECT_EQ(explore->Level(), 3);
    EXPECT_TRUE(explore->StingerSounding(2));
    EXPECT_EQ(fight->Level(), 2);
    EXPECT_FLOAT_EQ(fight->StemGain(2), 1.0f);
    EXPECT_FALSE(fight->StingerSounding(2));

    ASSERT_TRUE(fight->StopTheme());
    EXPECT_FALSE(fight->IsPlaying());
    EXPECT_TRUE(explore->IsPlaying());

    const auto& records = f.World().GetModule<AudioModule>()->MusicRecords();
    // Two starts, one level change, one stinger and one stop, recorded in call order across both
    // players. This is an ASSERT because the lines below index up to 4.
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[2].Op, MusicOp::SetLevel);
    EXPECT_EQ(records[2].Player, "Audio Manager/Explore Music");
    EXPECT_EQ(records[2].MinLevel, 3);
    EXPECT_EQ(records[2].Urgency, 100);
    EXPECT_TRUE(records[2].Immediately);
    EXPECT_EQ(records[4].Op, MusicOp::StopTheme);
    EXPECT_EQ(records[4].Player, "Audio Manager/Fight Music");
}

TEST(MusicPlayer, InvalidCallsComeBackAsErrorsTheCallerCanLog) {
    SceneFixture f;
    ASSERT_TRUE(f.LoadFixture("audio-music"));
    MusicPlayer* explore = PlayerOf(f, "Explore Music");
    MusicPlayer* silent = PlayerOf(f, "Silent Player");
    // The calls run in table order against the same two players, not when the table is built. The
    // first case needs a theme that has not started, and the later explore cases need the one
    // started in the "unknown stinger" case, so the order matters.
    struct Case {
        const char* What;
        std::function<MusicResult()> Call;
        const char* Message;
    } cases[] = {
        {"stinger before the theme plays", [&] { return explore->PlayStinger(1); }, "not playing"},
        {"start without theme data", [&] { return silent->StartTheme(); }, "no theme data"},
        {"stop without theme data", [&] { return silent->StopTheme(); }, "no theme data"},
        {"stinger without theme data", [&] { return silent->PlayStinger(1); }, "no theme data"},
        {"unknown stinger",
         [&] {
             explore->StartTheme();
             return explore->PlayStinger(3);
         },
         "no stinger 3"},
        {"stinger zero", [&] { return explore->PlayStinger(0); }, "no stinger 0"},
        {"unknown level", [&] { return explore->SetLevel(4, 4, 100, 0, true, false); }, "levels 1 to 3"},
        {"unknown stinger with a level", [&] { return explore->SetLevel(2, 2, 100, 9, true, false); },
         "no stinger 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        MusicResult r = c.Call();
        EXPECT_FALSE(r);
        EXPECT_NE(r.Message.find(c.Message), std::string::npos) << r.Message;
        // A refused call is recorded too, so the newest record must belong to the call just made
        // and carry the same message as its result.
        const MusicRecord& last = f.World().GetModule<AudioModule>()->MusicRecords().back();
        EXPECT_FALSE(last.Ok);
        EXPECT_EQ(last.Error, r.Message);
    }
    // The invalid level left the playing theme where it was.
    EXPECT_EQ(explore->Level(), 1);
}

TEST(MusicPlayer, StopThenStartRestartsFromTheFirstLevelWithoutStingers) {
    SceneFixture f;
    ASSERT_TRUE(f.LoadFixture("audio-music"));
    MusicPlayer* explore = PlayerOf(f, "Explore Music");
    ASSERT_TRUE(explore->StartTheme());
    ASSERT_TRUE(explore->SetLevel(3, 3, 0, 1, false, false));
    // Urgency 0 takes the full 2 s fade, so after 3 s level 3 sounds alone.
    f.StepSeconds(3);
    EXPECT_FLOAT_EQ(explore->StemGain(3), 1.0f);
    // Starting a playing theme changes nothing.
    ASSERT_TRUE(explore->StartTheme());
    EXPECT_EQ(explore->Level(), 3);

    ASSERT_TRUE(explore->StopTheme());
    // A stopped player reports level 0, which is no valid level since they count from 1.
    EXPECT_EQ(explore->Level(), 0);
    ASSERT_TRUE(explore->StartTheme());
    EXPECT_EQ(explore->Level(), 1);
    EXPECT_FLOAT_EQ(explore->StemGain(1), 1.0f);
    EXPECT_FLOAT_EQ(explore->StemGain(3), 0.0f);
    EXPECT_FALSE(explore->StingerSounding(1));
}

TEST(MusicPlayer, ThemeFilesThatNameMissingClipsOrNoLevelsFailTheSceneLoad) {
    struct Case {
        const char* Theme;
        const char* Message;
    } cases[] = {
        {"music/no-such-theme", "no music theme"},
        {"../scenes/Sandbox", "not a file under assets/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Theme);
        SceneFixture f;
        std::string error;
        std::string scene =
            std::string(R"({"objects": [{"name": "M", "components": [{"type": "MusicPlayer", "Theme": ")") +
            c.Theme + R"("}]}]})";
        EXPECT_FALSE(f.World().LoadSceneFromText(scene, "Bad", &error));
        EXPECT_NE(error.find(c.Message), std::string::npos) << error;
        // The message must also name the component field, so that whoever edits the scene can find
        // the bad value.
        EXPECT_NE(error.find("Theme"), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(MusicTheme::Parse(VOVO_CONTENT_DIR, R"({"levels": []})", "empty.theme.json", &error));
    EXPECT_NE(error.find("at least one level"), std::string::npos) << error;
    EXPECT_FALSE(
        MusicTheme::Parse(VOVO_CONTENT_DIR, R"({"levels": ["music/gone"]})", "gone.theme.json", &error));
    // The clip's index in the list has to appear in the message.
    EXPECT_NE(error.find("levels[0]"), std::string::npos) << error;
}

TEST(MusicState, MixAddsTheStemsAtTheirGainsAndTheStingerOverThem) {
    // Constant stems so the mix is easy to read: level 1 = 0.1, level 2 = 0.2, stinger 1 = 0.05.
    auto constant = [](float v, size_t frames) {
        auto p = std::make_shared<PcmBuffer>();
        // Two samples per frame, left and right. At 1000 frames per second, 8000 frames make the 8
        // s of a level and 1500 the 1.5 s of stinger 1.
        p->Samples.assign(2 * frames, v);
        return p;
    };
    const int rate = 1000;
    MusicState s(Adventure());
    s.SetPcm({constant(0.1f, 8000), constant(0.2f, 8000), constant(0.3f, 8000)}, {constant(0.05f, 1500)});
    ASSERT_TRUE(s.Start(1));
    std::vector<float> out(2 * 100, 0.0f);
    s.Mix(out.data(), 100, rate, 1.0f);
    EXPECT_NEAR(out[0], 0.1f, 1e-6);
    ASSERT_TRUE(s.SetLevel(2, 2, 0, 1, true, false));
    // Cleared before the mix, so the value read below comes from this call and not from the one
    // before.
    std::fill(out.begin(), out.end(), 0.0f);
    s.Mix(out.data(), 100, rate, 0.5f);
    // The immediate change leaves nothing of level 1, so the sum is 0.2 + 0.05 = 0.25, and the
    // volume of 0.5 brings it to 0.125.
    EXPECT_NEAR(out[50], 0.5f * (0.2f + 0.05f), 1e-6);
    ASSERT_TRUE(s.Stop());
    std::fill(out.begin(), out.end(), 0.0f);
    s.Mix(out.data(), 100, rate, 1.0f);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
}
