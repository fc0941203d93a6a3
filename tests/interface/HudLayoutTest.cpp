// The HUD of the game's scenes on screens of other sizes and shapes: the stick and the action
// buttons keep to their corners.
#include <gtest/gtest.h>

#include <algorithm>

#include "interface/controls/GamePanel.h"
#include "platform/core/Services.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/SceneFixture.h"

using namespace platform;

namespace vovo::test {
namespace {

struct ScreenRect {
    Vec2 Min, Max;
};

ScreenRect OnScreen(RectTransform& rt) {
    auto c = rt.WorldCorners();
    ScreenRect r{Vec2(c[0]), Vec2(c[0])};
    for (const Vec3& p : c) {
        r.Min = glm::min(r.Min, Vec2(p));
        r.Max = glm::max(r.Max, Vec2(p));
    }
    return r;
}

struct Screen {
    int Width, Height;
};
const Screen kScreens[] = {{1280, 720}, {1920, 1080}, {800, 450}, {2400, 1080}, {1080, 2400}, {1024, 768}};

// A screen canvas laid out for 1280 x 720: its scale and its size in canvas units on other screens.
TEST(HudLayout, AScaledCanvasKeepsItsReferenceRectangleByItsMatchMode) {
    struct Case {
        const char* Mode;
        float Match;
        int Width, Height;
        float Scale;
    } cases[] = {
        {"Expand", 0, 1920, 1080, 1.5f},      // same aspect: one scale for both sides
        {"Expand", 0, 1080, 2400, 0.84375f},  // tall: the width decides, the reference fits whole
        {"Expand", 0, 2400, 720, 1},          // wide: the height decides
        {"Shrink", 0, 1080, 2400, 3.3333333f},
        {"MatchWidthOrHeight", 0, 640, 720, 0.5f},
        {"MatchWidthOrHeight", 1, 640, 720, 1},
        {"MatchWidthOrHeight", 0.5f, 2560, 360, 1},  // twice as wide, half as tall: balanced
    };
    for (const Case& c : cases) {
        SceneFixture f;
        f.Backend().SetScreenSize(c.Width, c.Height);
        ASSERT_TRUE(f.LoadText(std::string(R"([{"name": "Canvas", "layer": "UI", "components": [
            {"type": "RectTransform"}, {"type": "Canvas", "ScaleMode": "ScaleWithScreenSize",
            "ReferenceResolution": [1280, 720], "ScreenMatchMode": ")") +
                               c.Mode + R"(", "MatchWidthOrHeight": )" + std::to_string(c.Match) +
                               R"(}], "children": [{"name": "Corner", "layer": "UI", "components": [
            {"type": "RectTransform", "AnchorMin": [1, 1], "AnchorMax": [1, 1], "Pivot": [1, 1],
             "SizeDelta": [100, 100]}]}]}])"))
            << f.LastError();
        f.Step();
        std::string at =
            std::string(c.Mode) + " " + std::to_string(c.Width) + " x " + std::to_string(c.Height);
        auto& canvas = *f.Find("Canvas")->GetComponent<RectTransform>();
        EXPECT_NEAR(canvas.GetTransform().LocalScale().x, c.Scale, 1e-4f) << at;
        EXPECT_NEAR(canvas.Size().x * c.Scale, c.Width, 0.01f) << at;
        EXPECT_NEAR(canvas.Size().y * c.Scale, c.Height, 0.01f) << at;
        // A corner element sits in the screen's corner, 100 canvas units wide.
        ScreenRect corner = OnScreen(*f.Find("Canvas/Corner")->GetComponent<RectTransform>());
        EXPECT_NEAR(corner.Max.x, c.Width, 0.01f) << at;
        EXPECT_NEAR(corner.Max.y, c.Height, 0.01f) << at;
        EXPECT_NEAR(corner.Max.x - corner.Min.x, 100 * c.Scale, 0.01f) << at;
    }
}

TEST(HudLayout, TheStickAndTheActionButtonsSitInTheLowerCornersOfAnyScreen) {
    for (const Screen& s : kScreens) {
        SceneFixture f;
        f.Backend().SetScreenSize(s.Width, s.Height);
        std::string error;
        ASSERT_TRUE(f.World().LoadScene("CharacterTestScene", &error)) << error;
        f.Step(2);
        Vec2 screen(s.Width, s.Height);
        ScreenRect stick = OnScreen(*f.Find("Canvas/GamePanel/DPad")->GetComponent<RectTransform>());
        ScreenRect sprint =
            OnScreen(*f.Find("Canvas/GamePanel/ButtonPad/Sprint")->GetComponent<RectTransform>());
        std::string at = std::to_string(s.Width) + " x " + std::to_string(s.Height);
        // Whole on the screen, in the lower left and the lower right quarter.
        for (const ScreenRect& r : {stick, sprint}) {
            EXPECT_GE(r.Min.x, 0) << at;
            EXPECT_GE(r.Min.y, 0) << at;
            EXPECT_LE(r.Max.x, screen.x) << at;
            EXPECT_LE(r.Max.y, screen.y / 2) << at;
        }
        EXPECT_LE(stick.Max.x, screen.x / 2) << at;
        EXPECT_GE(sprint.Min.x, screen.x / 2) << at;
        // Near the edges: no more than a fifth of the shorter side away.
        float margin = std::min(screen.x, screen.y) / 5;
        EXPECT_LE(stick.Min.x, margin) << at;
        EXPECT_LE(screen.x - sprint.Max.x, margin) << at;
        // The hero holds no gadget: the battery gauge slides away, wholly past the right edge.
        f.StepSeconds(1.5f);
        ScreenRect gauge = OnScreen(*f.Find("Canvas/GamePanel/BatteryGauge")->GetComponent<RectTransform>());
        EXPECT_GE(gauge.Min.x, screen.x) << at;
    }
}

TEST(HudLayout, AHiddenHudLeavesTheScreenWholeWithTheButtonsOnItsPad) {
    for (const Screen& s : {Screen{1280, 720}, Screen{1080, 2400}}) {
        SceneFixture f;
        f.Backend().SetScreenSize(s.Width, s.Height);
        std::string error;
        ASSERT_TRUE(f.World().LoadScene("CharacterTestScene", &error)) << error;
        f.StepSeconds(1);
        f.Find("Canvas/GamePanel")->GetComponent<GamePanel>()->Hide();
        f.StepSeconds(1.5f);
        std::string at = std::to_string(s.Width) + " x " + std::to_string(s.Height);
        for (const char* path : {"DPad", "ButtonPad/Sprint", "ButtonPad/Chat", "ButtonPad/ChangeWeapon",
                                 "BatteryGauge", "StatusPanel", "CameraLeft", "CameraRight"}) {
            Object* o = f.Find(std::string("Canvas/GamePanel/") + path);
            ASSERT_NE(o, nullptr) << path;
            ScreenRect r = OnScreen(*o->GetComponent<RectTransform>());
            bool away = r.Max.x <= 0 || r.Min.x >= s.Width || r.Max.y <= 0 || r.Min.y >= s.Height ||
                        r.Max.x - r.Min.x < 0.5f || r.Max.y - r.Min.y < 0.5f;
            EXPECT_TRUE(away) << at << ": " << path << " spans x " << r.Min.x << " to " << r.Max.x;
        }
    }
}

}  // namespace
}  // namespace vovo::test
