// Every level scene's HUD as the player uses it: the hearts show and follow the hero's health, the
// backpack button opens the backpack and its close button shuts it, and the first tap on a vent
// brings down the vent prompt, whose OK opens the map's vent screen and whose close button sends it
// away. Nothing on the way logs a warning or an error.
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "core/flow/GameManager.h"
#include "interface/controls/GamePanel.h"
#include "interface/controls/UIManager.h"
#include "interface/hud/HealthBar.h"
#include "interface/hud/OkPrompt.h"
#include "interface/hud/StatusPanel.h"
#include "interface/map/LevelMap.h"
#include "interface/screens/InventoryManager.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/SceneFixture.h"
#include "tests/world/LevelScene.h"
#include "world/conversations/ConversationManager.h"

using namespace platform;
using vovo::test::OnScreen;
using vovo::test::Press;
using vovo::test::SceneFixture;
using vovo::test::ScreenCentre;

namespace {

// A null Vent makes the test leave out the vent steps for that level.
struct LevelCase {
    const char* Scene;
    const char* Vent;  // the vent in the zone's own rooms; none in the house
};

const LevelCase kLevels[] = {
    {"PetesHouse", nullptr},
    {"HighSchool_Zone1", "Vents/vent: Zone1 Hall"},
    {"HighSchool_Zone2", "Vents/vent: Auditorium"},
    {"HighSchool_Zone3", "Vents/vent: Zone3 Hall"},
    {"HighSchool_Zone4", "Vents/vent: Library"},
    {"HighSchool_Zone5", "Vents/vent: Zone5 Hall"},
    {"HighSchool_Zone6", "Vents/vent: Auto Shop"},
    {"HighSchool_Basement", "Vents/vent: Basement"},
};

// Goes through all the lines logged so far, so it belongs at the end of a test. Each offending
// line fails on its own and shows its text.
void ExpectNoProblems(SceneFixture& f) {
    for (const auto& l : f.Log().Lines())
        EXPECT_TRUE(l.Level != LogLevel::Warning && l.Level != LogLevel::Error) << l.Text;
}

// Talks skipped and the tutorial card put away until the level's opening is over: the hero has the
// controls and the HUD has stayed in its place for two seconds.
bool WaitForTheHud(SceneFixture& f, float limit) {
    GamePanel* panel = UIManager::Current()->GamePanel.Get();
    float steady = 0;
    // The limit is simulated time, not real time: with frames of 1/60 s, a limit of 120 allows
    // about 7,200 steps.
    for (float t = 0; t < limit; t += f.Dt()) {
        // Looked for in every frame, since a talk or the card may turn up at any point of the
        // opening.
        for (const char* button : {"Canvas/Dialog Box/Skip", "Canvas/Tutorial/Got It"})
            if (Object* o = f.Find(button); o && o->ActiveInHierarchy()) o->GetComponent<Button>()->Click();
        // The hero is fetched anew each frame and may be null, in which case the HUD does not
        // count as ready.
        BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
        Object* card = f.Find("Canvas/Tutorial");
        bool ready = panel->IsShowing() && hero && hero->CanMove &&
                     !ConversationManager::ConversationRunning && !(card && card->ActiveInHierarchy());
        // One unready frame starts the count again: after 1.5 s of calm, a talk beginning sets
        // steady to 0 and a full two seconds are needed once more. This keeps a short gap between
        // two parts of the opening from passing as its end.
        steady = ready ? steady + f.Dt() : 0;
        if (steady >= 2) return true;
        f.Step();
    }
    return false;
}

// The hero on the floor beside the thing, to the camera's right of it, the camera caught up.
void StandBeside(SceneFixture& f, const Vec3& thing) {
    // Flattened and then normalized, so that he ends up exactly 2.5 m away at the thing's own
    // height even if the camera is tilted. Standing to the side keeps him out of the line between
    // camera and thing, where he could catch the tap.
    Vec3 right = Camera::Main()->GetTransform().Right();
    right.y = 0;
    vovo::test::PutHeroAt(f, Vec3(thing.x, thing.y, thing.z) + glm::normalize(right) * 2.5f);
    f.StepSeconds(1.5f);
}

void ExpectHeartsFollowTheHealth(SceneFixture& f) {
    StatusPanel* status = UIManager::Current()->GamePanel->StatusPanel.Get();
    // A failed ASSERT in a helper like this one leaves only the helper; the calling test goes on
    // with its next part.
    ASSERT_TRUE(status && status->HealthBar);
    HealthBar& bar = *status->HealthBar;
    ASSERT_GE(bar.Hearts.size(), 6u);
    // The bar holds at least six hearts, of which only the first NumHearts are enabled. The place
    // on the screen is checked for the disabled ones as well.
    for (size_t i = 0; i < bar.Hearts.size(); ++i) {
        EXPECT_EQ(bar.Hearts[i]->Enabled(), static_cast<int>(i) < HealthBar::NumHearts) << "heart " << i;
        EXPECT_TRUE(OnScreen(f, bar.Hearts[i]->GetObject())) << "heart " << i;
    }
    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    // A heart stands for 30 points, so 45 fills one and a half: the first is fully active, the
    // second has a colour halfway between the two, and the third is inactive. At 90 the first
    // three are full.
    hero->Health = 45;
    f.StepSeconds(0.5f);
    EXPECT_EQ(bar.Hearts[0]->GetColor(), bar.ActiveColor);
    Color half = bar.Hearts[1]->GetColor();
    EXPECT_NEAR(half.r, (bar.ActiveColor.r + bar.InactiveColor.r) / 2, 0.01f);
    EXPECT_EQ(bar.Hearts[2]->GetColor(), bar.InactiveColor);
    hero->Health = 90;
    f.StepSeconds(0.5f);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(bar.Hearts[i]->GetColor(), bar.ActiveColor) << "heart " << i;
}

void ExpectTheBackpackOpensAndCloses(SceneFixture& f) {
    // Put on by hand, so that the button can be tried in every level however the hero starts
    // there.
    GameManager::CurrentPlayerCharacter->WearingBackpack = true;
    InventoryManager* backpack = InventoryManager::Current();
    ASSERT_NE(backpack, nullptr);
    // The presses below go by path while the checks go through Current(), so both have to mean the
    // same object.
    EXPECT_EQ(&backpack->GetObject(), f.Find("Main Camera/Backpack Screen")) << "one backpack screen";
    Press(f, "Canvas/GamePanel/Backpack Button");
    EXPECT_TRUE(backpack->IsShowing());
    // Showing is not enough: the screen must also have arrived at its resting place by the time
    // Press returns.
    EXPECT_NEAR(glm::distance(backpack->GetTransform().LocalPosition(), backpack->Approach().enabledPosition),
                0, 0.01f);
    Press(f, "Main Camera/Backpack Screen/Close Button");
    EXPECT_FALSE(backpack->IsShowing());
    f.StepSeconds(1);
    EXPECT_TRUE(UIManager::Current()->GamePanel->IsShowing()) << "the HUD is back";
}

void ExpectTheVentPromptLeadsToTheMap(SceneFixture& f, const std::string& ventPath) {
    Object* vent = f.Find(ventPath);
    ASSERT_NE(vent, nullptr) << ventPath;
    OkPrompt* prompt = UIManager::Current()->OkPrompt.Get();
    ASSERT_NE(prompt, nullptr);
    Object& panel = prompt->GetObject();
    Vec3 at = vent->GetTransform().Position();
    // Moving the hero moves the camera, and the prompt hangs under the camera. Checking after the
    // move shows that it stays hidden from the new view too.
    StandBeside(f, at);
    EXPECT_FALSE(OnScreen(f, panel)) << "the prompt waits out of sight";
    vovo::test::TapAt(f, at + Vec3(0, 0.5f, 0));
    f.StepSeconds(1);
    ASSERT_TRUE(prompt->IsShowing()) << "the first tap finds the vent";
    EXPECT_NEAR(glm::distance(panel.GetTransform().LocalPosition(), prompt->Approach().enabledPosition), 0,
                0.01f);
    EXPECT_EQ(prompt->ventMeshFilter->Mesh(), vent->GetComponentInChildren<MeshRenderer>()->Mesh())
        << "it shows the grate";

    // The map is hidden by shrinking, not by being switched off, so its scale tells its state:
    // close to zero when put away, and longer than 1 when shown, as a scale of (1, 1, 1) has
    // length 1.73.
    Transform& map = f.Find("Canvas/Level Map")->GetTransform();
    Press(f, "Main Camera/Ok Prompt/OK");
    EXPECT_FALSE(prompt->IsShowing());
    EXPECT_GT(glm::length(map.LocalScale()), 1) << "the map shows";
    EXPECT_TRUE(f.Find("Canvas/Level Map/Enter Vent")) << "with its vent screen";
    // IsShowing turns false with the press, but the panel needs time to leave the view, so its
    // place is checked a second later.
    f.StepSeconds(1);
    EXPECT_FALSE(OnScreen(f, panel)) << "the prompt is gone";
    Press(f, "Canvas/Level Map/Close");
    EXPECT_LT(glm::length(map.LocalScale()), 0.01f) << "the map is put away";
}

TEST(LevelHud, InEveryLevelTheHeartsFollowTheHeroTheBackpackOpensAndAVentsPromptLeadsToTheMap) {
    for (const LevelCase& c : kLevels) {
        SCOPED_TRACE(c.Scene);
        SceneFixture f;
        vovo::test::LoadLevel(f, c.Scene);
        // This ASSERT stands in the test body, so a level whose HUD never settles ends the whole
        // test, and the levels after it are not tried.
        ASSERT_TRUE(WaitForTheHud(f, 120)) << "the HUD never shows";
        ExpectHeartsFollowTheHealth(f);
        ExpectTheBackpackOpensAndCloses(f);
        if (c.Vent) ExpectTheVentPromptLeadsToTheMap(f, c.Vent);
        ExpectNoProblems(f);
    }
}

TEST(LevelHud, TheVentPromptsCloseButtonSendsItAwayWithoutTheMap) {
    SceneFixture f;
    vovo::test::LoadLevel(f, "HighSchool_Zone3");
    ASSERT_TRUE(WaitForTheHud(f, 30));
    Vec3 at = f.Find("Vents/vent: Zone3 Hall")->GetTransform().Position();
    StandBeside(f, at);
    vovo::test::TapAt(f, at + Vec3(0, 0.5f, 0));
    f.StepSeconds(1);
    OkPrompt* prompt = UIManager::Current()->OkPrompt.Get();
    ASSERT_TRUE(prompt->IsShowing());
    Press(f, "Main Camera/Ok Prompt/Close");
    EXPECT_FALSE(prompt->IsShowing());
    EXPECT_FALSE(OnScreen(f, prompt->GetObject()));
    // The map's scale is still near zero, so closing the prompt did not open it the way OK does.
    EXPECT_LT(glm::length(f.Find("Canvas/Level Map")->GetTransform().LocalScale()), 0.01f);
    ExpectNoProblems(f);
}

}  // namespace
