/*
 * Checks how the game camera follows the hero: picking him up, easing round to an angle, zooming
 * by slider or pinch, shaking and standing aside. The tests set a target on the GameCam or feed it
 * input, step the scene a known number of frames, and compare the camera with a position worked
 * out independently from the hero's. The hero is published through GameManager before any frame
 * runs. The first frame is spent picking him, so the camera takes its place on the orbit from the
 * second.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "characters/hero/GameCam.h"
#include "core/flow/GameManager.h"
#include "platform/core/World.h"
#include "platform/ui/Slider.h"
#include "tests/characters/CharacterTestSupport.h"

using namespace platform;
using vovo::test::Get;

namespace {

// A power of two has an exact binary form, so adding up frames brings no rounding error and the
// tests may ask for exact equality at the end of an ease.
constexpr float kDt = 1.0f / 64;  // 16 frames make the quarter second of an angle change exactly

class GameCamera : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(f.LoadFixture("char-hero"));
        hero = Get<BaseCharacter>(f, "Vovo");
        cam = Get<GameCam>(f, "Main Camera");
        GameManager::CurrentPlayerCharacter = hero;
    }
    Transform& CamT() { return f.Find("Main Camera")->GetTransform(); }
    // Where the camera stands at an angle and zoom: (0, height, radius) turned and divided.
    Vec3 Orbit(float angle, float zoom = 1) {
        // Zoom divides the height as well as the radius. At angle 90 and zoom 1 the result is the
        // hero's position plus (10, 10, 0); at zoom 2 it would be (5, 5, 0).
        float a = glm::radians(angle);
        return hero->GetTransform().Position() + Vec3(10 * std::sin(a), 10, 10 * std::cos(a)) / zoom;
    }

    vovo::test::SceneFixture f{kDt};
    BaseCharacter* hero = nullptr;
    GameCam* cam = nullptr;
};

TEST_F(GameCamera, TheFirstFrameOnlyPicksThePlayerAndTheCameraFollowsFromTheNext) {
    f.Step();
    EXPECT_EQ(cam->targetCharacter.Get(), hero);
    EXPECT_EQ(CamT().Position(), Vec3(0, 10, -10));
    f.Step();
    Vec3 p = CamT().Position();
    Vec3 want = Orbit(0);
    EXPECT_NEAR(glm::distance(p, want), 0, 1e-4);
    // Late in the frame it looks at a point one unit above the hero.
    Vec3 look = glm::normalize(hero->GetTransform().Position() + Vec3(0, 1, 0) - p);
    EXPECT_GT(glm::dot(CamT().Forward(), look), 0.9999f);
}

TEST_F(GameCamera, ATargetAngleIsReachedExactlyAfterAQuarterSecondAlongTheShorterArc) {
    struct Case {
        float From, To;
    } cases[] = {{0, 90}, {0, -90}, {350, 10}, {10, 350}, {90, 270}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.From << " to " << c.To);
        // Each case loads its own scene, so no angle or half-finished ease carries over from the
        // case before.
        vovo::test::SceneFixture g(kDt);
        ASSERT_TRUE(g.LoadFixture("char-hero"));
        GameManager::CurrentPlayerCharacter = Get<BaseCharacter>(g, "Vovo");
        auto* gc = Get<GameCam>(g, "Main Camera");
        g.Step();
        gc->TargetAngle = c.From;  // first an ease to the starting angle
        g.Step(16);
        ASSERT_FLOAT_EQ(gc->CurrentAngle(), c.From);
        // The signed shorter way round: from 350 to 10 it is +20, so the halfway check below
        // expects about 361.9, yet the finished angle must read 10 and not 370.
        float arc = math::DeltaAngle(c.From, c.To);
        gc->TargetAngle = c.To;
        g.Step(8);
        // The covered share of the arc is the elapsed share of the time raised to 0.75. After 8 of
        // 16 frames that is about 0.595, or 53.5 degrees on the way from 0 to 90.
        EXPECT_NEAR(gc->CurrentAngle(), c.From + arc * std::pow(0.5f, 0.75f), 1e-3);
        g.Step(7);
        // Frame 15 must still be short of the target and frame 16 must hit it exactly, which pins
        // the length of the ease from both sides.
        EXPECT_NE(gc->CurrentAngle(), c.To);
        g.Step();
        EXPECT_EQ(gc->CurrentAngle(), c.To);
        g.Step(10);
        EXPECT_EQ(gc->CurrentAngle(), c.To);
        float a = glm::radians(c.To);
        Vec3 want = Get<BaseCharacter>(g, "Vovo")->GetTransform().Position() +
                    Vec3(10 * std::sin(a), 10, 10 * std::cos(a));
        EXPECT_NEAR(glm::distance(g.Find("Main Camera")->GetTransform().Position(), want), 0, 1e-3);
    }
}

TEST_F(GameCamera, ANewTargetAngleDuringAnEaseKeepsItsStartAndProgress) {
    f.Step();
    cam->TargetAngle = 90;
    f.Step(8);
    cam->TargetAngle = 180;
    f.Step();
    // This is the ninth frame of the one ease, still measured from 0: (9/16)^0.75 is about 0.65,
    // giving roughly 117 degrees. An ease restarted at the change would be only one frame in, and
    // would not end seven frames later.
    EXPECT_NEAR(cam->CurrentAngle(), 180 * std::pow(9.0f / 16, 0.75f), 1e-3);
    f.Step(7);
    EXPECT_EQ(cam->CurrentAngle(), 180);
}

TEST_F(GameCamera, AForcedAngleIsTakenAtOnceAsTheEquivalentNearestTheCurrentAngle) {
    f.Step();
    // The order matters, since each forced angle is resolved against the result of the one before.
    // From -180, forcing 90 gives -270, a turn of 90 degrees, where 90 itself would be 270 away;
    // from -270, forcing 0 then gives -360.
    struct Case {
        float Force, Expected;
    } chain[] = {{-170, -170}, {180, -180}, {90, -270}, {0, -360}, {45, -315}, {-315, -315}};
    for (const auto& c : chain) {
        cam->ForceAngle(c.Force);
        EXPECT_EQ(cam->CurrentAngle(), c.Expected) << c.Force;
        // The target must be rewritten to the same equivalent. Were it left at 90 with the current
        // angle at -270, the two would differ and an ease could follow.
        EXPECT_EQ(cam->TargetAngle, c.Expected) << c.Force;
        f.Step(3);
        EXPECT_EQ(cam->CurrentAngle(), c.Expected) << "no ease follows " << c.Force;
    }
    EXPECT_NEAR(glm::distance(CamT().Position(), Orbit(-315)), 0, 1e-3);
}

TEST_F(GameCamera, TheZoomStaysWithinItsBoundsAndIsReachedWithoutOvershoot) {
    Object* holder = f.World().CreateObject("Zoom");
    auto* slider = holder->AddComponent<Slider>();
    // The slider's range is wider than the zoom bounds on both sides, so the limits 0.7 and 1.4
    // have to come from the camera and not from the slider.
    slider->MinValue = 0;
    slider->MaxValue = 3;
    cam->ZoomSlider = slider;
    f.Step(2);
    struct Case {
        float Slider, Target;
    } cases[] = {{3, 1.4f}, {0.1f, 0.7f}, {1.2f, 1.2f}, {1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Slider);
        float from = cam->CurrentZoom();
        slider->SetValueWithoutNotify(c.Slider);
        cam->ZoomSliderCheck();
        EXPECT_FLOAT_EQ(cam->TargetZoom(), c.Target);
        int frames = 0;
        float previous = from;
        // The frame limit keeps a zoom that never arrives from hanging the test; the frame count
        // below then fails instead.
        while (cam->CurrentZoom() != c.Target && frames < 100) {
            f.Step();
            ++frames;
            float now = cam->CurrentZoom();
            // Two units per second, always toward the target and never past it.
            EXPECT_LE(std::fabs(now - previous), 2 * kDt + 1e-5);
            EXPECT_LE(std::fabs(now - c.Target), std::fabs(previous - c.Target) + 1e-6);
            previous = now;
        }
        // One frame covers 2/64 = 0.03125. From 1.4 to 0.7 that makes 22.4 frames, rounded up to
        // 23, with one frame of leeway.
        EXPECT_NEAR(frames, std::ceil(std::fabs(c.Target - from) / (2 * kDt)), 1);
        f.Step();
        EXPECT_NEAR(glm::distance(CamT().Position(), Orbit(0, c.Target)), 0, 1e-3);
    }
}

TEST_F(GameCamera, SpreadingTwoFingersZoomsInAndTheSliderShowsIt) {
    Object* holder = f.World().CreateObject("Zoom");
    auto* slider = holder->AddComponent<Slider>();
    slider->MaxValue = 3;
    cam->ZoomSlider = slider;
    f.Input().TouchDown(0, {600, 300});
    f.Input().TouchDown(1, {700, 300});
    // This frame records the fingers 100 pixels apart, the gap that the next move is measured
    // against.
    f.Step();
    // 32 pixels wider on a 1280 pixel screen: 32 / 1280 x 15 = 0.375 closer.
    f.Input().TouchMove(0, {584, 300});
    f.Input().TouchMove(1, {716, 300});
    f.Step();
    cam->CheckTouches();
    EXPECT_NEAR(cam->TargetZoom(), 1.375f, 1e-4);
    EXPECT_NEAR(slider->Value(), 1.375f, 1e-4);
    // Pinching a long way out stops at the far bound.
    f.Input().TouchMove(0, {640, 300});
    // The gap shrinks from 132 to 10 pixels, which asks for a change of about -1.43 and would take
    // the zoom below zero without the bound.
    f.Input().TouchMove(1, {650, 300});
    f.Step();
    cam->CheckTouches();
    EXPECT_FLOAT_EQ(cam->TargetZoom(), 0.7f);
    // Only exactly two touches pinch.
    f.Input().TouchDown(2, {100, 100});
    // With two touches this move would widen the gap from 10 to 550 pixels and zoom far in, so an
    // unchanged target shows that the third finger stops the pinch.
    f.Input().TouchMove(0, {100, 300});
    f.Step();
    cam->CheckTouches();
    EXPECT_FLOAT_EQ(cam->TargetZoom(), 0.7f);
}

TEST_F(GameCamera, AShakeSwingsTheCameraAlongWorldRightFlippingEveryTwentiethOfASecondUntilItFades) {
    cam->ForceAngle(30);  // a turned camera still shakes along world right
    f.Step(2);
    cam->Shake();
    std::vector<float> offsets;
    double begun = Time::TimeSinceStart();
    for (int i = 0; i < 64; ++i) {
        // Read before the step because the camera is placed with the offset left by the previous
        // frame.
        float before = cam->ShakeOffset().x;
        f.Step();
        Vec3 d = CamT().Position() - Orbit(30);
        EXPECT_NEAR(d.y, 0, 1e-4);
        EXPECT_NEAR(d.z, 0, 1e-4);
        EXPECT_NEAR(std::fabs(d.x), before, 1e-4);
        offsets.push_back(d.x);
    }
    EXPECT_NEAR(offsets[0], 0.4f, 1e-4);
    int flips = 0;
    for (size_t i = 1; i < offsets.size(); ++i)
        flips += (offsets[i] > 0) != (offsets[i - 1] > 0);
    // The 64 frames last one second, so a flip every 0.05 s gives about 20.
    EXPECT_NEAR(flips, (Time::TimeSinceStart() - begun) / 0.05, 1);
    EXPECT_TRUE(cam->IsScheduled("ShakeReverse"));
    f.StepSeconds(0.6f);
    EXPECT_EQ(cam->ShakeOffset(), Vec3(0));
    EXPECT_FALSE(cam->IsScheduled("ShakeReverse"));
    EXPECT_NEAR(glm::distance(CamT().Position(), Orbit(30)), 0, 1e-4);
}

TEST_F(GameCamera, ASecondShakeRestartsAtFullStrengthWithTheLeftSignAndFlipsTwiceAsOften) {
    f.Step(2);
    cam->Shake();
    while (cam->ShakeSign() == 1)
        f.Step();
    // One more frame puts the second flip timer out of step with the first. Flips falling in the
    // same frame would cancel out and the count below would miss them.
    f.Step();
    cam->Shake();
    EXPECT_FLOAT_EQ(cam->ShakeOffset().x, 0.4f);
    EXPECT_EQ(cam->ShakeSign(), -1);
    int flips = 0;
    int sign = cam->ShakeSign();
    for (int i = 0; i < 32; ++i) {  // half a second
        f.Step();
        flips += cam->ShakeSign() != sign;
        sign = cam->ShakeSign();
    }
    // Two repeating flips run side by side, out of step: twenty in half a second instead of ten.
    EXPECT_NEAR(flips, 20, 1);
}

TEST_F(GameCamera, StandingAsideTheCameraIsNeitherPlacedNorTurnedButStillEasesAndZooms) {
    f.Step(2);
    cam->AutoMove = true;
    CamT().SetPosition({50, 5, 50});
    CamT().SetEulerAngles({0, 0, 0});
    cam->TargetAngle = 90;
    Object* holder = f.World().CreateObject("Zoom");
    auto* slider = holder->AddComponent<Slider>();
    slider->SetValueWithoutNotify(0.8f);
    cam->ZoomSlider = slider;
    cam->ZoomSliderCheck();
    // Half a second is enough for both changes: the ease takes 16 frames and the zoom from 1 to
    // 0.8 about 7.
    f.Step(32);
    EXPECT_EQ(CamT().Position(), Vec3(50, 5, 50));
    EXPECT_NEAR(glm::dot(CamT().Forward(), Vec3(0, 0, 1)), 1, 1e-5);
    EXPECT_EQ(cam->CurrentAngle(), 90);
    EXPECT_FLOAT_EQ(cam->CurrentZoom(), 0.8f);
    // The way back behind the hero, for whoever clears AutoMove.
    EXPECT_NEAR(glm::distance(cam->GetCharacterCamPosition(), Orbit(90, 0.8f)), 0, 1e-3);
    cam->AutoMove = false;
    f.Step();
    EXPECT_NEAR(glm::distance(CamT().Position(), Orbit(90, 0.8f)), 0, 1e-3);
}

TEST_F(GameCamera, WithoutACharacterTheCameraStaysWhereItIs) {
    // No frame has run since SetUp, so the camera has not yet picked the hero and clearing him
    // here leaves it without a target.
    GameManager::CurrentPlayerCharacter = nullptr;
    f.Step(3);
    EXPECT_FALSE(cam->targetCharacter);
    EXPECT_EQ(CamT().Position(), Vec3(0, 10, -10));
    EXPECT_EQ(cam->GetCharacterCamPosition(), Vec3(0, 10, -10));
}

}  // namespace
