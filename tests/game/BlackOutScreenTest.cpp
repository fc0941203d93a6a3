// The black-out screen through which scenes change: the opening clear, the fades, the loading texts
// and the load in the frame the screen turns black.
#include <gtest/gtest.h>

#include "core/flow/BlackOutScreen.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/ContentFolder.h"
#include "tests/support/SceneFixture.h"

using namespace platform;
using vovo::test::ContentFolder;

namespace {

// The image is stretched over the whole canvas by its anchors and starts at full black, so the
// scene opens covered. The label is its child.
const char* kScreen = R"([
  {"name": "Canvas", "layer": "UI", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Black Out", "layer": "UI",
     "components": [{"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1]},
                    {"type": "Image", "Color": [0, 0, 0, 1]}, {"type": "BlackOutScreen"}],
     "children": [{"name": "Loading Text", "layer": "UI",
                   "components": [{"type": "RectTransform"}, {"type": "Text", "Text": "Loading"}]}]}]}
])";

// The scenes the test's content folder offers. "HighSchool" alone is not among them, and the last
// test depends on that.
const std::vector<std::string> kGameScenes{"HighSchool_Zone1",    "HighSchool_Zone2", "HighSchool_Zone3",
                                           "HighSchool_Zone4",    "HighSchool_Zone5", "HighSchool_Zone6",
                                           "HighSchool_Basement", "PetesHouse",       "Credits",
                                           "StartScreen",         "SomeOtherLevel"};

// A world showing the black-out screen in a scene called "Here", with every scene it may fade to
// present as an empty one. The content folder is declared before the fixture so that it is made
// first and destroyed last.
struct Fade {
    ContentFolder content;
    vovo::test::SceneFixture f;
    // The comma expression writes the scene files before the path is handed to the fixture, so
    // they are there when the world is built.
    explicit Fade(float dt = 1.0f / 60) : f(dt, (AddScenes(content), content.Path())) {
        EXPECT_TRUE(f.LoadText(kScreen, "Here")) << f.LastError();
    }
    static void AddScenes(ContentFolder& c) {
        for (const std::string& name : kGameScenes)
            c.AddEmptyScene(name);
    }
    // The accessors look the objects up at each call and do not check for null. The tests use them
    // only while "Here" is still the active scene.
    BlackOutScreen& screen() { return *FindObjectOfType<BlackOutScreen>(); }
    Image& image() { return *f.Find("Canvas/Black Out")->GetComponent<Image>(); }
    Text& label() { return *f.Find("Canvas/Black Out/Loading Text")->GetComponent<Text>(); }
    float alpha() { return image().GetColor().a; }
    std::string scene() { return f.World().ActiveSceneName(); }
    // Steps until the scene changes or the time runs out; the seconds it took.
    float StepUntilLoaded(float limit) {
        double start = f.World().GetTime().Now;
        // The limit is in game time. When it runs out the function returns normally, so callers
        // check the scene's name too.
        while (scene() == "Here" && f.World().GetTime().Now - start < limit)
            f.Step();
        return static_cast<float>(f.World().GetTime().Now - start);
    }
};

TEST(BlackOutScreen, ASceneOpensBlackForTwoSecondsThenClearsInUnderASecond) {
    Fade s;
    // The samples fall at 1.95, 2.45 and 2.95 s: just before the clear starts, about halfway
    // through it, and after its end. A clear of 0.9 s from 2 s on has alpha near 0.5 at 2.45 s.
    s.f.StepSeconds(1.95f);
    EXPECT_EQ(s.alpha(), 1);
    EXPECT_TRUE(s.image().Enabled());
    EXPECT_FALSE(s.label().Enabled());
    s.f.StepSeconds(0.5f);
    EXPECT_GT(s.alpha(), 0.3f);
    EXPECT_LT(s.alpha(), 0.7f);
    s.f.StepSeconds(0.5f);
    EXPECT_EQ(s.alpha(), 0);
    EXPECT_FALSE(s.image().Enabled());
}

TEST(BlackOutScreen, EachLevelHasItsLoadingTextAndOtherScenesKeepTheLabelsOwn) {
    struct Case {
        std::string scene;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{"HighSchool_Zone1", "Loading High School Zone 1"},
                                           {"HighSchool_Zone2", "Loading High School Zone 2"},
                                           {"HighSchool_Zone3", "Loading High School Zone 3"},
                                           {"HighSchool_Zone4", "Loading High School Zone 4"},
                                           {"HighSchool_Zone5", "Loading High School Zone 5"},
                                           {"HighSchool_Zone6", "Loading High School Zone 6"},
                                           {"HighSchool_Basement", "Loading High School Basement"},
                                           {"PetesHouse", "Loading Vovo's House"},
                                           {"Credits", "The End"},
                                           {"StartScreen", nullptr},
                                           {"SomeOtherLevel", nullptr}}) {
        const std::string* text = BlackOutScreen::LoadingTextFor(c.scene);
        // A null text in the table means that no text may be found for that scene, and so the
        // label is left as it is.
        if (c.text)
            EXPECT_TRUE(text && *text == c.text) << c.scene;
        else
            EXPECT_EQ(text, nullptr) << c.scene;
    }
}

