#include <gtest/gtest.h>

#include <functional>

#include "characters/base/AnimParams.h"
#include "characters/base/BaseCharacter.h"
#include "characters/hero/GameCam.h"
#include "characters/targeting/TargetableObject.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "core/input/MiniGestureRecognizer.h"
#include "core/save/GameSettings.h"
#include "core/save/InventoryState.h"
#include "interface/controls/UIManager.h"
#include "interface/hud/OkPrompt.h"
#include "interface/inventory/Inventory.h"
#include "interface/items/ConsumableItem.h"
#include "interface/items/ConsumableItemContainer.h"
#include "interface/map/LevelMap.h"
#include "interface/screens/InventoryManager.h"
#include "interface/screens/ItemsScreen.h"
#include "interface/screens/ItemsScreenSlot.h"
#include "interface/screens/Notebook.h"
#include "interface/store/VendingMachine.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/interface/UIGameFixture.h"
#include "world/doors/Door.h"
#include "world/doors/DoorBarricade.h"
#include "world/doors/Drawer.h"
#include "world/levels/HighSchoolZone2Level.h"
#include "world/lights/LightSwitch.h"
#include "world/lights/StageLight.h"

using namespace platform;
using vovo::test::Get;
using vovo::test::UIGame;

namespace {

// A camera straight above the scene; every tappable thing stands on one floor.
class Taps : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(f.LoadFixture("game-taps"));
        f.Step(2);
        hero = Get<BaseCharacter>(f, "Vovo");
    }
    Vec2 ScreenPoint(const Vec3& world) {
        Vec3 p = Camera::Main()->WorldToScreenPoint(world);
        EXPECT_GT(p.z, 0);
        return {p.x, p.y};
    }
    Vec2 ScreenPoint(const std::string& name) { return ScreenPoint(f.Find(name)->GetTransform().Position()); }
    // One finger down for one frame, then up.
    void TapOnce(Vec2 at) {
        f.Input().TouchDown(0, at);
        f.Step(1);
        f.Input().TouchUp(0);
        f.Step(1);
    }
    // A tap, then long enough for the tap lock to lift.
    void Tap(const std::string& name) {
        TapOnce(ScreenPoint(name));
        f.StepSeconds(0.3f);
    }
    TargetableObject* TargetOf(const std::string& name) {
        return f.Find(name)->GetComponent<TargetableObject>();
    }
    TargetableObject* HeroTarget() { return hero->CombatTarget.Get(); }
    bool Open(const std::string& door) { return Get<Door>(f, door)->IsOpen(); }
    size_t ItemsTaken() { return Get<Inventory>(f, "Vovo")->GetInventoryItems().size(); }

    vovo::test::SceneFixture f;
    vovo::test::EventLog events;
    BaseCharacter* hero = nullptr;
};

