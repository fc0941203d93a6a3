// The HUD drawn by the SDL backend in windows of other sizes and shapes: the stick sits in the
// lower-left corner and the sprint button in the lower-right, both whole and at their size in
// canvas units, and nothing of the battery gauge shows once it has slid away. Skips without a
// window with OpenGL 3.3 (run under xvfb-run, whose screen is large enough for these windows).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "game/Registry.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/ui/Image.h"
#include "tests/sdl/SdlTestWindow.h"

using namespace platform;

namespace {

struct Box {
    int X0 = 1 << 30, Y0 = 1 << 30, X1 = -1, Y1 = -1;
    int Count = 0;
    void Add(int x, int y) {
        X0 = std::min(X0, x), Y0 = std::min(Y0, y), X1 = std::max(X1, x), Y1 = std::max(Y1, y);
        ++Count;
    }
    int Width() const { return X1 - X0 + 1; }
    int Height() const { return Y1 - Y0 + 1; }
};

template <class Test>
Box Find(SdlBackend& backend, int x0, int y0, int x1, int y1, Test test) {
    Box b;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (test(backend.CapturedPixel(x, y))) b.Add(x, y);
    return b;
}

bool Near(float a, float b) {
    return std::abs(a - b) < 0.05f;
}
// The knob's disc: white tinted 0.9 grey.
bool Knob(const Color& c) {
    return Near(c.r, 0.9f) && Near(c.g, 0.9f) && Near(c.b, 0.9f);
}
// The sprint button's disc: white tinted (0.2, 0.8, 0.3).
bool Sprint(const Color& c) {
    return Near(c.r, 0.2f) && Near(c.g, 0.8f) && Near(c.b, 0.3f);
}
// The battery gauge and its level and bugs: bright greens, a yellow and a red at full strength.
bool Gauge(const Color& c) {
    bool green = c.g > 0.86f && c.r < 0.3f && c.b < 0.3f;
    bool yellow = c.r > 0.95f && c.g > 0.85f && c.b < 0.15f;
    return green || yellow;
}

struct Window {
    int Width, Height;
};

class SdlHud : public ::testing::TestWithParam<Window> {};

TEST_P(SdlHud, TheStickAndTheSprintButtonSitInTheLowerCornersAndTheHiddenGaugeIsGone) {
    const Window w = GetParam();
    auto data = vovo::test::PrepareGame();
    LogCapture log;

    std::string error;
    auto backend = vovo::test::OpenCapturingWindow(w.Width, w.Height, "vovo hud test", &error);
    if (!backend) GTEST_SKIP() << "no window with OpenGL 3.3: " << error;
    SdlBackend* sdl = backend.get();
    if (sdl->ScreenWidth() != w.Width || sdl->ScreenHeight() != w.Height)
        GTEST_SKIP() << "the display gave a " << sdl->ScreenWidth() << " x " << sdl->ScreenHeight()
                     << " window";
    WorldOptions wo;
    wo.FixedDeltaTime = 1.0f / 20;
    World world(std::move(backend), wo);
    ASSERT_TRUE(world.LoadScene("CharacterTestScene", &error)) << error;
    std::string at = std::to_string(w.Width) + " x " + std::to_string(w.Height);
    int midX = w.Width / 2, midY = w.Height / 2;
    world.Frame();
    // The gauge shows at first, in the upper-right quarter; then it slides away (no gadget held).
    EXPECT_GT(Find(*sdl, midX, midY, w.Width, w.Height, Gauge).Count, 100) << at;
    for (int i = 0; i < 40; ++i)
        world.Frame();  // 2 s
    EXPECT_EQ(Find(*sdl, midX, midY, w.Width, w.Height, Gauge).Count, 0) << at;

    // Laid out for 1280 x 720 and scaled so that all of it fits: one canvas unit is this many pixels.
    float scale = std::min(w.Width / 1280.0f, w.Height / 720.0f);
    Box knob = Find(*sdl, 0, 0, midX, midY, Knob);
    Box sprint = Find(*sdl, midX, 0, w.Width, midY, Sprint);
    ASSERT_GT(knob.Count, 0) << at << ": no stick in the lower-left quarter";
    ASSERT_GT(sprint.Count, 0) << at << ": no sprint button in the lower-right quarter";
    // The knob's disc is 85% of 80 units across, centred on the stick 200 units from each edge.
    EXPECT_NEAR(knob.Width(), 68 * scale, 3) << at;
    EXPECT_NEAR((knob.X0 + knob.X1) / 2.0f, 200 * scale, 3) << at;
    EXPECT_NEAR((knob.Y0 + knob.Y1) / 2.0f, 200 * scale, 3) << at;
    // The sprint button's disc is 88% of 160 units across, 180 units from the right, 200 up.
    EXPECT_NEAR(sprint.Width(), 141 * scale, 4) << at;
    EXPECT_NEAR((sprint.X0 + sprint.X1) / 2.0f, w.Width - 180 * scale, 3) << at;
    EXPECT_NEAR((sprint.Y0 + sprint.Y1) / 2.0f, 200 * scale, 3) << at;
    EXPECT_FALSE(log.Contains("texture \"", LogLevel::Warning)) << at << ": every icon is there";

    vovo::ResetStatics();
}

TEST(SdlHudSprites, AMissingSpriteFileIsSaidOnceWithItsPathAndTheImageIsDrawnPlain) {
    Log::SetQuiet(true);
    LogCapture log;
    vovo::RegisterTypes();
    std::string error;
    SdlOptions options;
    options.Width = 320;
    options.Height = 240;
    options.VSync = false;
    auto backend = SdlBackend::Create(options, &error);
    if (!backend) GTEST_SKIP() << "no window with OpenGL 3.3: " << error;
    SdlBackend* sdl = backend.get();
    sdl->SetCaptureFrames(true);
    World world(std::move(backend), WorldOptions{});
    ASSERT_TRUE(world.LoadSceneFromText(R"({"objects": [{"name": "Canvas", "layer": "UI", "components": [
        {"type": "RectTransform"}, {"type": "Canvas"}], "children": [{"name": "Icon", "layer": "UI",
        "components": [{"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [0, 0],
        "AnchoredPosition": [50, 50], "SizeDelta": [40, 40]},
        {"type": "Image", "Color": [0, 0, 1, 1], "Sprite": "sprites/no-such-icon.png"}]}]}]})",
                                        "MissingSprite", &error))
        << error;
    for (int i = 0; i < 3; ++i)
        world.Frame();
    EXPECT_EQ(log.Count("sprites/no-such-icon.png"), 1u);
    EXPECT_TRUE(log.Contains("there is no file", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("assets/sprites/no-such-icon.png", LogLevel::Warning));
    Color c = sdl->CapturedPixel(50, 50);
    EXPECT_LT(c.r, 0.1f);
    EXPECT_GT(c.b, 0.9f) << "drawn as a plain blue rectangle";
}

INSTANTIATE_TEST_SUITE_P(Windows, SdlHud,
                         ::testing::Values(Window{1920, 1080}, Window{800, 450}, Window{900, 1800}),
                         [](const auto& info) {
                             return std::to_string(info.param.Width) + "x" +
                                    std::to_string(info.param.Height);
                         });

}  // namespace
