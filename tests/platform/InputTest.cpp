/*
 * Feeds touches, keys, axes and the mouse into the scripted input and reads them back through the
 * static Input calls. Input arrives either by direct calls or from a JSON script with frame
 * numbers, and takes effect with the next step, so the tests alternate between feeding, stepping
 * and checking. The scenes hold one empty object, as only the frames matter. The last test checks
 * real time under a changed time scale.
 */
#include <gtest/gtest.h>

#include "tests/support/SceneFixture.h"

using namespace platform;

namespace {

TEST(ScriptedInput, TouchesMoveThroughTheirPhasesAndStayApartFromTheMouse) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(R"([{"name": "Empty"}])"));
    f.Input().TouchDown(3, {100, 200});
    f.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::Touches()[0].FingerId, 3);
    EXPECT_EQ(Input::Touches()[0].Phase, TouchPhase::Began);
    // A touch does not pose as a mouse button; PrimaryPressed is the call that covers it.
    EXPECT_FALSE(Input::GetMouseButton());
    EXPECT_TRUE(Input::PrimaryPressed());
    f.Step();
    EXPECT_EQ(Input::Touches()[0].Phase, TouchPhase::Stationary);
    f.Input().TouchMove(3, {110, 190});
    f.Step();
    EXPECT_EQ(Input::Touches()[0].Phase, TouchPhase::Moved);
    // The change since the last frame: 110 - 100 and 190 - 200.
    EXPECT_EQ(Input::Touches()[0].DeltaPosition, Vec2(10, -10));
    f.Input().TouchUp(3);
    f.Step();
    // An ended touch is still listed for this one frame and is gone after the next step.
    EXPECT_EQ(Input::Touches()[0].Phase, TouchPhase::Ended);
    f.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST(ScriptedInput, AScriptDrivesKeysAxesAndTheMouseByFrame) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(R"([{"name": "Empty"}])"));
    std::string error;
    ASSERT_TRUE(f.Input().LoadScript(R"({"events": [
      {"frame": 1, "key": "Space", "phase": "down"},
      {"frame": 2, "axis": "Horizontal", "value": -1},
      {"frame": 3, "mouse": "down", "at": [640, 360]},
      {"frame": 4, "key": "Space", "phase": "up"},
      {"frame": 4, "mouse": "up"}
    ]})",
                                     &error))
        << error;
    // The first step after loading is frame 1 of the script.
    f.Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    f.Step();
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKey(Key::Space));
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1);
    f.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_EQ(Input::MousePosition(), Vec2(640, 360));
    // The separation also holds the other way: a mouse press adds no touch.
    EXPECT_EQ(Input::TouchCount(), 0);
    f.Step();
    EXPECT_FALSE(Input::GetKey(Key::Space));
    EXPECT_TRUE(Input::GetMouseButtonUp());

    // An unknown key name, an event without a frame, and events that are not a list.
    for (const char* bad : {R"({"events": [{"frame": 1, "key": "Nope", "phase": "down"}]})",
                            R"({"events": [{"key": "Space", "phase": "down"}]})", R"({"events": 3})"}) {
        EXPECT_FALSE(f.Input().LoadScript(bad, &error)) << bad;
    }
}

TEST(ScriptedInput, ATapWithinOneFrameBeginsThenEndsAndKeysDriveTheAxes) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(R"([{"name": "Empty"}])"));
    std::string error;
    // Down and up share frame 1. The up has to wait a frame, or code that looks once per frame
    // would miss the tap.
    ASSERT_TRUE(f.Input().LoadScript(R"({"events": [
      {"frame": 1, "touch": 0, "phase": "down", "at": [100, 200]},
      {"frame": 1, "touch": 0, "phase": "up"},
      {"frame": 3, "key": "W", "phase": "down"},
      {"frame": 3, "key": "Left", "phase": "down"},
      {"frame": 4, "key": "W", "phase": "up"},
      {"frame": 4, "axis": "Horizontal", "value": 0.5}
    ]})",
                                     &error))
        << error;
    f.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::Touches()[0].Phase, TouchPhase::Began) << "a button under it is pressed";
    EXPECT_TRUE(Input::PrimaryPressed());
    f.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::Touches()[0].Phase, TouchPhase::Ended);
    // The up event has no position, so the touch keeps its last one.
    EXPECT_EQ(Input::Touches()[0].Position, Vec2(100, 200));
    f.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1);
    f.Step();
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
    // "Left" is still held and gives -1; the script adds 0.5.
    EXPECT_EQ(Input::GetAxis("Horizontal"), -0.5f) << "a scripted axis adds to the keys";
}

TEST(Time, RealTimeOfAHeadlessRunAdvancesWithTheFrameTimeNotTheClock) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(R"([{"name": "Empty"}])"));
    double before = Time::RealtimeSinceStartup();
    Time::SetTimeScale(0.5f);
    f.Step(72);  // at 1/60 s
    // 72 / 60 = 1.2 s. Scaled time would have advanced by only 0.6 s.
    EXPECT_NEAR(Time::RealtimeSinceStartup() - before, 1.2, 1e-3) << "unscaled";
    Time::SetTimeScale(1);
}

}  // namespace
