// A frame of the character test scene's HUD drawn by the SDL backend, after the hero has sprinted
// with the gadget on the carousel: the hearts, the stamina bar over the hero and the battery gauge
// show in their rectangles. Skips without a window with OpenGL 3.3 (run under xvfb-run).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "characters/base/BaseCharacter.h"
#include "core/flow/GameManager.h"
#include "interface/hud/BatteryBugGuage.h"
#include "interface/hud/HealthBar.h"
#include "interface/inventory/Inventory.h"
#include "interface/items/ConsumableItem.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/sdl/SdlTestWindow.h"

using namespace platform;
using namespace vovo::test;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// The screen rectangle of a UI element, a little inside its edges; a world-space element's corners
// are projected by the main camera.
Area ScreenArea(World& world, const std::string& path) {
    Object* o = world.Find(path);
    EXPECT_NE(o, nullptr) << path;
    if (!o) return {};
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    bool screenSpace = o->GetComponentInParent<Canvas>()->ScreenSpace();
    for (Vec3 c : o->GetComponent<RectTransform>()->WorldCorners()) {
        Vec3 p = screenSpace ? c : Camera::Main()->WorldToScreenPoint(c);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {static_cast<int>(std::ceil(x0)) + 1, static_cast<int>(std::ceil(y0)) + 1,
            static_cast<int>(std::floor(x1)) - 1, static_cast<int>(std::floor(y1)) - 1};
}

bool Near(const Color& c, float r, float g, float b) {
    return std::abs(c.r - r) < 0.08f && std::abs(c.g - g) < 0.08f && std::abs(c.b - b) < 0.08f;
}
// The images are tinted sprites: a heart's shape fills about half its rectangle.
bool HeartRed(const Color& c) {
    return Near(c, 1, 0.1f, 0.1f);
}
bool StaminaYellow(const Color& c) {
    return Near(c, 1, 0.85f, 0.1f);
}
// The gauge's tinted battery picture (its outline covers a part of its rectangle); the level bar
// inside it is pure green.
bool BatteryGreen(const Color& c) {
    return c.g > 0.35f && c.g > 1.4f * c.r && c.g > 1.4f * c.b;
}
bool LevelGreen(const Color& c) {
    return Near(c, 0, 1, 0);
}

TEST(SdlHud, AfterASprintWithTheGadgetTheHudShowsHeartsStaminaAndBattery) {
    auto data = PrepareGame();

    std::string error;
    auto backend = OpenCapturingWindow(kWidth, kHeight, "vovo hud test", &error);
    if (!backend) GTEST_SKIP() << "no window with OpenGL 3.3: " << error;
    SdlBackend* sdl = backend.get();
    WorldOptions wo;
    wo.FixedDeltaTime = 1.0f / 30;
    World world(std::move(backend), wo);
    ASSERT_TRUE(world.LoadScene("CharacterTestScene", &error)) << error;
    auto frames = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 30); ++i)
            world.Frame();
    };
    frames(2);  // the black-out screen has faded, the hearts are painted

    // The screen before the gadget, to compare the gauge's place with.
    std::vector<Color> before;
    before.reserve(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            before.push_back(sdl->CapturedPixel(x, y));

    // The gadget joins the carousel and its gauge slides in.
    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    ASSERT_NE(hero, nullptr);
    Object* gadget = world.Find("Items/Duveru Item");
    ASSERT_NE(gadget, nullptr);
    hero->Inventory->AddInventoryItem(gadget->GetComponent<ConsumableItem>(), false);
    frames(1);

    // Walk forward with a finger held on the sprint button.
    Area sprint = ScreenArea(world, "Canvas/GamePanel/ButtonPad/Sprint");
    float fx = (sprint.X0 + sprint.X1) * 0.5f / kWidth, fy = 1 - (sprint.Y0 + sprint.Y1) * 0.5f / kHeight;
    SdlBackend::PushKey(Key::W, true);
    SdlBackend::PushFinger(SdlBackend::FingerEvent::Down, 5, fx, fy);
    frames(1.2f);
    SdlBackend::PushFinger(SdlBackend::FingerEvent::Up, 5, fx, fy);
    SdlBackend::PushKey(Key::W, false);
    frames(0.1f);
    ASSERT_LT(hero->Stamina, 0.95f) << "the hero sprinted";

    ASSERT_EQ(HealthBar::NumHearts, 3);
    for (int i = 0; i < HealthBar::NumHearts; ++i) {
        // The row is reversed when the bar starts: the heart listed last fills first.
        std::string heart = "Canvas/GamePanel/StatusPanel/Heart " + std::to_string(9 - i);
        Area a = ScreenArea(world, heart);
        ASSERT_GT(a.Pixels(), 0) << heart;
        EXPECT_GT(Count(*sdl, a, HeartRed), a.Pixels() * 3 / 10) << heart;
    }
    Area unused = ScreenArea(world, "Canvas/GamePanel/StatusPanel/Heart 6");
    EXPECT_EQ(Count(*sdl, unused, HeartRed), 0) << "the fourth heart is not in use";
    Area stamina = ScreenArea(world, "Vovo/Stamina Canvas/Stamina Bar/Front");
    ASSERT_GT(stamina.Pixels(), 0);
    EXPECT_GT(Count(*sdl, stamina, StaminaYellow), stamina.Pixels() / 2) << "the stamina bar";
    Area battery = ScreenArea(world, "Canvas/GamePanel/BatteryGauge");
    ASSERT_GT(battery.Pixels(), 0);
    EXPECT_GE(battery.X0, 0);
    EXPECT_LE(battery.X1, kWidth);
    int greenBefore = 0;
    for (int y = battery.Y0; y < battery.Y1; ++y)
        for (int x = battery.X0; x < battery.X1; ++x)
            greenBefore += BatteryGreen(before[static_cast<size_t>(y * kWidth + x)]) ? 1 : 0;
    EXPECT_LT(greenBefore, battery.Pixels() / 20) << "no gauge before the gadget";
    EXPECT_GT(Count(*sdl, battery, BatteryGreen), battery.Pixels() / 5) << "the battery gauge";
    EXPECT_EQ(BatteryBugGuage::BatteryBugJuice, 100);
    Area level = ScreenArea(world, "Canvas/GamePanel/BatteryGauge/Level");
    EXPECT_GT(Count(*sdl, level, LevelGreen), 0) << "the full battery's level bar";

    // Standing still the stamina fills again and its bar shrinks away.
    frames(2);
    EXPECT_EQ(hero->Stamina, 1);
    Area after = ScreenArea(world, "Vovo/Stamina Canvas/Stamina Bar");
    EXPECT_EQ(Count(*sdl, after, StaminaYellow), 0) << "no bar at full stamina";

    vovo::ResetStatics();
}

}  // namespace