// The scene is replaced at the end of the frame that turns the screen black.
TEST(BlackOutScreen, AFadeToASceneLoadsItInTheFrameTheScreenTurnsBlack) {
    for (const std::string scene : {"HighSchool_Zone1", "PetesHouse", "StartScreen", "SomeOtherLevel"}) {
        SCOPED_TRACE(scene);
        // A new world for each name, since the one before has already left "Here".
        Fade s;
        s.f.StepSeconds(3);  // clear
        s.screen().FadeIn(scene);
        EXPECT_TRUE(s.image().Enabled());
        float took = 0;
        // The checks come before each step, so they see every frame shown in the old scene. Were
        // the load one frame late, a fully black frame would be seen here and fail. The cap of 2 s
        // ends the loop if no load comes.
        while (s.scene() == "Here" && took < 2) {
            EXPECT_LT(s.alpha(), 1);
            EXPECT_FALSE(s.label().Enabled());
            s.f.Step();
            took += s.f.Dt();
        }
        // At 60 frames a second this is about 54 frames.
        EXPECT_NEAR(took, 0.9f, 0.05f);
        EXPECT_EQ(s.scene(), scene);
    }
}

TEST(BlackOutScreen, TheCreditsSayTheEndAndLoadASecondLaterWhileTheScreenStaysBlack) {
    Fade s;
    s.f.StepSeconds(1.5f);  // still black from the opening: the fade arrives at once
    s.screen().FadeIn("Credits");
    s.f.Step(2);
    EXPECT_EQ(s.label().GetText(), "The End");
    EXPECT_TRUE(s.label().Enabled());
    // The time is now about 2.43 s, so the opening's clear would have begun; an alpha of 1 shows
    // that the fade has replaced it.
    s.f.StepSeconds(0.9f);  // past the opening's clear at 2 s
    EXPECT_EQ(s.scene(), "Here");
    EXPECT_EQ(s.alpha(), 1);
    // Adds up the whole wait since the fade was asked for: two frames, 0.9 s and what is left,
    // about 0.07 s, make one second.
    EXPECT_NEAR(s.StepUntilLoaded(1) + 0.9f + 2 * s.f.Dt(), 1.0f, 0.05f);
    EXPECT_EQ(s.scene(), "Credits");
}

TEST(BlackOutScreen, AFadeAskedForWhileTheScreenIsStillBlackLoadsAtOnce) {
    Fade s;
    s.f.StepSeconds(0.5f);
    s.screen().FadeIn("HighSchool_Zone3");
    // No fade time is needed from full black; two frames are allowed for noticing it and loading.
    EXPECT_LE(s.StepUntilLoaded(1), 2 * s.f.Dt());
    EXPECT_EQ(s.scene(), "HighSchool_Zone3");
}

// Frames of 0.3 s from an alpha of about 0.5 would step over the window around 1 and back forever.
TEST(BlackOutScreen, LongFramesCannotJumpOverTheMomentTheScreenTurnsBlack) {
    Fade s;
    // This is halfway through the opening's clear. At 0.9 s for a full fade, a frame of 0.3 s
    // moves alpha by a third: 0.5, 0.83, then 1.17, past 1 without landing on it.
    s.f.StepSeconds(2.45f);
    ASSERT_GT(s.alpha(), 0.4f);
    ASSERT_LT(s.alpha(), 0.6f);
    s.screen().FadeIn("HighSchool_Zone2");
    // The long frames go straight to the world, past the fixture's own step. Ten of them are 3 s,
    // far more than the fade needs.
    for (int i = 0; i < 10 && s.scene() == "Here"; ++i)
        s.f.World().Frame(0.3f);
    EXPECT_EQ(s.scene(), "HighSchool_Zone2");
}

TEST(BlackOutScreen, AFadeWithoutASceneStaysBlackUntilFadeOutWhichLoadsNothing) {
    Fade s;
    s.f.StepSeconds(3);
    s.screen().FadeIn();
    // Far longer than the fade itself, so a late load or a clear of its own accord would show.
    s.f.StepSeconds(5);
    EXPECT_EQ(s.alpha(), 1);
    EXPECT_FALSE(s.label().Enabled());
    s.screen().FadeOut();
    s.f.StepSeconds(1.5f);
    EXPECT_EQ(s.alpha(), 0);
    EXPECT_FALSE(s.image().Enabled());
    EXPECT_EQ(s.scene(), "Here");
}

TEST(BlackOutScreen, ASceneTheGameDoesNotHaveIsLoggedAndTheScreenClearsAgain) {
    Fade s;
    s.f.StepSeconds(3);
    s.screen().FadeIn("HighSchool");
    // Long enough for the 0.9 s fade to black, the failed load and the clear that follows.
    s.f.StepSeconds(3);
    EXPECT_EQ(s.scene(), "Here");
    EXPECT_EQ(s.alpha(), 0);
    EXPECT_FALSE(s.label().Enabled());
    EXPECT_TRUE(s.f.Log().Contains("cannot load scene \"HighSchool\"", LogLevel::Error));
}

}  // namespace
