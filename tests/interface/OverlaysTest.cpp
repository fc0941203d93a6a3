/*
 * Runs two full-screen overlays, the tutorial and the credits, through showing, fading and going
 * away by themselves. Showing activates the overlay's object and starts a fade and a timer; hiding
 * fades it back and deactivates the object. The credits end differently, by handing the next
 * scene's name to the black-out screen. The waits are chosen to fall just before and just after
 * each deadline, so a changed duration breaks them.
 */
#include <gtest/gtest.h>

#include "core/flow/BlackOutScreen.h"
#include "interface/overlays/CreditsPanel.h"
#include "interface/overlays/TutorialScreen.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"

using namespace platform;

namespace vovo::test {
namespace {

// Both overlays, inactive at load as a level holds them, with a picture and a text each.
std::string Overlays(bool activeAtLoad) {
    // Spelled as a JSON literal, because it is pasted unquoted into the scene text.
    std::string active = activeAtLoad ? "true" : "false";
    return R"([
      {"name": "Black Out", "components": [{"type": "BlackOutScreen"}]},
      {"name": "Tutorial", "active": )" +
           active +
           R"(, "components": [{"type": "Image", "Color": [0.1, 0.1, 0.1, 1]}, {"type": "TutorialScreen"}],
       "children": [{"name": "Stick", "components": [{"type": "Image", "Color": [1, 0, 0, 1]}]},
                    {"name": "Words", "components": [{"type": "Text", "Text": "Move", "Color": [0, 0, 1, 1]}]}]},
      {"name": "Credits", "active": )" +
           active + R"(, "components": [{"type": "Image", "Color": [0, 0, 0, 1]}, {"type": "CreditsPanel"}],
       "children": [{"name": "Names", "components": [{"type": "Text", "Text": "Thanks", "Color": [1, 1, 1, 1]}]}]}
    ])";
}

// Compares names only, so an overlay that is still inactive is found too. The pointer stays owned
// by the world, and a missing name gives null.
Object* Root(SceneFixture& f, const std::string& name) {
    for (const auto& root : f.World().Roots())
        if (root->Name() == name) return root.get();
    return nullptr;
}

TEST(TutorialScreen, ShownItFadesInOverHalfASecondWithItsBackgroundCappedAndHidesItself45sLater) {
    // An overlay left active by the level must put itself away by the first step, so both starting
    // states lead to the same checks.
    for (bool activeAtLoad : {true, false}) {
        SCOPED_TRACE(activeAtLoad ? "active at load" : "inactive at load");
        SceneFixture f;
        ASSERT_TRUE(f.LoadText(Overlays(activeAtLoad)));
        f.Step();
        Object* overlay = Root(f, "Tutorial");
        EXPECT_FALSE(overlay->ActiveSelf());
        auto* tutorial = overlay->GetComponent<TutorialScreen>();
        tutorial->Show();
        EXPECT_TRUE(overlay->ActiveSelf());
        // Half of the half-second fade gives an alpha of 0.5. At two units of alpha a second, the
        // tolerance of 0.05 allows for 0.025 s of frame rounding.
        f.StepSeconds(0.25f);
        EXPECT_NEAR(tutorial->CurrentAlpha(), 0.5f, 0.05f);
        f.StepSeconds(0.3f);
        EXPECT_TRUE(overlay->ActiveSelf());
        // The cap holds for the overlay's own image only: it was loaded with alpha 1 and stops at
        // 0.65, while the children return to their full loaded colours.
        EXPECT_FLOAT_EQ(overlay->GetComponent<Image>()->GetColor().a, 0.65f);
        EXPECT_EQ(f.Find("Tutorial/Stick")->GetComponent<Image>()->GetColor(), (Color{1, 0, 0, 1}));
        EXPECT_EQ(f.Find("Tutorial/Words")->GetComponent<Text>()->GetColor(), (Color{0, 0, 1, 1}));

        // 0.25 + 0.3 + 44.3 = 44.85 s since it was shown, just short of the timer; the next 0.8 s
        // reach 45.65 s, past both the timer and the fade-out.
        f.StepSeconds(44.3f);
        EXPECT_TRUE(overlay->ActiveSelf());
        f.StepSeconds(0.8f);  // hidden at 45 s, transparent and put away half a second later
        EXPECT_FALSE(overlay->ActiveSelf());
        EXPECT_EQ(tutorial->CurrentAlpha(), 0);
    }
}

