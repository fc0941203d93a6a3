// Frames of a story level drawn by the SDL backend. After the hero has picked up the gadget, sprinted
// and picked up money: the hearts, the stamina bar over the hero, the battery gauge and the rising
// money notice show in their places, and nothing else the player sees lies over the hearts. With the
// menu open: the notebook's main spread shows its buttons over the leaves stacked behind it, and a
// black cut covers it with everything else. Skips
// without a window with OpenGL 3.3 (run under xvfb-run).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "characters/base/BaseCharacter.h"
#include "core/flow/BlackOutScreen.h"
#include "core/flow/GameManager.h"
#include "interface/controls/UIManager.h"
#include "interface/hud/HealthBar.h"
#include "interface/hud/MoneyText.h"
#include "interface/inventory/Inventory.h"
#include "interface/items/ConsumableItem.h"
#include "platform/core/Files.h"
#include "platform/render/Camera.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/sdl/SdlTestWindow.h"

using namespace platform;
using namespace vovo::test;

namespace {

// The window is opened at this size, and finger positions and the whole-window area are worked out
// from the same two numbers, so they must stay in step.
constexpr int kWidth = 1280, kHeight = 720;

// The object needs a RectTransform and a Canvas on itself or above it; both are dereferenced
// unchecked. The box grows from inverted extremes, so the first corner sets all four sides.
Area ScreenArea(Object& o) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    // Corners on a screen-space canvas are already in pixels; others have to go through the main
    // camera.
    bool screenSpace = o.GetComponentInParent<Canvas>()->ScreenSpace();
    for (Vec3 c : o.GetComponent<RectTransform>()->WorldCorners()) {
        Vec3 p = screenSpace ? c : Camera::Main()->WorldToScreenPoint(c);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // Rounded inwards and cut by one more pixel, so blended edge pixels stay out of the counts.
    // Corners at 10.3 and 50.7 give 12 and 49, and as the far side is exclusive, pixels 12 to 48
    // are read.
    return {static_cast<int>(std::ceil(x0)) + 1, static_cast<int>(std::ceil(y0)) + 1,
            static_cast<int>(std::floor(x1)) - 1, static_cast<int>(std::floor(y1)) - 1};
}

// A missing path records a failure without stopping the test, since ASSERT can't be used in a
// function that returns a value. The empty area returned then has 0 pixels.
Area ScreenArea(World& world, const std::string& path) {
    Object* o = world.Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? ScreenArea(*o) : Area{};
}

// Areas that only share an edge don't overlap: one ending at X1 = 100 is clear of one starting at
// X0 = 100. An empty area overlaps nothing.
bool Overlap(const Area& a, const Area& b) {
    return a.Pixels() > 0 && b.Pixels() > 0 && a.X0 < b.X1 && b.X0 < a.X1 && a.Y0 < b.Y1 && b.Y0 < a.Y1;
}

// Each channel may be off by just under 0.08, about 20 steps of 255.
bool Near(const Color& c, float r, float g, float b) {
    return std::abs(c.r - r) < 0.08f && std::abs(c.g - g) < 0.08f && std::abs(c.b - b) < 0.08f;
}
bool HeartRed(const Color& c) {
    return Near(c, 1, 0.1f, 0.1f);
}
bool StaminaYellow(const Color& c) {
    return Near(c, 1, 0.85f, 0.1f);
}
// Compares channels with each other rather than with one tone, so several shades pass: (0.2, 0.5,
// 0.2) does because 0.5 exceeds 0.28, while white and greys fail at any brightness.
bool Greenish(const Color& c) {
    return c.g > 0.35f && c.g > 1.4f * c.r && c.g > 1.4f * c.b;
}

// An object counts as below itself, so the ancestor is covered along with its children.
bool Below(const Object& o, const Object& ancestor) {
    for (const Object* p = &o; p; p = p->GetTransform().Parent())
        if (p == &ancestor) return true;
    return false;
}

// A carried item made from the scene's own templates, as a pickup hands it to the inventory.
ConsumableItem* Pickup(World& world, ConsumableItemType type, float money = 0) {
    // The first template found will do, whatever its kind, because the type and amount are
    // overwritten on the copy. Without a template the result is null.
    for (ConsumableItem* c : world.FindObjectsOfType<ConsumableItem>(true))
        if (Object* parent = c->GetTransform().Parent(); parent && parent->Name() == "Consumable Templates") {
            Object* copy = world.Instantiate(c->GetObject());
            copy->SetActive(true);
            auto* item = copy->GetComponent<ConsumableItem>();
            item->Type = type;
            item->MoneyAmount = money;
            return item;
        }
    return nullptr;
}

// The steps are played in order, then every pixel check reads the same last captured frame. Money
// comes last because its notice has to be still rising in that frame.
TEST(SdlLevelHud, AfterAPickupAndASprintTheLevelsHudShowsItsWidgetsWithNothingOverTheHearts) {
    // Never read again, but it must stay a named local: the data folder belongs to the test only
    // while this object lives.
    auto data = PrepareGame();

    std::string error;
    auto backend = OpenCapturingWindow(kWidth, kHeight, "vovo level hud test", &error);
    if (!backend) GTEST_SKIP() << "no window with OpenGL 3.3: " << error;
    // Taken before the move below hands the backend to the world; valid only as long as the world
    // lives.
    SdlBackend* sdl = backend.get();
    WorldOptions wo;
    wo.FixedDeltaTime = 1.0f / 30;
    World world(std::move(backend), wo);
    ASSERT_TRUE(world.LoadScene("HighSchool_Zone3", &error)) << error;
    // The 30 matches the fixed step of 1/30 s set above. The product is truncated: 1.2 s runs 36
    // frames, and anything under 1/30 s runs none.
    auto frames = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 30); ++i)
            world.Frame();
    };
    frames(4);  // the black-out has cleared

    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    ASSERT_NE(hero, nullptr);
    ConsumableItem* gadget = Pickup(world, ConsumableItemType::Duveru);
    ASSERT_NE(gadget, nullptr);
    hero->Inventory->AddInventoryItem(gadget, false);
    frames(1);

    Area sprint = ScreenArea(world, "Canvas/GamePanel/ButtonPad/Sprint");
    // Finger positions run from 0 to 1 with y going down from the top, while screen areas count y
    // up from the bottom. A centre at y = 180 of 720 becomes 0.75.
    float fx = (sprint.X0 + sprint.X1) * 0.5f / kWidth, fy = 1 - (sprint.Y0 + sprint.Y1) * 0.5f / kHeight;
    // The key and the finger on the sprint button are held together for 36 frames. The finger must
    // go up with the id it went down with.
    SdlBackend::PushKey(Key::W, true);
    SdlBackend::PushFinger(SdlBackend::FingerEvent::Down, 5, fx, fy);
    frames(1.2f);
    SdlBackend::PushFinger(SdlBackend::FingerEvent::Up, 5, fx, fy);
    SdlBackend::PushKey(Key::W, false);
    hero->Inventory->AddInventoryItem(Pickup(world, ConsumableItemType::Money, 5), false);
    frames(0.2f);
    // Makes sure the sprint really cost stamina before the bar is judged.
    ASSERT_LT(hero->Stamina, 0.95f) << "the hero sprinted";

    for (int i = 0; i < HealthBar::NumHearts; ++i) {
        // The names count down: i = 0 is "Heart 9", i = 1 is "Heart 8".
        std::string heart = "Canvas/GamePanel/StatusPanel/Heart " + std::to_string(9 - i);
        Area a = ScreenArea(world, heart);
        ASSERT_GT(a.Pixels(), 0) << heart;
        // A heart doesn't fill its rectangle, so three tenths is enough: over 300 red pixels in an
        // area of 1000.
        EXPECT_GT(Count(*sdl, a, HeartRed), a.Pixels() * 3 / 10) << heart;
    }
    Area stamina = ScreenArea(world, "Vovo/Stamina Canvas/Stamina Bar/Front");
    ASSERT_GT(stamina.Pixels(), 0);
    EXPECT_GT(Count(*sdl, stamina, StaminaYellow), stamina.Pixels() / 2) << "the stamina bar";
    Area battery = ScreenArea(world, "Canvas/GamePanel/BatteryGauge");
    ASSERT_GT(battery.Pixels(), 0);
    // Count clips to the window and would silently skip a part hanging off the side, so the edges
    // are checked on their own.
    EXPECT_GE(battery.X0, 0);
    EXPECT_LE(battery.X1, kWidth);
    EXPECT_GT(Count(*sdl, battery, Greenish), battery.Pixels() / 5) << "the battery gauge";
    MoneyText* notice = MoneyText::Current();
    ASSERT_TRUE(notice && notice->GetObject().ActiveInHierarchy()) << "the money notice rises";
    EXPECT_EQ(notice->ChildText->GetText(), "+$5.00");
    Area money = ScreenArea(notice->GetObject());
    EXPECT_GE(money.X0, 0);
    EXPECT_LE(money.X1, kWidth);
    // Thin letters cover little of their rectangle, hence a plain number of pixels instead of a
    // share.
    EXPECT_GT(Count(*sdl, money, Greenish), 20) << "its green label is drawn";

    // Nothing the player sees, but the status panel's own pieces, lies over the hearts.
    Object& status = *world.Find("Canvas/GamePanel/StatusPanel");
    // The whole panel's rectangle, so the gaps between the hearts have to be clear too.
    Area hearts = ScreenArea(status);
    // The RectTransform and Canvas tests also protect ScreenArea, which dereferences both. Objects
    // carrying a Canvas themselves are left out; their children are still checked.
    auto visible = [&](Object& o, float alpha) {
        return alpha > 0.01f && o.ActiveInHierarchy() && !Below(o, status) &&
               o.GetComponent<RectTransform>() && o.GetComponentInParent<Canvas>() &&
               !o.GetComponent<Canvas>();
    };
    // Compares rectangles, not pixels, so an element fails even if it is drawn behind the hearts.
    auto expectClear = [&](Object& o) { EXPECT_FALSE(Overlap(ScreenArea(o), hearts)) << o.Name(); };
    for (Image* image : world.FindObjectsOfType<Image>())
        if (image->Enabled() && visible(image->GetObject(), image->GetColor().a))
            expectClear(image->GetObject());
    for (Text* text : world.FindObjectsOfType<Text>())
        if (text->Enabled() && !text->GetText().empty() && visible(text->GetObject(), text->GetColor().a))
            expectClear(text->GetObject());
    // The alpha is passed as 1, so a raw image counts however transparent its colour is.
    for (RawImage* image : world.FindObjectsOfType<RawImage>())
        if (image->Enabled() && visible(image->GetObject(), 1)) expectClear(image->GetObject());

    // A failed ASSERT returns before this line, but PrepareGame resets the statics too when the
    // next test starts.
    vovo::ResetStatics();
}

