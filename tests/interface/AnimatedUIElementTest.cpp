#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "interface/easing/AnimatedUIElement.h"
#include "interface/easing/PulseScale.h"
#include "interface/overlays/TutorialScreen.h"
#include "platform/ui/RectTransform.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"
#include "tests/world/LevelScene.h"
#include "world/levels/PetesHouseLevel.h"

using namespace platform;

namespace vovo::test {
namespace {

// One 100 x 50 element on a screen canvas at (300, 200); frames of 1/100 s for round numbers.
std::string Scene(const std::string& elementFields, const std::string& extra = "", float scale = 1) {
    // The element fields land inside the AnimatedUIElement object and the extra text after it in
    // the component list, so either one must begin with a comma when it is not empty.
    return R"({"objects": [{"name": "Canvas", "layer": "UI", "components": [{"type": "RectTransform"},
        {"type": "Canvas", "RenderMode": "ScreenSpace"}], "children": [{"name": "E", "layer": "UI",
        "scale": [)" +
           std::to_string(scale) + "," + std::to_string(scale) + "," + std::to_string(scale) +
           R"(], "components": [{"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [0, 0],
        "AnchoredPosition": [300, 200], "SizeDelta": [100, 50]},
        {"type": "AnimatedUIElement")" +
           elementFields + "}" + extra + "]}]}]}";
}

class Easing : public ::testing::Test {
protected:
    // Some tests load twice, so the element is looked up anew each time; pointers kept from before
    // a second load should not be used after it.
    void Load(const std::string& fields = "", const std::string& extra = "", float scale = 1) {
        ASSERT_TRUE(f.LoadText(Scene(fields, extra, scale))) << f.LastError();
        f.Step();
        e = f.Find("Canvas/E")->GetComponent<AnimatedUIElement>();
        t = &e->GetTransform();
    }
    SceneFixture f{0.01f};
    AnimatedUIElement* e = nullptr;
    Transform* t = nullptr;
};

// Slides are measured in the element's own size: one width to the right is 300 + 100 = 400, and
// two heights up is 200 + 2 * 50 = 300.
TEST_F(Easing, AnElementMeasuresItselfAndSlidesAtTwoTweensPerSecond) {
    Load();
    EXPECT_FLOAT_EQ(e->Width(), 100);
    EXPECT_FLOAT_EQ(e->Height(), 50);
    e->SlideRight(1);
    f.Step(25);
    EXPECT_NEAR(t->Position().x, 350, 1e-3f);  // halfway after a quarter second
    f.Step(25);
    EXPECT_NEAR(t->Position().x, 400, 1e-3f);
    e->SlideUp(2);
    f.Step(50);
    EXPECT_NEAR(t->Position().y, 300, 1e-3f);
}

// Each slide moves the target, not the element, so 1.5 widths left and right cancel out even
// within one frame, while two to the left add up to -300. A hide without its matching show would
// therefore leave the element displaced.
TEST_F(Easing, SlidesAddToTheTargetSoHidesAndShowsComeInPairs) {
    Load();
    Vec3 home = e->GetTargetPosition();
    struct Case {
        const char* Name;
        std::function<void()> Slides;
        float Dx;
    } cases[] = {
        {"left then right",
         [&] {
             e->SlideLeft(1.5f);
             e->SlideRight(1.5f);
         },
         0},
        {"left twice",
         [&] {
             e->SlideLeft(1.5f);
             e->SlideLeft(1.5f);
         },
         -300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Puts the target back and lets the element settle, so that no case depends on where the
        // one before it ended.
        e->SetTargetPosition(home);
        f.Step(60);
        c.Slides();
        f.Step(60);
        EXPECT_NEAR(t->Position().x - home.x, c.Dx, 1e-3f);
    }
}

// A hundred frames is twice a normal tween, so an element that has not moved by then is held by
// its speed and not merely late.
TEST_F(Easing, ASpeedOfZeroLeavesThatPartAloneWhileTheTargetsStillFollow) {
    Load(R"(, "SpeedPos": 0, "SpeedScale": 0)");
    Vec3 home = t->Position();
    e->SlideRight(1);
    e->ScaleDown();
    f.Step(100);
    EXPECT_EQ(t->Position(), home);
    EXPECT_EQ(t->LocalScale(), Vec3(1));
    EXPECT_NEAR(e->GetTargetPosition().x, home.x + 100, 1e-3f);
}

TEST_F(Easing, HideOnStartShowsZeroForOneFrameAndGrowsBackUnlessScaledDownAtOnce) {
    Load(R"(, "HideOnStart": true)");
    EXPECT_EQ(t->LocalScale(), Vec3(0));
    f.Step(25);
    EXPECT_NEAR(t->LocalScale().x, 0.5f, 1e-3f);
    f.Step(26);  // the progress sums to 1 a frame late in floats; completion snaps exactly
    EXPECT_EQ(t->LocalScale(), Vec3(1));

    Load(R"(, "HideOnStart": true)");
    // The frame run by Load has already begun the growth back, and an instant scale-down must
    // cancel it: the scale is still zero a full second later.
    e->ScaleDown(true);
    f.Step(100);
    EXPECT_EQ(t->LocalScale(), Vec3(0));
}

TEST_F(Easing, AnInstantScaleDownHidesAtOnceAndAScaleUpGrowsFromZero) {
    Load();
    e->ScaleDown(true);
    EXPECT_EQ(t->LocalScale(), Vec3(0));
    // The scale target has to be zero too, or the element would start growing back during these
    // frames.
    f.Step(10);
    EXPECT_EQ(t->LocalScale(), Vec3(0));
    e->ScaleUp();
    f.Step(25);
    EXPECT_NEAR(t->LocalScale().x, 0.5f, 1e-3f);
    f.Step(26);
    EXPECT_EQ(t->LocalScale(), Vec3(1));
}

TEST_F(Easing, ATargetChangedMidTweenKeepsTheStartAndTheProgressReached) {
    Load();
    e->ScaleDown();
    f.Step(25);
    ASSERT_NEAR(t->LocalScale().x, 0.5f, 1e-3f);
    // Back to the start point: the next frame restarts from the scale reached, at the progress reached.
    e->ScaleUp();
    f.Step();
    EXPECT_NEAR(t->LocalScale().x, 0.5f, 1e-3f);
    f.Step();
    // from 0.5 toward 1 at the progress reached plus one frame's step: 0.52
    EXPECT_NEAR(t->LocalScale().x, 0.5f + 0.5f * 0.52f, 1e-3f);
    // From progress 0.52 another 24 frames reach 1; the 25th allows for float sums that fall just
    // short, so that the exact comparison holds.
    f.Step(25);
    EXPECT_EQ(t->LocalScale(), Vec3(1));

    // A new position target mid-way jumps to the matching point of the new path.
    Vec3 home = t->Position();
    e->SlideRight(1);
    f.Step(25);
    e->SlideRight(1);
    f.Step();
    EXPECT_NEAR(t->Position().x, home.x + 200 * 0.52f, 1e-3f);
    f.Step(24);
    EXPECT_NEAR(t->Position().x, home.x + 200, 1e-3f);
}

// Moving the transform from outside does not change the target, so the 40 pixels are eased away
// again.
TEST_F(Easing, AnElementMovedWhileAtRestEasesBackToItsTarget) {
    Load();
    Vec3 home = t->Position();
    t->SetPosition(home + Vec3(40, 0, 0));
    f.Step(51);
    EXPECT_NEAR(t->Position().x, home.x, 1e-3f);
}

// A pad that eases in the lower-right corner of a canvas scaled from 1280 x 720, with an eased
// button on it.
constexpr const char* kPadScene = R"({"objects": [{"name": "Canvas", "layer": "UI", "components": [
    {"type": "RectTransform"}, {"type": "Canvas", "ScaleMode": "ScaleWithScreenSize",
    "ReferenceResolution": [1280, 720]}], "children": [{"name": "Pad", "layer": "UI", "components": [
    {"type": "RectTransform", "AnchorMin": [1, 0], "AnchorMax": [1, 0], "AnchoredPosition": [-180, 200],
     "SizeDelta": [200, 200]}, {"type": "AnimatedUIElement"}], "children": [{"name": "Button",
    "layer": "UI", "components": [{"type": "RectTransform", "SizeDelta": [100, 100]},
    {"type": "AnimatedUIElement"}]}]}]}]})";