TEST_F(Taps, TheFirstKindInPriorityWinsWhenSeveralThingsLieUnderOneTap) {
    Inventory::MoneyBalance = 5;
    struct Case {
        const char* Tap;
        std::function<void()> Check;
    } cases[] = {
        {"Guard",  // an enemy before a closed door before a vase
         [&] {
             EXPECT_EQ(HeroTarget(), TargetOf("Guard"));
             EXPECT_FALSE(Open("door: Guard Room"));
         }},
        {"door: Pantry",  // a closed door before a vase before an item
         [&] {
             EXPECT_TRUE(Open("door: Pantry"));
             EXPECT_EQ(HeroTarget(), TargetOf("Guard"));
             EXPECT_EQ(ItemsTaken(), 0u);
         }},
        {"Closet Vase",  // a vase before an item
         [&] {
             EXPECT_EQ(HeroTarget(), TargetOf("Closet Vase"));
             EXPECT_EQ(ItemsTaken(), 0u);
         }},
        {"prop: light table",  // the podium lets the next hit of the same tap be handled too
         [&] {
             EXPECT_TRUE(HighSchoolZone2Level::AllowLightDrop);  // the light-drop view is on
             EXPECT_TRUE(GameManager::Current()->ForceAllowInput);
             EXPECT_EQ(f.Log().Count("Setting Light Drop Camera"), 2u);
             EXPECT_EQ(f.Log().Count("Soda Machine has no sodas to sell"),
                       1u);  // reached, with nothing to sell
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Tap);
        Tap(c.Tap);
        c.Check();
    }
}

TEST_F(Taps, EachKindOfThingAnswersItsOwnTap) {
    Inventory::MoneyBalance = 5;
    HighSchoolZone2Level::AllowLightDrop = true;  // as in the light-drop view
    auto* sword = Get<ConsumableItem>(f, "Sword Item");
    struct Case {
        const char* Tap;
        std::function<void()> Check;
    } cases[] = {
        {"Gate",  // without three key pieces of its colour it stands
         [&] {
             EXPECT_FALSE(Get<DoorBarricade>(f, "Gate")->IsBroken());
             Inventory::KeyCounts[KeyColor::Red] = 3;
         }},
        {"Gate", [&] { EXPECT_TRUE(Get<DoorBarricade>(f, "Gate")->IsBroken()); }},
        // A temporary gate would break without keys; taps leave it to the level script.
        {"Temporary Gate", [&] { EXPECT_FALSE(Get<DoorBarricade>(f, "Temporary Gate")->IsBroken()); }},
        {"door: Office", [&] { EXPECT_TRUE(Open("door: Office")); }},
        {"door: Office", [&] { EXPECT_FALSE(Open("door: Office")); }},
        {"door: Cellar", [&] { EXPECT_FALSE(Open("door: Cellar")); }},  // more than 1 below the hero
        {"Drawer",  // it shut by itself after the level started
         [&] {
             auto* drawer = Get<Drawer>(f, "Drawer");
             EXPECT_TRUE(drawer->IsOpen);
             EXPECT_EQ(drawer->targetPosition, drawer->openPosition);
         }},
        {"Vase", [&] { EXPECT_EQ(HeroTarget(), TargetOf("Vase")); }},
        {"Beaker", [&] { EXPECT_EQ(HeroTarget(), TargetOf("Beaker")); }},
        {"Beaker", [&] { EXPECT_EQ(HeroTarget(), nullptr); }},
        {"Crate",
         [&] {
             EXPECT_EQ(ItemsTaken(), 1u);
             EXPECT_FALSE(Get<ConsumableItemContainer>(f, "Crate")->Item);
             EXPECT_NE(
                 Get<InventoryManager>(f, "UI/Backpack Screen")->ItemsScreen->QuickSlot->ConsumableItem(),
                 nullptr);
         }},
        {"Apple", [&] { EXPECT_EQ(ItemsTaken(), 1u); }},  // no backpack yet: the tap is used up
        {"Sword Item",  // the sword is picked up without the backpack: it leaves the scene
         [&] {
             EXPECT_FALSE(sword->AllowRotate);
             EXPECT_FALSE(f.Find("Sword Item"));
             hero->WearingBackpack = true;
         }},
        {"Hidden Apple", [&] { EXPECT_EQ(ItemsTaken(), 1u); }},  // the shelf's wall is hit first
        {"Apple", [&] { EXPECT_EQ(ItemsTaken(), 2u); }},
        {"Light Switch", [&] { EXPECT_FALSE(Get<LightSwitch>(f, "Light Switch")->LightsOn()); }},
        // A walk-in trigger between the camera and a switch does not swallow the tap.
        {"Switch Behind Trigger",
         [&] { EXPECT_FALSE(Get<LightSwitch>(f, "Switch Behind Trigger")->LightsOn()); }},
        {"Stage Light", [&] { EXPECT_TRUE(Get<StageLight>(f, "Stage Light")->released); }},
        {"Far Soda Machine", [&] { EXPECT_EQ(f.Log().Count("Far Soda Machine has no sodas to sell"), 0u); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Tap);
        Tap(c.Tap);
        c.Check();
    }
}

TEST_F(Taps, AVentIsDiscoveredByItsFirstTapAndLeadsToTheMapAfterwards) {
    auto* prompt = Get<OkPrompt>(f, "UI/Ok Prompt");
    Tap("Vent");
    EXPECT_TRUE(prompt->isShowing);
    auto record = InventoryState::LoadInventoryState();
    ASSERT_TRUE(record);
    // Known by the marker template's name and the rounded distance from the origin (17).
    EXPECT_EQ(record->EnabledVents, std::vector<std::string>{"Vent Marker(Clone)17"});
    prompt->HideAll(false);
    Tap("Vent");
    EXPECT_FALSE(prompt->isShowing);
    EXPECT_EQ(Get<LevelMap>(f, "UI/Level Map")->GetEnabledVentNames().size(), 1u);
    EXPECT_FALSE(Open("Vent"));
}

TEST_F(Taps, ATapOnALivingEnemyPicksHimAndASecondTapClearsHim) {
    auto* animator = f.Find("Vovo")->GetComponent<Animator>();
    Tap("Alien");
    EXPECT_EQ(HeroTarget(), TargetOf("Alien"));
    EXPECT_EQ(events.Count(GameEvents::PlayerTargetAcquired), 1u);
    EXPECT_FLOAT_EQ(animator->GetFloat(AnimParams::CombatStance), 1);
    EXPECT_TRUE(f.Find("CombatSelectMarker"));
    Tap("Second Alien");
    EXPECT_EQ(HeroTarget(), TargetOf("Second Alien"));
    EXPECT_EQ(events.Count(GameEvents::PlayerTargetSwitch), 1u);
    Tap("Second Alien");
    EXPECT_EQ(HeroTarget(), nullptr);
    // Friends and the dead are no targets; the tap is still used up.
    Tap("Alien");
    Tap("Kid");
    Tap("Dead Alien");
    EXPECT_EQ(HeroTarget(), TargetOf("Alien"));
    // An enemy that cannot be targeted lets the tap reach what lies under him: here only the floor.
    TargetOf("Second Alien")->IsTargetable = false;
    Tap("Second Alien");
    EXPECT_EQ(HeroTarget(), TargetOf("Alien"));
}

TEST_F(Taps, TwoTapsOnTheHeroUnderHalfASecondApartAskTheBackpackScreenToShow) {
    auto* screen = Get<InventoryManager>(f, "UI/Backpack Screen");
    hero->WearingBackpack = true;
    struct Case {
        float Gap;
        bool Opens;
    } cases[] = {{0.4f, true}, {0.6f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Gap);
        screen->HideAll();
        f.StepSeconds(1);
        TapOnce(ScreenPoint("Vovo"));
        f.StepSeconds(c.Gap - 2 * f.Dt());
        TapOnce(ScreenPoint("Vovo"));
        EXPECT_EQ(screen->IsShowing(), c.Opens);
    }
}

TEST_F(Taps, NoTapReachesTheSceneUnderAScreenOrTheTapLockAndOneTapLocksTheRestOfTheFrame) {
    auto* ui = Get<UIManager>(f, "UI");
    ui->Notebook->Show();
    Tap("door: Office");
    ui->Notebook->Hide();
    hero->WearingBackpack = true;
    Get<InventoryManager>(f, "UI/Backpack Screen")->Show();
    Tap("door: Office");
    Get<InventoryManager>(f, "UI/Backpack Screen")->HideAll();
    ui->DebugPanel->GetObject().SetActive(true);
    Tap("door: Office");
    ui->DebugPanel->GetObject().SetActive(false);
    EXPECT_FALSE(Open("door: Office"));

    // A tap on the bare floor locks taps for a quarter of a second.
    TapOnce(ScreenPoint(Vec3(-20, 0, 0)));
    TapOnce(ScreenPoint("door: Office"));
    EXPECT_FALSE(Open("door: Office"));
    f.StepSeconds(0.3f);

    // Two fingers in one frame: only the first whose cast hits anything counts.
    f.Input().TouchDown(0, ScreenPoint("door: Office"));
    f.Input().TouchDown(1, ScreenPoint("door: Pantry"));
    f.Step(1);
    f.Input().TouchUp(0);
    f.Input().TouchUp(1);
    f.Step(1);
    EXPECT_TRUE(Open("door: Office"));
    EXPECT_FALSE(Open("door: Pantry"));
}

// Clearing the target by a second tap drops the combat stance only while the sprint button is the
// one shown.
TEST_F(UIGame, ASecondTapOnTheTargetDropsTheCombatStanceOnlyWhileTheSprintButtonIsShown) {
    auto* animator = hero->GetComponent<Animator>();
    RaycastHit onAlien;
    onAlien.Collider = f.Find("Alien")->GetComponent<Collider>();
    for (bool sprintShown : {false, true}) {
        SCOPED_TRACE(sprintShown);
        pad->ActiveButton = sprintShown ? pad->SprintButton : pad->SlingshotButton;
        GameManager* gm = GameManager::Current();
        EXPECT_TRUE(gm->handleRayCastHit(onAlien));
        EXPECT_FLOAT_EQ(animator->GetFloat(AnimParams::CombatStance), 1);
        EXPECT_TRUE(gm->handleRayCastHit(onAlien));
        EXPECT_FALSE(hero->CombatTarget);
        EXPECT_FLOAT_EQ(animator->GetFloat(AnimParams::CombatStance), sprintShown ? 0 : 1);
    }
}

TEST(SwipeTurns, OnlySidewaysSwipesTurnTheCameraAndOnlyWhileTheSettingAllowsThem) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(R"([
      {"name": "Game Manager", "components": [{"type": "GameManager"}]},
      {"name": "Gestures", "components": [{"type": "MiniGestureRecognizer"}]},
      {"name": "Cam", "components": [{"type": "Camera", "Main": true}, {"type": "GameCam"}]},
      {"name": "UI", "components": [{"type": "UIManager", "GameCam": {"ref": "Cam", "component": "GameCam"}}]}
    ])"));
    f.Step(2);
    auto* cam = Get<GameCam>(f, "Cam");
    const float start = cam->TargetAngle;
    struct Case {
        bool Allowed;
        SwipeDirection Direction;
        float Turn;
    } cases[] = {
        {true, SwipeDirection::Right, 90}, {true, SwipeDirection::Left, -90}, {true, SwipeDirection::Up, 0},
        {true, SwipeDirection::Down, 0},   {false, SwipeDirection::Right, 0},
    };
    for (const auto& c : cases) {
        GameSettings::Current->SwipeToRotateCamera = c.Allowed;
        cam->TargetAngle = start;
        MiniGestureRecognizer::Swipe.Invoke(c.Direction);
        EXPECT_FLOAT_EQ(cam->TargetAngle, start + c.Turn) << static_cast<int>(c.Direction) << c.Allowed;
    }
}

}  // namespace
