// The game camera sees the hero in the levels: a frame of the house and of the gym drawn by the SDL
// backend at 1280 x 720 once the opening has handed over the controls, where hiding the hero's own
// meshes changes the pixels around his screen position (nothing drawn stands between); then the
// menu opened from the HUD shows the label of each of its buttons. Skips without
// a window with OpenGL 3.3 (run under xvfb-run).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "characters/base/BaseCharacter.h"
#include "characters/hero/GameCam.h"
#include "core/flow/BlackOutScreen.h"
#include "core/flow/GameManager.h"
#include "interface/controls/UIManager.h"
#include "interface/overlays/TutorialScreen.h"
#include "platform/core/Services.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/sdl/SdlTestWindow.h"

using namespace platform;
using namespace vovo::test;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// The screen rectangle of a world-space UI element, as the main camera draws it.
Area ScreenArea(Object& o) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec3 c : o.GetComponent<RectTransform>()->WorldCorners()) {
        Vec3 p = Camera::Main()->WorldToScreenPoint(c);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1)};
}

bool HandedOver(World& world) {
    auto cams = world.FindObjectsOfType<GameCam>();
    auto black = world.FindObjectsOfType<BlackOutScreen>();
    return GameManager::CurrentPlayerCharacter.Get() && !cams.empty() && !cams[0]->AutoMove &&
           (black.empty() || black[0]->Alpha() == 0) && Time::TimeSinceLevelLoad() > 3;
}

class SdlLevelView : public ::testing::TestWithParam<const char*> {};

TEST_P(SdlLevelView, OnceTheOpeningHandsOverTheHeroIsInSightOfTheCamera) {
    auto data = PrepareGame();
    std::string error;
    auto backend = OpenCapturingWindow(kWidth, kHeight, "vovo level view test", &error);
    if (!backend) GTEST_SKIP() << "no window with OpenGL 3.3: " << error;
    SdlBackend* sdl = backend.get();
    WorldOptions wo;
    wo.FixedDeltaTime = 1.0f / 10;
    World world(std::move(backend), wo);
    ASSERT_TRUE(world.LoadScene(GetParam(), &error)) << error;
    for (int frame = 0; frame < 900 && !HandedOver(world); ++frame)
        world.Frame();
    ASSERT_TRUE(HandedOver(world)) << "the opening did not hand over the controls";
    // The player puts the tutorial card away, as its button does.
    for (TutorialScreen* card : world.FindObjectsOfType<TutorialScreen>())
        card->Hide();
    for (int frame = 0; frame < 20; ++frame)
        world.Frame();  // the card fades, the camera settles behind him

    Object& hero = GameManager::CurrentPlayerCharacter.Get()->GetObject();
    Vec3 at = Camera::Main()->WorldToScreenPoint(hero.GetTransform().Position() + Vec3(0, 1, 0));
    ASSERT_TRUE(at.x > 0 && at.x < kWidth && at.y > 0 && at.y < kHeight && at.z > 0)
        << "the hero is off screen";
    Area around{static_cast<int>(at.x) - 60, static_cast<int>(at.y) - 80, static_cast<int>(at.x) + 60,
                static_cast<int>(at.y) + 80};
    if (const char* dump = std::getenv("VOVO_DUMP_FRAME")) {
        FILE* f = std::fopen(dump, "wb");
        std::fprintf(f, "P6 %d %d 255\n", kWidth, kHeight);
        for (int y = kHeight - 1; y >= 0; --y)
            for (int x = 0; x < kWidth; ++x) {
                Color c = sdl->CapturedPixel(x, y);
                unsigned char px[3] = {static_cast<unsigned char>(c.r * 255),
                                       static_cast<unsigned char>(c.g * 255),
                                       static_cast<unsigned char>(c.b * 255)};
                std::fwrite(px, 1, 3, f);
            }
        std::fclose(f);
    }
    const int changed = PixelsItDraws(world, *sdl, hero, around);
    // He stands about 60 pixels tall and 25 wide at the camera's distance.
    EXPECT_GT(changed, 600) << "the pixels the hero's own meshes make around (" << at.x << ", " << at.y
                            << ")";

    // The menu reads: each button of the notebook's main spread is drawn, its field in its own colour
    // and its label's white letters on it.
    UIManager::Current()->ShowGameMenu();
    for (int frame = 0; frame < 40; ++frame)
        world.Frame();  // 4 s: the book has slid in and its leaves have swung open
    const std::string sheet = "Main Camera/Notebook/Leaves/Leaf 1/Sheet/";
    for (const char* name :
         {"Settings Button", "Quests Button", "Kids Button", "Map Button", "Exit Button"}) {
        Object* button = world.Find(sheet + name);
        ASSERT_NE(button, nullptr) << name;
        Color own = button->GetComponent<Image>()->GetColor();
        Area a = ScreenArea(*button);
        int field = Count(*sdl, a, [&](const Color& c) {
            return std::abs(c.r - own.r) + std::abs(c.g - own.g) + std::abs(c.b - own.b) < 0.15f;
        });
        int letters =
            Count(*sdl, a, [](const Color& c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; });
        EXPECT_GT(field, a.Pixels() / 3) << name << ": its field is not drawn";
        EXPECT_GT(letters, 30) << name << ": its label's letters are not drawn";
    }
    vovo::ResetStatics();
}

INSTANTIATE_TEST_SUITE_P(Levels, SdlLevelView, ::testing::Values("PetesHouse", "HighSchool_Zone1"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
