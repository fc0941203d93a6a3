// The slingshot on the way through the school: taken from the teacher's desk in zone 3, carried by
// the records into zone 4, where a marble shot at a lab beaker sets off the chain that shatters a
// crystal and frees its kid.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "characters/targeting/TargetableObject.h"
#include "core/save/InventoryState.h"
#include "core/save/SceneState.h"
#include "interface/controls/ButtonPad.h"
#include "interface/controls/CustomButton.h"
#include "interface/controls/GamePanel.h"
#include "interface/controls/UIManager.h"
#include "interface/screens/KidsSavedPage.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"
#include "tests/world/LevelScene.h"
#include "tests/world/LevelScenes.h"
#include "world/cages/Crystal.h"
#include "world/props/Beaker.h"

using namespace platform;
using namespace vovo::test;

namespace {

ButtonPad& Pad() {
    return *UIManager::Current()->GamePanel->ButtonPad;
}

Vec2 ButtonCentre(CustomButton& button) {
    RectTransform& rect = *button.ButtonRect;
    Vec3 p = rect.PivotWorldPosition();
    Canvas* canvas = rect.GetObject().GetComponentInParent<Canvas>();
    if (canvas && !canvas->ScreenSpace()) p = Camera::Main()->WorldToScreenPoint(p);
    return {p.x, p.y};
}

// The hero stands on the floor to the camera's right of the thing, so that a tap on it does not
// meet him first, and the camera has caught up.
void StandBeside(SceneFixture& f, const Vec3& thing, float away = 2.5f) {
    Vec3 right = Camera::Main()->GetTransform().Right();
    right.y = 0;
    PutHeroAt(f, Vec3(thing.x, -20, thing.z) + glm::normalize(right) * away);
    f.StepSeconds(1.5f);
}

void TapAndRest(SceneFixture& f, const Vec3& world) {
    TapAt(f, world);
    f.StepSeconds(0.4f);
}

TEST(SlingshotScene,
     TheSlingshotTakenInZoneThreeIsCarriedIntoZoneFourWhereAShotBeakersChainFreesACrystalKid) {
    SceneFixture f;
    LoadLevel(f, "HighSchool_Zone3");
    f.StepSeconds(1);
    EXPECT_FALSE(Pad().CanUseSlingshot());
    Object* item = f.Find("Items/Slingshot Item");
    ASSERT_NE(item, nullptr);
    Vec3 at = item->GetTransform().Position();
    StandBeside(f, at);
    TapAndRest(f, at);
    EXPECT_FALSE(item->ActiveInHierarchy());
    EXPECT_TRUE(Pad().CanUseSlingshot()) << "the pick-up unlocks the slingshot button";

    // Out over the stairs' trigger beyond the red gate: zone 4 loads and saves the arrival.
    PutHeroAt(f, {200, -20, 81.8f});
    for (int i = 0; i < 600 && f.World().ActiveSceneName() != "HighSchool_Zone4"; ++i)
        f.Step();
    ASSERT_EQ(f.World().ActiveSceneName(), "HighSchool_Zone4");
    f.StepSeconds(1);
    std::optional<InventoryState> record = InventoryState::LoadInventoryState();
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->UnlockedSlingshot);
    std::optional<SceneState> zone3 = SceneState::LoadSceneState("HighSchool_Zone3");
    ASSERT_TRUE(zone3);
    EXPECT_EQ(std::count(zone3->EnabledConsumableItems.begin(), zone3->EnabledConsumableItems.end(),
                         "Slingshot Item"),
              0)
        << "the carried slingshot still lies in zone 3";
    EXPECT_TRUE(Pad().CanUseSlingshot()) << "the record unlocks the button in the next level";

    // In room 17, beside the bench: a tap targets the beaker nearest the crystal, the carousel turns
    // to the slingshot, and a held and let-go press shoots a marble at it.
    auto* beaker = Get<Beaker>(f, "Lab/Beaker 17.3");
    auto* crystal = Get<Crystal>(f, "Lab/Crystal 17");
    ASSERT_TRUE(beaker && crystal);
    ASSERT_TRUE(crystal->Prisoner);
    Vec3 beakerAt = beaker->GetTransform().Position();
    StandBeside(f, beakerAt - Vec3(0, 0, 2.5f), 1.5f);
    TapAndRest(f, beakerAt);
    auto* hero = Get<BaseCharacter>(f, "Vovo");
    ASSERT_TRUE(hero->CombatTarget);
    EXPECT_EQ(&hero->CombatTarget->GetObject(), &beaker->GetObject());
    for (int i = 0; i < 8 && Pad().ActiveButton.Get() != Pad().SlingshotButton.Get(); ++i)
        Pad().ChangeWeapon();
    ASSERT_EQ(Pad().ActiveButton.Get(), Pad().SlingshotButton.Get());
    f.StepSeconds(0.6f);  // the carousel settles
    int saved = KidsSavedPage::Zone4KidsSaved;
    f.Input().TouchDown(1, ButtonCentre(*Pad().SlingshotButton));
    f.StepSeconds(0.5f);
    EXPECT_TRUE(hero->IsPullingBackSlingshot) << "the hero carries marbles to draw";
    f.Input().TouchUp(1);
    f.StepSeconds(1.5f);
    EXPECT_TRUE(beaker->Broken);
    EXPECT_TRUE(crystal->Broken) << "the chain reaches the crystal beside the bench";
    f.StepSeconds(3);
    EXPECT_EQ(KidsSavedPage::Zone4KidsSaved, saved + 5) << "the five crystals about the bench";
    EXPECT_FALSE(Get<Crystal>(f, "Lab/Crystal 18")->Broken) << "the other room's crystal stands";
    ExpectNoErrors(f);
}

// Once he has the slingshot he can draw it in every level he walks into: each level's hero carries
// the infinite marbles.
TEST(SlingshotScene, ACarriedSlingshotDrawsItsMarblesInEveryLevel) {
    for (const char* level : vovo::test::kLevelScenes) {
        SCOPED_TRACE(level);
        SceneFixture f;
        InventoryState carried;
        carried.UnlockedSlingshot = true;
        carried.NumberOfHearts = 3;
        InventoryState::SaveInventoryState(carried);
        LoadLevel(f, level);
        f.StepSeconds(1);
        ASSERT_TRUE(Pad().CanUseSlingshot());
        for (int i = 0; i < 8 && Pad().ActiveButton.Get() != Pad().SlingshotButton.Get(); ++i)
            Pad().ChangeWeapon();
        ASSERT_EQ(Pad().ActiveButton.Get(), Pad().SlingshotButton.Get());
        // Openings hold the hero a while; the draw is tried once he may move.
        auto* hero = Get<BaseCharacter>(f, "Vovo");
        for (int i = 0; i < 60 && !(hero->CanMove && UIManager::Current()->GamePanel->IsShowing()); ++i)
            f.StepSeconds(0.5f);
        f.StepSeconds(0.6f);
        f.Input().TouchDown(1, ButtonCentre(*Pad().SlingshotButton));
        f.StepSeconds(0.5f);
        EXPECT_TRUE(hero->IsPullingBackSlingshot) << "the hero carries marbles to draw";
        f.Input().TouchUp(1);
        f.StepSeconds(1);
        ExpectNoErrors(f);
    }
}

}  // namespace
