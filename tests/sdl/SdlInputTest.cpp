// The windowed backend reads input through the same tracker as the headless one: raw events
// pushed into SDL's queue come out as the same touches, keys and axes.
#include <gtest/gtest.h>

#include "platform/Platform.h"
#include "platform/core/Log.h"
#include "platform/sdl/SdlBackend.h"

using namespace platform;

namespace {

using Finger = SdlBackend::FingerEvent;

TEST(SdlInput, ATapWithinOneFrameBeginsThenEndsAndKeysDriveTheAxes) {
    Log::SetQuiet(true);
    RegisterPlatformTypes();
    std::string error;
    SdlOptions options;
    options.Width = 320;
    options.Height = 240;
    options.Hidden = true;
    options.VSync = false;
    auto backend = SdlBackend::Create(options, &error);
    if (!backend) GTEST_SKIP() << "no window with OpenGL 3.3: " << error;
    WorldOptions wo;
    wo.FixedDeltaTime = 1.0f / 60;
    World world(std::move(backend), wo);
    ASSERT_TRUE(world.LoadSceneFromText(R"({"objects": []})", "input"));
    world.Frame();

    SdlBackend::PushFinger(Finger::Down, 77, 0.25f, 0.5f);
    SdlBackend::PushFinger(Finger::Up, 77, 0.25f, 0.5f);
    SdlBackend::PushKey(Key::W, true);
    world.Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::Touches()[0].Phase, TouchPhase::Began);
    EXPECT_EQ(Input::Touches()[0].FingerId, 0);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1);
    world.Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::Touches()[0].Phase, TouchPhase::Ended);
    SdlBackend::PushKey(Key::W, false);
    world.Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
}

}  // namespace