TEST(TutorialScreen, ADismissalFadesItOutAndCancelsTheTimerAndALaterShowRestartsIt) {
    SceneFixture f;
    ASSERT_TRUE(f.LoadText(Overlays(false)));
    f.Step();
    auto* tutorial = Root(f, "Tutorial")->GetComponent<TutorialScreen>();
    tutorial->Show();
    f.StepSeconds(1);
    tutorial->Hide();
    // A timer left running from this showing would cut a later one short.
    EXPECT_FALSE(tutorial->IsScheduled(&TutorialScreen::Hide));
    f.StepSeconds(0.55f);
    EXPECT_FALSE(tutorial->GetObject().ActiveSelf());

    tutorial->Show();
    f.StepSeconds(30);
    // The first timer would have run out 15 s into the next wait. Still being up 30 s later proves
    // that the second call replaced it.
    tutorial->Show();  // another 45 s from here
    f.StepSeconds(30);
    EXPECT_TRUE(tutorial->GetObject().ActiveSelf());
    EXPECT_EQ(tutorial->TargetAlpha(), 1);
}

TEST(TutorialScreen, DismissedInTheFrameItIsShownItIsPutAwayAtOnce) {
    SceneFixture f;
    ASSERT_TRUE(f.LoadText(Overlays(false)));
    f.Step();
    auto* tutorial = Root(f, "Tutorial")->GetComponent<TutorialScreen>();
    tutorial->Show();
    // No frame has passed since it was shown, so the alpha is still 0 and there is nothing to fade
    // out.
    tutorial->Hide();
    EXPECT_FALSE(tutorial->GetObject().ActiveSelf());
    f.StepSeconds(1);
    EXPECT_FALSE(tutorial->GetObject().ActiveSelf());
    EXPECT_EQ(tutorial->CurrentAlpha(), 0);
}

TEST(CreditsPanel, ShownItFadesInOverASecondAndLeavesForTheTitle10sLaterEvenAtTenFramesASecond) {
    for (bool activeAtLoad : {true, false}) {
        SCOPED_TRACE(activeAtLoad ? "active at load" : "inactive at load");
        SceneFixture f(0.1f);
        ASSERT_TRUE(f.LoadText(Overlays(activeAtLoad)));
        f.Step();
        Object* panel = Root(f, "Credits");
        EXPECT_FALSE(panel->ActiveSelf());
        auto* credits = panel->GetComponent<CreditsPanel>();
        credits->Show();
        // Two frames of 0.1 s are 0.2 s into a one-second fade, so the alpha must lie strictly
        // between its ends.
        f.Step(2);
        EXPECT_TRUE(panel->ActiveSelf());
        EXPECT_GT(panel->GetComponent<Image>()->GetColor().a, 0);
        EXPECT_LT(panel->GetComponent<Image>()->GetColor().a, 1);
        f.Step(9);
        EXPECT_FLOAT_EQ(f.Find("Credits/Names")->GetComponent<Text>()->GetColor().a, 1);
        EXPECT_EQ(f.Find("Credits/Names")->GetComponent<Text>()->GetColor().r, 1);

        auto* blackOut = Get<BlackOutScreen>(f, "Black Out");
        // Eleven frames made 1.1 s, so this wait ends at 9.9 s and the next one at 10.1 s, on
        // either side of the ten-second mark.
        f.StepSeconds(8.8f);
        EXPECT_EQ(blackOut->targetAlpha, 0);  // cleared since the scene opened
        EXPECT_EQ(blackOut->nextScene, "");
        f.StepSeconds(0.2f);
        EXPECT_EQ(blackOut->targetAlpha, 1);
        EXPECT_EQ(blackOut->nextScene, "StartScreen");
    }
}

}  // namespace
}  // namespace vovo::test
