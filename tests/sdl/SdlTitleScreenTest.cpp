// The title screen drawn by the SDL backend: once its intro has run, the frame shows the logo and
// the two buttons (continue because a save record exists). Skips without a window with OpenGL 3.3
// (run under xvfb-run).
#include <gtest/gtest.h>

#include <filesystem>

#include "core/save/SaveState.h"
#include "platform/core/Files.h"
#include "platform/sdl/SdlBackend.h"
#include "tests/sdl/SdlTestWindow.h"

using namespace platform;
using namespace vovo::test;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

bool Orange(const Color& c) {
    return c.r > 0.7f && c.g > 0.3f && c.g < 0.75f && c.b < 0.3f;
}
bool White(const Color& c) {
    return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f;
}

TEST(SdlTitleScreen, AfterTheIntroTheFrameShowsTheLogoAndTheButtons) {
    auto data = PrepareGame();
    SaveState save;
    save.LastSceneName = "CharacterTestScene";
    SaveState::SaveSaveState(save);

    std::string error;
    auto backend = OpenCapturingWindow(kWidth, kHeight, "vovo title screen test", &error);
    if (!backend) GTEST_SKIP() << "no window with OpenGL 3.3: " << error;
    SdlBackend* sdl = backend.get();
    WorldOptions wo;
    wo.FixedDeltaTime = 1.0f / 20;
    World world(std::move(backend), wo);
    ASSERT_TRUE(world.LoadScene("StartScreen", &error)) << error;

    // The logo spans x 360..920 around y 518; the buttons' labels are white letters around
    // (640, 206) for a new game and (640, 116) for continue.
    Area logo{380, 470, 560, 570}, newGame{500, 180, 780, 232}, cont{500, 90, 780, 142};
    for (int i = 0; i < 60; ++i)
        world.Frame();  // 3 s: the screen has cleared, the stone is whole
    EXPECT_EQ(Count(*sdl, logo, Orange), 0) << "no logo before the break";
    EXPECT_EQ(Count(*sdl, newGame, White), 0) << "no buttons before the break";
    EXPECT_EQ(Count(*sdl, cont, White), 0) << "no buttons before the break";

    for (int i = 0; i < 370; ++i)
        world.Frame();  // 21.5 s: the buttons have faded in
    EXPECT_GT(Count(*sdl, logo, Orange), 5000) << "the logo";
    EXPECT_GT(Count(*sdl, newGame, White), 100) << "the new-game button";
    EXPECT_GT(Count(*sdl, cont, White), 100) << "the continue button";
    vovo::ResetStatics();
}

}  // namespace
