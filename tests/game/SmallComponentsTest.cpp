#include <gtest/gtest.h>

#include "core/diagnostics/XRayReplacement.h"
#include "core/input/MiniGestureRecognizer.h"
#include "platform/render/Camera.h"
#include "tests/support/SceneFixture.h"
#include "world/props/CharacterMovement.h"
#include "world/props/Rotater.h"

using namespace platform;

namespace {

TEST(Movers, ARotaterTurnsAboutItsOwnAxisAndCharacterMovementBouncesAtNine) {
    vovo::test::SceneFixture f(0.01f);
    ASSERT_TRUE(f.LoadText(R"([
      {"name": "Spinner", "rotation": [90, 0, 0], "components": [{"type": "Rotater", "Speed": 90}]},
      {"name": "Walker", "position": [20, 0, 0], "components": [{"type": "CharacterMovement"}]}
    ])"));
    Quat start = f.Find("Spinner")->GetTransform().Rotation();
    f.Step(100);
    // A quarter turn about its own up axis (tilted by the 90 degree pitch), not the world one.
    Quat expected = start * math::AngleAxis(90, {0, 1, 0});
    EXPECT_LT(math::Angle(f.Find("Spinner")->GetTransform().Rotation(), expected), 0.5f);
    // From x = 20 along +x it turns at once and walks back: 10 units per second.
    EXPECT_NEAR(f.Find("Walker")->GetTransform().Position().x, 10, 0.05);
    EXPECT_EQ(f.Find("Walker")->GetComponent<CharacterMovement>()->m_v3Dir, Vec3(-1, 0, 0));
}

TEST(XRay, TheCameraDrawsWithTheXRayShaderWhileTheSwitchIsEnabled) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(
        f.LoadText(R"([{"name": "Cam", "components": [{"type": "Camera"}, {"type": "XRayReplacement"}]}])"));
    auto* cam = f.Find("Cam")->GetComponent<Camera>();
    EXPECT_EQ(cam->ReplacementShader(), "XRay");
    EXPECT_EQ(cam->ReplacementTag(), "XRay");
    f.Find("Cam")->GetComponent<XRayReplacement>()->SetEnabled(false);
    EXPECT_EQ(cam->ReplacementShader(), "");
}

class Swipes : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            f.LoadText(R"([{"name": "Gestures", "components": [{"type": "MiniGestureRecognizer"}]}])"));
        MiniGestureRecognizer::Swipe.Add(this, [this](SwipeDirection d) { seen.push_back(d); });
    }
    void Drag(int finger, Vec2 from, Vec2 to, int steps = 10) {
        f.Input().TouchDown(finger, from);
        f.Step();
        for (int i = 1; i <= steps; ++i) {
            f.Input().TouchMove(finger, from + (to - from) * (float(i) / steps));
            f.Step();
        }
    }
    void Lift(int finger) {
        f.Input().TouchUp(finger);
        f.Step(2);
    }
    vovo::test::SceneFixture f;
    std::vector<SwipeDirection> seen;
};

TEST_F(Swipes, ADragAnnouncesOneSwipeOnceItHasTravelledMoreThanFortyPixels) {
    struct Case {
        Vec2 Travel;
        std::vector<SwipeDirection> Expected;
    } cases[] = {
        {{39, 0}, {}},
        {{41, 0}, {SwipeDirection::Right}},
        {{200, 0}, {SwipeDirection::Right}},  // no second swipe while dragging on
        {{30, 30}, {SwipeDirection::Up}},     // equal parts count as vertical
        {{-50, -10}, {SwipeDirection::Left}},
        {{0, -60}, {SwipeDirection::Down}},
    };
    for (const auto& c : cases) {
        seen.clear();
        // The gesture starts at the first moving frame: one step of 4 pixels, then the travel.
        f.Input().TouchDown(0, {500, 300});
        f.Step();
        f.Input().TouchMove(0, {504, 300});
        f.Step();
        Drag(0, {504, 300}, Vec2(504, 300) + c.Travel);
        Lift(0);
        EXPECT_EQ(seen, c.Expected) << c.Travel.x << "," << c.Travel.y;
    }
}

TEST_F(Swipes, TwoFingersEachSwipeAndAFingerCannotSwipeTwiceUntilAllAreLifted) {
    f.Input().TouchDown(0, {100, 100});
    f.Input().TouchDown(1, {800, 100});
    f.Step();
    for (int i = 1; i <= 10; ++i) {
        f.Input().TouchMove(0, {100.0f + 10 * i, 100});
        f.Input().TouchMove(1, {800, 100.0f + 10 * i});
        f.Step();
    }
    EXPECT_EQ(seen, (std::vector<SwipeDirection>{SwipeDirection::Right, SwipeDirection::Up}));
    // Finger 0 lifts and comes back while finger 1 still touches: its gesture stays finished.
    f.Input().TouchUp(0);
    f.Step(2);
    Drag(0, {100, 400}, {300, 400});
    EXPECT_EQ(seen.size(), 2u);
    Lift(0);
    Lift(1);
    Drag(0, {100, 400}, {300, 400});
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(Swipes, AGestureStartsWhereItsOwnFingerIsWhateverItsPlaceInTheTouchList) {
    // Finger 2 is the only touch: looked up by list place it would start at the origin and fire at once.
    f.Input().TouchDown(2, {500, 300});
    f.Step();
    for (int i = 1; i <= 5; ++i) {
        f.Input().TouchMove(2, {500.0f + 5 * i, 300});
        f.Step();
    }
    EXPECT_TRUE(seen.empty()) << "25 pixels from where it started";
    Drag(2, {525, 300}, {525, 360});
    EXPECT_EQ(seen, (std::vector<SwipeDirection>{SwipeDirection::Up}));
    Lift(2);
    // Finger 1 lifts before finger 3 moves: finger 3 is first in the list, its gesture still its own.
    seen.clear();
    f.Input().TouchDown(1, {100, 100});
    f.Input().TouchDown(3, {700, 500});
    f.Step();
    f.Input().TouchUp(1);
    f.Step(2);
    for (int i = 1; i <= 5; ++i) {
        f.Input().TouchMove(3, {700, 500.0f - 5 * i});
        f.Step();
    }
    EXPECT_TRUE(seen.empty());
    Drag(3, {700, 475}, {700, 420});
    EXPECT_EQ(seen, (std::vector<SwipeDirection>{SwipeDirection::Down}));
}

TEST_F(Swipes, DestroyingTheRecognizerDropsEveryListener) {
    f.World().Destroy(f.Find("Gestures"));
    f.Step();
    EXPECT_TRUE(MiniGestureRecognizer::Swipe.Empty());
}

TEST_F(Swipes, WithoutTouchInputTheMouseDragSwipes) {
    f.Input().SetTouchSupported(false);
    f.Input().MouseDown({100, 100});
    f.Step();
    f.Input().MouseMove({101, 100});
    f.Step();  // starts the gesture
    f.Input().MouseMove({160, 100});
    f.Step();
    EXPECT_EQ(seen, (std::vector<SwipeDirection>{SwipeDirection::Right}));
}

}  // namespace
