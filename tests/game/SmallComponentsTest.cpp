#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "core/diagnostics/XRayReplacement.h"
#include "core/input/MiniGestureRecognizer.h"
#include "interface/items/ConsumableItem.h"
#include "platform/render/Camera.h"
#include "tests/support/SceneFixture.h"
#include "tests/world/LevelScene.h"
#include "tests/world/LevelScenes.h"
#include "world/props/CharacterMovement.h"
#include "world/props/Rotater.h"

using namespace platform;

namespace {

// Every battery bug lying loose in a level turns on the spot; those hidden in vases and lockers
// stand still. Each is tilted first, so that a turn about the world's up axis would show.
TEST(Movers, EveryLooseBatteryBugTurnsAQuarterTurnASecondAboutItsOwnUpAxis) {
    const std::set<ConsumableItemType> turning = {ConsumableItemType::GreenBatteryBug,
                                                  ConsumableItemType::YellowBatteryBug,
                                                  ConsumableItemType::RedBatteryBug};
    std::set<ConsumableItemType> seen;
    for (const char* scene : vovo::test::kLevelScenes) {
        SCOPED_TRACE(scene);
        vovo::test::SceneFixture f(0.01f);
        vovo::test::LoadLevel(f, scene);
        f.StepSeconds(1);  // vases and lockers have hidden what they hold
        std::vector<std::pair<Transform*, Quat>> expected;
        for (Rotater* r : f.World().FindObjectsOfType<Rotater>()) {
            auto* item = r->GetComponent<ConsumableItem>();
            ASSERT_NE(item, nullptr) << r->GetObject().Name();
            EXPECT_TRUE(turning.count(item->Type)) << r->GetObject().Name();
            EXPECT_TRUE(item->IsVisible) << r->GetObject().Name() << " lies loose";
            seen.insert(item->Type);
            Transform& t = r->GetTransform();
            t.SetRotation(math::AngleAxis(90, {1, 0, 0}));
            expected.emplace_back(&t, t.Rotation() * math::AngleAxis(90, {0, 1, 0}));
        }
        f.Step(100);
        for (auto& [t, rotation] : expected)
            EXPECT_LT(math::Angle(t->Rotation(), rotation), 0.5f) << t->GetObject().Name();
    }
    EXPECT_EQ(seen, turning);
}

// The house's wind-up car runs across the front yard and turns round 9 either side of the middle; set
// down past the bound it turns at once and runs back.
TEST(Movers, TheToyCarRunsBackAndForthAcrossTheFrontYardTurningAtNineEitherSide) {
    vovo::test::SceneFixture f(0.01f);
    vovo::test::LoadLevel(f, "PetesHouse");
    Object* car = f.Find("outside: Front Yard/prop: toy car");
    ASSERT_NE(car, nullptr);
    auto* movement = car->GetComponent<CharacterMovement>();
    const float step = movement->Speed * f.Dt();
    const Vec3 start = car->GetTransform().Position();
    float lowest = start.x, highest = start.x, last = start.x;
    int turns = 0;
    float heading = movement->m_v3Dir.x;
    for (int i = 0; i < 2000; ++i) {
        f.Step();
        Vec3 p = car->GetTransform().Position();
        ASSERT_NEAR(std::abs(p.x - last), step, 1e-3f);
        EXPECT_EQ(p.z, start.z);
        lowest = std::min(lowest, p.x);
        highest = std::max(highest, p.x);
        if (movement->m_v3Dir.x != heading) ++turns;
        heading = movement->m_v3Dir.x;
        last = p.x;
    }
    EXPECT_GE(turns, 2);
    EXPECT_NEAR(lowest, -9, 2 * step);
    EXPECT_NEAR(highest, 9, 2 * step);

    car->GetTransform().SetPosition({20, start.y, start.z});
    movement->m_v3Dir = {1, 0, 0};
    f.Step(100);
    EXPECT_NEAR(car->GetTransform().Position().x, 20 - movement->Speed, 0.05);
    EXPECT_EQ(movement->m_v3Dir, Vec3(-1, 0, 0));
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