// The open page is nearest the camera; the leaves behind it must not be drawn over it.
TEST(SdlLevelHud, TheNotebooksMainSpreadShowsItsButtonsAndABlackCutCoversItWithTheHud) {
    auto data = PrepareGame();

    std::string error;
    auto backend = OpenCapturingWindow(kWidth, kHeight, "vovo level notebook test", &error);
    if (!backend) GTEST_SKIP() << "no window with OpenGL 3.3: " << error;
    SdlBackend* sdl = backend.get();
    WorldOptions wo;
    wo.FixedDeltaTime = 1.0f / 30;
    World world(std::move(backend), wo);
    ASSERT_TRUE(world.LoadScene("HighSchool_Zone3", &error)) << error;
    auto frames = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 30); ++i)
            world.Frame();
    };
    frames(4);
    UIManager::Current()->ShowGameMenu();
    frames(1.5f);
    const std::string sheet = "Main Camera/Notebook/Leaves/Leaf 1/Sheet/";
    // The expected field colours, each matched within the tolerance of Near; a button recoloured
    // in the scene has to be changed here as well.
    struct Case {
        const char* Button;
        float R, G, B;
    } cases[] = {{"Settings Button", 0.3f, 0.5f, 0.9f},
                 {"Quests Button", 0.9f, 0.6f, 0.2f},
                 {"Kids Button", 0.3f, 0.8f, 0.3f},
                 {"Map Button", 0.45f, 0.45f, 0.7f},
                 {"Exit Button", 0.7f, 0.25f, 0.2f}};
    for (const Case& c : cases) {
        Area a = ScreenArea(world, sheet + c.Button);
        ASSERT_GT(a.Pixels(), 0) << c.Button;
        // Half the area is asked for, not all of it, because the label covers part of the field.
        EXPECT_GT(Count(*sdl, a, [&](const Color& p) { return Near(p, c.R, c.G, c.B); }), a.Pixels() / 2)
            << c.Button;
    }

    // A black cut covers the notebook too, and the HUD.
    world.FindObjectsOfType<BlackOutScreen>()[0]->FadeIn();
    // 36 frames, for the fade to finish before the pixels are read.
    frames(1.2f);
    Area page = ScreenArea(world, "Main Camera/Notebook/Leaves/Leaf 1/Sheet");
    Area whole{0, 0, kWidth, kHeight};
    // The three channels together may reach 0.05, about 12 steps of 255, and still pass as black.
    auto lit = [](const Color& p) { return p.r + p.g + p.b > 0.05f; };
    // The whole window is checked next anyway; testing the page first lets the failure message
    // name the notebook.
    EXPECT_EQ(Count(*sdl, page, lit), 0) << "the notebook shows through the black-out";
    EXPECT_EQ(Count(*sdl, whole, lit), 0) << "something shows through the black-out";

    vovo::ResetStatics();
}

}  // namespace
