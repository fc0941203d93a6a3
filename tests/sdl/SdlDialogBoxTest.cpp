// A frame of a conversation drawn by the SDL backend: the dialog box shows the typed line and the
// portrait camera's view of the speaker. Skips without a window with OpenGL 3.3 (run under xvfb-run).
#include <gtest/gtest.h>

#include "platform/core/Files.h"
#include "platform/sdl/SdlBackend.h"
#include "tests/sdl/SdlTestWindow.h"
#include "world/conversations/ConversationManager.h"
#include "world/conversations/DialogBox.h"

using namespace platform;
using namespace vovo::test;

namespace {

constexpr int kWidth = 800, kHeight = 600;

bool Bright(const Color& c) {
    return c.r > 0.7f && c.g > 0.7f && c.b > 0.7f;
}
bool Red(const Color& c) {
    return c.r > 0.3f && c.g < 0.15f && c.b < 0.15f;
}

TEST(SdlDialogBox, AFrameWithTheBoxOpenShowsItsTextAndThePortrait) {
    auto data = PrepareGame();
    std::string error;
    auto backend = OpenCapturingWindow(kWidth, kHeight, "vovo dialog box test", &error);
    if (!backend) GTEST_SKIP() << "no window with OpenGL 3.3: " << error;
    SdlBackend* sdl = backend.get();
    WorldOptions wo;
    wo.FixedDeltaTime = 1.0f / 60;
    World world(std::move(backend), wo);
    auto text = Files::ReadText(std::string(VOVO_TEST_FIXTURES) + "/conv-portrait.scene.json", &error);
    ASSERT_TRUE(text) << error;
    ASSERT_TRUE(world.LoadSceneFromText(*text, "conv-portrait", &error)) << error;
    for (int i = 0; i < 3; ++i)
        world.Frame();

    ConversationManager::Current()->StartConversation("Milo Talk", nullptr, 0);
    for (int i = 0; i < 60; ++i)  // typed out, and the box grown to its full size
        world.Frame();
    ASSERT_EQ(world.FindObjectOfType<DialogBox>()->CellText(0, 0), "H");

    // The box spans x 100..700 and y 20..440; row r of its letters is centred at y = 135 - 30 r,
    // cell c at x = 398 + 24 (c - 10.5). "Hi Vovo!" fills cells 0 to 7 of row 0.
    Area typed{400 - 254 - 12, 120, 400 - 254 + 24 * 8 - 12, 150};
    Area emptyRow{400 - 254 - 12, 30, 400 + 254, 60};
    EXPECT_GT(Count(*sdl, typed, Bright), 20) << "the letters of the line";
    EXPECT_EQ(Count(*sdl, emptyRow, Bright), 0) << "the empty last row";
    // The portrait (x 116..256, y 284..424) shows the portrait camera's view of Milo's red body.
    Area portrait{116, 284, 256, 424};
    EXPECT_GT(Count(*sdl, portrait, Red), 50) << "the speaker in the portrait";
    EXPECT_EQ(Count(*sdl, Area{300, 470, 700, 580}, Red), 0) << "above the box";
    vovo::ResetStatics();
}

}  // namespace