TEST(EasingOnAScaledCanvas, AButtonRidesAlongWithItsSlidingPadAndSlidesAreCanvasUnits) {
    SceneFixture f{0.01f};
    // Set before the scene loads, so the pad measures itself at this scale: 200 units are 400
    // pixels.
    f.Backend().SetScreenSize(2560, 1440);  // two pixels to a canvas unit
    ASSERT_TRUE(f.LoadText(kPadScene)) << f.LastError();
    f.Step();
    auto* pad = f.Find("Canvas/Pad")->GetComponent<AnimatedUIElement>();
    Transform& button = f.Find("Canvas/Pad/Button")->GetTransform();
    EXPECT_FLOAT_EQ(pad->Width(), 400);
    pad->SlideRight(1.5f);  // 300 units, 600 pixels: the whole pad leaves the screen
    f.Step(60);
    EXPECT_NEAR(pad->GetTransform().Position().x, 2560 - 360 + 600, 1e-2f);
    // The button eases toward a target of its own, which has to move with the pad; otherwise it
    // would be pulled back to its old place on the screen.
    EXPECT_NEAR(button.Position().x, 2560 - 360 + 600, 1e-2f) << "the button stays on the pad";
    pad->SlideLeft(1.5f);
    f.Step(60);
    EXPECT_NEAR(button.Position().x, 2560 - 360, 1e-2f);
}

