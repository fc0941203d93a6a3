/*
 * Runs the HUD widgets in a small scene built from text and checks what they draw against the
 * state they read. The Hud helper loads that scene, makes its hero the current player and gives
 * access to the images. A test then changes health, stamina, battery charge or camera heading,
 * steps the frames and compares colours, sizes and visibility. Heart count, battery charge and
 * drain flag are static members shared between tests, so a test sets the values it relies on.
 */
#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "core/flow/GameManager.h"
#include "interface/hud/BatteryBugGuage.h"
#include "interface/hud/Compass.h"
#include "interface/hud/HealthBar.h"
#include "interface/hud/KeyUI.h"
#include "interface/hud/MoneyText.h"
#include "interface/hud/StaminaBar.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"

using namespace platform;

namespace vovo::test {
namespace {

// These two colours repeat ActiveColor and InactiveColor of the HealthBar in the scene text below,
// and have to change together with them.
const Color kFull{1, 0, 0, 1};
const Color kEmpty{0, 0, 1, 1};

// A hero, a row of six hearts (listed right to left), a battery gauge, a money notice, a key of three
// pieces and a compass under a camera.
const char* kHud = R"([
  {"name": "Main Camera", "components": [{"type": "Camera", "Main": true}]},
  {"name": "Vovo", "components": [{"type": "BaseCharacter", "IsPlayerControlled": true, "Health": 90},
                                   {"type": "Vovo"}],
   "children": [{"name": "Stamina", "components": [{"type": "AnimatedUIElement"},
       {"type": "StaminaBar", "Front": {"ref": "Vovo/Stamina/Front", "component": "Image"}}],
     "children": [{"name": "Front", "components": [{"type": "RectTransform", "SizeDelta": [1.44, 0.1]},
                                                    {"type": "Image"}]}]}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Hearts", "components": [{"type": "RectTransform"},
      {"type": "HealthBar", "ActiveColor": [1, 0, 0, 1], "InactiveColor": [0, 0, 1, 1], "Hearts": [
        {"ref": "Canvas/Hearts/H5", "component": "Image"}, {"ref": "Canvas/Hearts/H4", "component": "Image"},
        {"ref": "Canvas/Hearts/H3", "component": "Image"}, {"ref": "Canvas/Hearts/H2", "component": "Image"},
        {"ref": "Canvas/Hearts/H1", "component": "Image"}, {"ref": "Canvas/Hearts/H0", "component": "Image"}]}],
     "children": [
      {"name": "H0", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
      {"name": "H1", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
      {"name": "H2", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
      {"name": "H3", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
      {"name": "H4", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
      {"name": "H5", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
    {"name": "Gauge", "components": [{"type": "RectTransform", "SizeDelta": [100, 50]},
       {"type": "AnimatedUIElement"},
       {"type": "BatteryBugGuage", "BatteryLevelImage": {"ref": "Canvas/Gauge/Level", "component": "Image"},
        "BatteryBugGreenImage": {"ref": "Canvas/Gauge/Green", "component": "Image"},
        "BatteryBugYellowImage": {"ref": "Canvas/Gauge/Yellow", "component": "Image"},
        "BatteryBugRedImage": {"ref": "Canvas/Gauge/Red", "component": "Image"}}],
     "children": [
      {"name": "Level", "components": [{"type": "RectTransform", "SizeDelta": [20, 85]}, {"type": "Image"}]},
      {"name": "Green", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
      {"name": "Yellow", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
      {"name": "Red", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
    {"name": "Notice", "components": [{"type": "RectTransform"}, {"type": "Text"},
       {"type": "MoneyText", "ChildText": {"ref": "Canvas/Notice/Label", "component": "Text"}}],
     "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
    {"name": "Blue Key", "components": [{"type": "RectTransform"}, {"type": "Image"},
       {"type": "KeyUI", "KeyColor": "Blue"}],
     "children": [
      {"name": "P0", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
      {"name": "P1", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
      {"name": "P2", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
    {"name": "Compass", "components": [{"type": "RectTransform"}, {"type": "Compass"}]}]}
])";

// Brings the scene into a state the widgets can read. The order matters: the hero exists once the
// text is loaded, and it becomes the current player before the first step, so widgets that look
// for the player in that frame find this one.
struct Hud {
    explicit Hud(SceneFixture& f) : f(f) {
        EXPECT_TRUE(f.LoadText(kHud)) << f.LastError();
        hero = Get<BaseCharacter>(f, "Vovo");
        GameManager::CurrentPlayerCharacter = hero;
        f.Step();
        hearts = Get<HealthBar>(f, "Canvas/Hearts");
    }
    // The index belongs to the object's name, not to its place in the bar's list. That list runs
    // from H5 down to H0, so Heart(0) is its last entry. The image must exist, as the result is
    // dereferenced.
    Image& Heart(int i) { return *Get<Image>(f, "Canvas/Hearts/H" + std::to_string(i)); }
    Image& GaugeImage(const std::string& name) { return *Get<Image>(f, "Canvas/Gauge/" + name); }
    // Until the next quarter-second check has run.
    void Check() { f.StepSeconds(0.26f); }

    // Held by reference, so the fixture must outlive this helper. The pointers below lead into its
    // scene and are valid as long as that scene stays loaded.
    SceneFixture& f;
    BaseCharacter* hero;
    HealthBar* hearts;
};

// A heart stands for 30 points. 75 fills two hearts and leaves 15 for the third, which gives the
// half blend; 45 does the same one heart earlier. Health at or below zero leaves the three hearts
// in use empty.
TEST(Hearts, EachHeartInUseIsFullPartFilledOrEmptyByTheHerosHealth) {
    SceneFixture f;
    Hud hud(f);
    Color half = Lerp(kEmpty, kFull, 0.5f);
    struct Case {
        int health;
        std::vector<Color> colors;  // hearts 0 to 2
    } cases[] = {
        {90, {kFull, kFull, kFull}},     {75, {kFull, kFull, half}},    {45, {kFull, half, kEmpty}},
        {30, {kFull, kEmpty, kEmpty}},   {0, {kEmpty, kEmpty, kEmpty}}, {-15, {kEmpty, kEmpty, kEmpty}},
        {-45, {kEmpty, kEmpty, kEmpty}},
    };
    f.StepSeconds(1);
    for (const Case& c : cases) {
        // Health is written straight into the hero, without any notice to the bar, so the new
        // colours appear after its next periodic check.
        hud.hero->Health = c.health;
        hud.Check();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(hud.Heart(i).GetColor(), c.colors[i]) << c.health << " heart " << i;
    }
    // The row has six images but three hearts in use; the others are disabled rather than drawn
    // empty.
    for (int i = 3; i < 6; ++i)
        EXPECT_FALSE(hud.Heart(i).Enabled()) << i;
}

// The pulse has separate start and stop conditions, so it cannot flicker around one threshold. 89
// starts it, 100 keeps it running, 120 stops it, and 95 does not start it again.
TEST(Hearts, ThePulseStartsBelowThreeFullHeartsAndStopsOnlyAboveThree) {
    SceneFixture f;
    Hud hud(f);
    // A fourth heart makes room for health above 90. The call also heals to full, so the test
    // begins at 120 with no pulse.
    hud.hearts->SetNumberOfHearts(4);
    f.StepSeconds(1.05f);
    EXPECT_FALSE(hud.hearts->IsPumping());
    hud.hero->Health = 89;
    hud.Check();
    EXPECT_TRUE(hud.hearts->IsPumping());
    // The samples fall 0.12 and 0.28 seconds after the check, the first on the swollen size and
    // the second back at rest. Changing the length of Check or of these steps moves them to
    // another phase of the pulse.
    f.StepSeconds(0.12f);
    EXPECT_EQ(hud.Heart(0).GetTransform().LocalScale(), Vec3(1.1f));
    // At 89 the third heart is nearly full and the fourth has nothing left, so it stays at its
    // normal size.
    EXPECT_EQ(hud.Heart(3).GetTransform().LocalScale(), Vec3(1)) << "an empty heart does not swell";
    f.StepSeconds(0.16f);
    EXPECT_EQ(hud.Heart(0).GetTransform().LocalScale(), Vec3(1));
    hud.hero->Health = 100;  // three full: a running pulse keeps running
    hud.Check();
    EXPECT_TRUE(hud.hearts->IsPumping());
    hud.hero->Health = 120;
    hud.Check();
    EXPECT_FALSE(hud.hearts->IsPumping());
    hud.hero->Health = 95;  // and a stopped one stays stopped
    hud.Check();
    EXPECT_FALSE(hud.hearts->IsPumping());
}

TEST(Hearts, AddingAHeartHealsToFullUntilTheRowIsInUse) {
    SceneFixture f;
    Hud hud(f);
    hud.hero->Health = 10;
    // Three hearts become four, and health goes from 10 to 4 * 30 = 120 in the same call, with no
    // step in between.
    hud.hearts->AddHeart();
    EXPECT_EQ(HealthBar::NumHearts, 4);
    EXPECT_EQ(hud.hero->Health, 120);
    EXPECT_TRUE(hud.Heart(3).Enabled());
    EXPECT_EQ(hud.Heart(3).GetColor(), kFull);
    hud.hearts->SetNumberOfHearts(6);
    // Lowered after SetNumberOfHearts, because that call heals. Health staying at 10 then shows
    // that AddHeart did nothing on a full row.
    hud.hero->Health = 10;
    hud.hearts->AddHeart();
    EXPECT_EQ(HealthBar::NumHearts, 6);
    EXPECT_EQ(hud.hero->Health, 10) << "a full row neither adds nor heals";
}

TEST(Hearts, TheRecordsHeartCountIsAtLeastThreeAndAtMostTheRow) {
    SceneFixture f;
    Hud hud(f);
    // Pairs of requested and resulting count: 1 is raised to the minimum of 3, while 7 and 40 are
    // cut to the six hearts of the row.
    for (auto [n, hearts] : {std::pair{1, 3}, {3, 3}, {5, 5}, {6, 6}, {7, 6}, {40, 6}}) {
        // Reset to 1 in each round, so that the full health expected below, such as 150 for five
        // hearts, must come from this call and not from the round before.
        hud.hero->Health = 1;
        hud.hearts->SetNumberOfHearts(n);
        EXPECT_EQ(HealthBar::NumHearts, hearts) << n;
        EXPECT_EQ(hud.hero->Health, 30 * hearts) << n;
    }
}

TEST(BatteryGauge, TheBatteryDrainsFiveASecondOnlyWhileTheBeamRunsAndTheGaugeIsShown) {
    SceneFixture f;
    Hud hud(f);
    auto* gauge = Get<BatteryBugGuage>(f, "Canvas/Gauge");
    // Charge and drain flag are static, so the widget picks up plain assignments on its next
    // frames.
    BatteryBugGuage::BatteryBugJuice = 80;
    f.StepSeconds(1);
    EXPECT_FLOAT_EQ(BatteryBugGuage::BatteryBugJuice, 80) << "no beam, no drain";
    BatteryBugGuage::BatteryBugDrain = true;
    // Two seconds at five a second take 80 down to 70. The tolerance covers time advancing in
    // whole frames.
    f.StepSeconds(2);
    EXPECT_NEAR(BatteryBugGuage::BatteryBugJuice, 70, 0.1f);
    gauge->Hide();
    f.StepSeconds(2);
    EXPECT_NEAR(BatteryBugGuage::BatteryBugJuice, 70, 0.1f) << "a hidden gauge does not drain";
    gauge->Show();
    // Half a second would take 2.5 from a charge of 1. The expected value is exactly zero, so the
    // charge is clamped and does not go negative.
    BatteryBugGuage::BatteryBugJuice = 1;
    f.StepSeconds(0.5f);
    EXPECT_EQ(BatteryBugGuage::BatteryBugJuice, 0);
    EXPECT_FALSE(hud.GaugeImage("Green").Enabled());
    EXPECT_FALSE(hud.GaugeImage("Yellow").Enabled());
    EXPECT_TRUE(hud.GaugeImage("Red").Enabled());
    EXPECT_EQ(hud.GaugeImage("Level").GetColor(), Color::Red());
    // The level shrinks in height alone: its width of 20 from the scene text is kept, even on an
    // empty battery.
    EXPECT_EQ(hud.GaugeImage("Level").Rect()->SizeDelta(), Vec2(20, 0));
}

TEST(BatteryGauge, ThePictureAndTheLevelFollowTheBattery) {
    SceneFixture f;
    Hud hud(f);
    BatteryBugGuage::BatteryBugJuice = 100;
    f.Step();
    EXPECT_TRUE(hud.GaugeImage("Green").Enabled());
    EXPECT_TRUE(hud.GaugeImage("Yellow").Enabled());
    EXPECT_FALSE(hud.GaugeImage("Red").Enabled());
    EXPECT_EQ(hud.GaugeImage("Green").GetColor(), Color::White());
    EXPECT_EQ(hud.GaugeImage("Level").GetColor(), Color::Green());
    // A full charge gives the height of 85 set in the scene text. The height scales with the
    // charge, so 50 gives 42.5 below.
    EXPECT_FLOAT_EQ(hud.GaugeImage("Level").Rect()->SizeDelta().y, 85);
    // Two bug pictures overlap at a time. At full charge green lies with yellow; at half charge
    // green is gone and yellow, at alpha 0.5, lies with red.
    BatteryBugGuage::BatteryBugJuice = 50;
    f.Step();
    EXPECT_FALSE(hud.GaugeImage("Green").Enabled());
    EXPECT_TRUE(hud.GaugeImage("Yellow").Enabled());
    EXPECT_TRUE(hud.GaugeImage("Red").Enabled());
    EXPECT_FLOAT_EQ(hud.GaugeImage("Yellow").GetColor().a, 0.5f);
    EXPECT_EQ(hud.GaugeImage("Level").GetColor(), (Color{1, 0.92156863f, 0.015686275f, 1}));
    EXPECT_FLOAT_EQ(hud.GaugeImage("Level").Rect()->SizeDelta().y, 42.5f);
}

TEST(MoneyNotice, ANoticeRisesAndFadesForAboutASecondAndAHalfThenHidesItself) {
    SceneFixture f;
    Hud hud(f);
    MoneyText* notice = MoneyText::Current();
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->GetObject().ActiveSelf()) << "hidden until a notice is sent";
    // The caller's colour goes to the label. The shadow carries the same text but keeps its own
    // translucent black.
    notice->SendText("-$1.00", Color::Red());
    auto* shadow = Get<Text>(f, "Canvas/Notice");
    auto* label = Get<Text>(f, "Canvas/Notice/Label");
    EXPECT_EQ(label->GetText(), "-$1.00");
    EXPECT_EQ(shadow->GetText(), "-$1.00");
    EXPECT_EQ(label->GetColor(), Color::Red());
    EXPECT_EQ(shadow->GetColor(), (Color{0, 0, 0, 0.75f}));
    f.StepSeconds(0.5f);
    EXPECT_GT(shadow->Rect()->AnchoredPosition().y, 105);
    // The fade counts from 0.75, not from the alpha of 1 passed in, and loses 1/1.5 a second: 0.75
    // - 0.333 is about 0.417 here. At that rate it reaches zero after 1.125 seconds, within the
    // 1.2 stepped in all.
    EXPECT_NEAR(label->GetColor().a, 0.75f - 0.5f / 1.5f, 0.02f);
    EXPECT_EQ(label->GetColor().r, 1) << "the colour stays";
    f.StepSeconds(0.7f);
    EXPECT_FALSE(notice->GetObject().ActiveSelf());
    EXPECT_FALSE(notice->IsRising());
    EXPECT_EQ(label->GetColor().a, 0);
}

TEST(KeyImage, PiecesTakeTheKeysColourUpToTheCountFound) {
    SceneFixture f;
    Hud hud(f);
    auto* key = Get<KeyUI>(f, "Canvas/Blue Key");
    // Asserted first, because the checks below rely on P0 to P2 being exactly the pieces.
    ASSERT_EQ(key->KeyPieces.size(), 3u) << "the key's own image is not a piece";
    key->SetPieces(0);
    EXPECT_EQ(Get<Image>(f, "Canvas/Blue Key/P0")->GetColor(), Color::White());
    // A count of 2 colours P0 and P1 and leaves P2 white.
    key->SetPieces(2);
    EXPECT_EQ(Get<Image>(f, "Canvas/Blue Key/P1")->GetColor(), (Color{0, 0, 1, 1}));
    EXPECT_EQ(Get<Image>(f, "Canvas/Blue Key/P2")->GetColor(), Color::White());
    // A count beyond the three pieces colours the whole key and must not run past the end of the
    // list.
    key->SetPieces(5);
    EXPECT_EQ(Get<Image>(f, "Canvas/Blue Key/P2")->GetColor(), (Color{0, 0, 1, 1}));
    EXPECT_EQ(KeyUI::ColorOf(KeyColor::Orange), (Color{0.8784314f, 0.50980395f, 0.078431375f, 1}));
    // A value outside the enumeration yields a faint black as fallback instead of failing.
    EXPECT_EQ(KeyUI::ColorOf(static_cast<KeyColor>(42)), (Color{0, 0, 0, 0.12f}));
}

TEST(StaminaBar, TheHerosBarShowsWhileStaminaIsSpentAndHidesWhenFull) {
    SceneFixture f;
    Hud hud(f);
    auto* bar = Get<StaminaBar>(f, "Vovo/Stamina");
    hud.hero->Stamina = 1;
    f.Step();
    EXPECT_FALSE(bar->IsShowing);
    // Anything below the full value of 1 brings up the bar. The test asks for a shown value under
    // 1, not for 0.5 itself.
    hud.hero->Stamina = 0.5f;
    f.Step();
    EXPECT_TRUE(bar->IsShowing);
    EXPECT_LT(bar->Value(), 1);
    // 1.44 is the width of the Front image in the scene text, so the bar scales its full width by
    // the shown value.
    EXPECT_FLOAT_EQ(Get<RectTransform>(f, "Vovo/Stamina/Front")->SizeDelta().x, 1.44f * bar->Value());
}

TEST(Compass, TheDialTurnsInItsPlaneWithTheCamerasHeading) {
    SceneFixture f;
    Hud hud(f);
    // The camera is pitched as well as turned. Of the two angles the turn of 135 alone reaches the
    // dial, as rotation about z, so looking up or down does not tilt the compass.
    Camera::Main()->GetTransform().SetEulerAngles({20, 135, 0});
    f.Step();
    Vec3 dial = f.Find("Canvas/Compass")->GetTransform().EulerAngles();
    EXPECT_NEAR(dial.z, 135, 0.01f);
    EXPECT_NEAR(dial.x, 0, 0.01f);
    EXPECT_NEAR(dial.y, 0, 0.01f);
}

}  // namespace
}  // namespace vovo::test