// The scale follows the width, 1080 / 1280 = 0.84375, which puts the pad at x = 1080 - 151.875 =
// 928.125 and y = 168.75. The target must move there as well, or the pad would ease back to its
// place on the old screen.
TEST(EasingOnAScaledCanvas, AnElementKeepsToItsCornerWhenTheScreenChangesSize) {
    SceneFixture f{0.01f};
    ASSERT_TRUE(f.LoadText(kPadScene)) << f.LastError();
    f.Step();
    auto* pad = f.Find("Canvas/Pad")->GetComponent<AnimatedUIElement>();
    f.Backend().SetScreenSize(1080, 2400);  // a phone held upright: 0.84375 pixels to a unit
    f.Step(60);
    EXPECT_NEAR(pad->GetTransform().Position().x, 1080 - 180 * 0.84375f, 1e-2f);
    EXPECT_NEAR(pad->GetTransform().Position().y, 200 * 0.84375f, 1e-2f);
    EXPECT_NEAR(pad->GetTargetPosition().x, 1080 - 180 * 0.84375f, 1e-2f);
}

// The tutorial card's "Got it" button in the house, as the player meets it at the end of the
// opening: it pulses while the card is up, at most an eighth above its size on a quarter-second
// beat, and stops for good once the card has been put away.
struct TutorialCard {
    // Loads the house with the button at the given size and plays the opening until the card shows.
    void Open(float scale) {
        LoadLevel(f, "PetesHouse");
        TutorialScreen* card = Get<PetesHouseLevel>(f, "Petes House Level")->TutorialScreen.Get();
        ASSERT_NE(card, nullptr);
        button = card->GetTransform().Find("Got It");
        ASSERT_NE(button, nullptr);
        button->GetTransform().SetLocalScale(Vec3(scale));
        for (int i = 0; i < 4000 && !button->ActiveInHierarchy(); ++i)
            f.Step();
        ASSERT_TRUE(button->ActiveInHierarchy()) << "the opening shows the card";
        baseScale = scale;
        baseWidth = Width();
    }
    // The button's size on the screen, as a scale of its size when the card came up.
    float Width() {
        std::array<Vec3, 4> c = button->GetComponent<RectTransform>()->WorldCorners();
        return std::abs(c[2].x - c[0].x);
    }
    float ShownScale() { return baseScale * Width() / baseWidth; }

    SceneFixture f{0.01f};
    Object* button = nullptr;
    float baseScale = 1, baseWidth = 1;
};

TEST(TutorialPulse, TheCardsButtonSwingsAnEighthAboveItsSizeOnAQuarterSecondBeat) {
    struct Case {
        float Scale, Max;
    } cases[] = {{1, 1.125f}, {1.2f, 1.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Scale);
        TutorialCard card;
        card.Open(c.Scale);
        float highest = 0, lowest = 10, atQuarter = 0;
        for (int i = 0; i < 200; ++i) {
            card.f.Step();
            float s = card.ShownScale();
            highest = std::max(highest, s);
            lowest = std::min(lowest, s);
            if (i == 22) atQuarter = s;
        }
        EXPECT_NEAR(atQuarter, c.Scale, 1e-3f) << "the first beat only sets the start as the target";
        EXPECT_NEAR(highest, c.Max, 0.01f);
        EXPECT_NEAR(lowest, c.Scale, 0.01f);
        EXPECT_NEAR(card.button->GetTransform().LocalScale().x, card.ShownScale(), 1e-3f);
    }
}

TEST(TutorialPulse, ThePulseStopsForGoodOnceTheCardHasBeenPutAway) {
    TutorialCard card;
    card.Open(1);
    SceneFixture& f = card.f;
    f.StepSeconds(0.4f);
    auto* pulse = card.button->GetComponent<PulseScale>();
    ASSERT_NE(pulse, nullptr);
    EXPECT_TRUE(pulse->IsScheduled("AlternateScale"));
    Press(f, "Canvas/Tutorial/Got It");  // the card fades out and puts itself away
    EXPECT_FALSE(card.button->ActiveInHierarchy());
    EXPECT_FALSE(pulse->IsScheduled("AlternateScale"));

    // Shown again, it only settles on the size it was heading for when it stopped.
    Get<PetesHouseLevel>(f, "Petes House Level")->TutorialScreen->Show();
    f.StepSeconds(0.5f);
    ASSERT_TRUE(card.button->ActiveInHierarchy());
    float highest = 0, lowest = 10;
    for (int i = 0; i < 100; ++i) {
        f.Step();
        highest = std::max(highest, card.ShownScale());
        lowest = std::min(lowest, card.ShownScale());
    }
    EXPECT_LT(highest - lowest, 1e-4f) << "the button stands still";
    EXPECT_FALSE(pulse->IsScheduled("AlternateScale"));
}

}  // namespace
}  // namespace vovo::test
