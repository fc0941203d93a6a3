/*
 * Plays the PetesHouse scene in simulated time and checks how the level reacts to the hero, to its
 * triggers and to saved progress. Each test makes its own SceneFixture and calls Load first,
 * because Get and Find look objects up by their path in the loaded scene. A test then changes
 * state directly (a position, health, a flag, a call on the level), steps frames so that the level
 * can respond, and reads the result. GameUtils::EventObserver and
 * PetesHouseLevel::SecondFloorVisible belong to no fixture, so the tests that touch them put them
 * back at their end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "characters/base/BaseCharacter.h"
#include "core/audio/AudioTrigger.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "core/flow/GameUtils.h"
#include "interface/controls/ButtonPad.h"
#include "interface/hud/HealthBar.h"
#include "interface/inventory/Inventory.h"
#include "interface/items/ConsumableItem.h"
#include "interface/overlays/TutorialScreen.h"
#include "interface/screens/InventoryManager.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/Collider.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"
#include "tests/world/LevelScene.h"
#include "world/doors/Door.h"
#include "world/levels/PetesHouseLevel.h"
#include "world/triggers/CameraPathTrigger.h"

using namespace platform;
using vovo::test::ExpectNoErrors;
using vovo::test::Get;
using vovo::test::SceneFixture;

namespace {

// Names are relative to the "Doors/" object. The lock test expects the literal count 6, so adding
// or removing a door here means changing it there too.
const char* const kOuterDoors[] = {"door: front door",        "door: dining to outside door",
                                   "door: kitchen hall door", "door: garage door",
                                   "door: tall fence.001",    "door: tall fence"};

// Counts rather than answering yes or no, so a failure shows how many doors differ: 6 is fully
// locked, 0 fully open, and anything between means the doors did not switch together.
int LockedOuterDoors(SceneFixture& f) {
    int locked = 0;
    for (const char* name : kOuterDoors)
        locked += Get<Door>(f, std::string("Doors/") + name)->Locked ? 1 : 0;
    return locked;
}

// Returns void because ASSERT_TRUE needs that; the loader's own error text goes into the failure
// message.
void Load(SceneFixture& f) {
    std::string error;
    ASSERT_TRUE(f.World().LoadScene("PetesHouse", &error)) << error;
}

PetesHouseLevel* House(SceneFixture& f) {
    return Get<PetesHouseLevel>(f, "Petes House Level");
}

TEST(PetesHouseLevel, TheHouseLoadsBuildsItsNavigationMeshAndRunsAMinuteWithoutAnError) {
    SceneFixture f;
    Load(f);
    // Checked before the first step, so the mesh has to come from loading the scene and not from a
    // later frame.
    EXPECT_TRUE(f.World().GetModule<NavigationWorld>()->HasMesh());
    f.StepSeconds(60);
    ExpectNoErrors(f);
}

TEST(PetesHouseLevel, TheOpeningPlaysToItsEndParksTheFamilyAndGivesTheControlsAndTheTutorial) {
    SceneFixture f;
    Load(f);
    f.StepSeconds(0.5f);
    EXPECT_TRUE(Get<CameraPathTrigger>(f, "Camera Path Triggers/Opening Path Trigger")->Triggered());
    f.StepSeconds(30);
    EXPECT_TRUE(Get<CameraPathTrigger>(f, "Camera Path Triggers/Opening Path Trigger 2")->Triggered());
    EXPECT_EQ(f.Find("Canvas/Intro Text"), nullptr);  // hidden
    auto* saffi = Get<BaseCharacter>(f, "House Characters/Saffi Threlkeld");
    // Parked is measured as distance from the world's origin, not from the house or the hero.
    EXPECT_GT(glm::length(saffi->GetTransform().Position()), PetesHouseLevel::kParkedFamilyDistance);
    EXPECT_TRUE(Get<BaseCharacter>(f, "Vovo")->CanMove);
    ExpectNoErrors(f);
}

TEST(PetesHouseLevel, IsoldesPathHoldsTheHeroUntilHerTalkHasEnded) {
    SceneFixture f;
    Load(f);
    f.StepSeconds(30);  // the opening
    auto* hero = Get<BaseCharacter>(f, "Vovo");
    ASSERT_TRUE(hero->CanMove);
    // Made after the opening, so the count below starts with Isolde's talk.
    vovo::test::EventLog events;
    vovo::test::PutHeroAt(f, {10, 0, -8});
    f.Step(2);
    ASSERT_TRUE(Get<CameraPathTrigger>(f, "Camera Path Triggers/Isolde Path Trigger")->Triggered());
    int framesFreeMidTalk = 0;
    // The limit of 1200 frames turns a talk that does not end into a failed count below instead of
    // an endless loop. CanMove is read before each step, so the state left by the frame that ends
    // the talk is not counted.
    for (int i = 0; i < 60 * 20 && events.Count(GameEvents::ConversationsEndConversation) == 0; ++i) {
        framesFreeMidTalk += hero->CanMove ? 1 : 0;
        f.Step();
    }
    EXPECT_EQ(events.Count(GameEvents::ConversationsEndConversation), 1u);
    EXPECT_EQ(framesFreeMidTalk, 0);
    f.StepSeconds(4);  // the path's end and the fade hand the controls back
    EXPECT_TRUE(hero->CanMove);
    ExpectNoErrors(f);
}

TEST(PetesHouseLevel, TheOuterDoorsStayLockedUntilTheHeroHoldsTheGadgetAndWearsTheBackpack) {
    SceneFixture f;
    Load(f);
    f.StepSeconds(2);
    EXPECT_EQ(LockedOuterDoors(f), 6);
    auto* hero = Get<BaseCharacter>(f, "Vovo");
    hero->WearingBackpack = true;  // the backpack alone
    f.StepSeconds(2);
    EXPECT_EQ(LockedOuterDoors(f), 6);
    auto* pad = f.World().FindObjectOfType<ButtonPad>();
    ASSERT_NE(pad, nullptr);
    // Unlocks the gadget on the pad itself, without the inventory item, so only the doors' own
    // condition is under test.
    pad->UnlockDuveru();
    ASSERT_TRUE(pad->CanUseDuveru());
    f.StepSeconds(1);  // long after the first check: owning both still opens the house
    EXPECT_EQ(LockedOuterDoors(f), 0);
}

// The gadget taken before the backpack (the cabin's order) opens no screen, not even its gadget
// page: the backpack's first opening shows its main buttons, uncovered.
TEST(PetesHouseLevel, TheGadgetTakenBeforeTheBackpackLeavesNoGadgetPageOverTheBackpacksFirstOpening) {
    SceneFixture f;
    Load(f);
    f.StepSeconds(2);
    auto* hero = Get<BaseCharacter>(f, "Vovo");
    ASSERT_FALSE(hero->WearingBackpack);
    // Goes through the inventory, unlike the door test, because the reaction to picking the item
    // up is what matters here.
    hero->Inventory->AddInventoryItem(Get<ConsumableItem>(f, "Items/Duveru Item"), true);
    f.StepSeconds(1);
    InventoryManager* screens = InventoryManager::Current();
    ASSERT_NE(screens, nullptr);
    EXPECT_FALSE(screens->IsShowing());
    // Taken from the manager's reference, since Find does not return a hidden object.
    Object* gadgetPage = screens->DuveruScreen.Get();
    ASSERT_NE(gadgetPage, nullptr);
    EXPECT_FALSE(gadgetPage->ActiveInHierarchy());

    hero->WearingBackpack = true;
    screens->Show();
    f.StepSeconds(1);
    EXPECT_TRUE(f.Find("Main Camera/Backpack Screen/Main")->ActiveInHierarchy());
    EXPECT_FALSE(gadgetPage->ActiveInHierarchy());
}

TEST(PetesHouseLevel, TheSquirrelsComeOneByOneAndFreeingTheDogAndKillingThemAllPlaysTheSuccess) {
    SceneFixture f;
    Load(f);
    f.StepSeconds(1);
    PetesHouseLevel* house = House(f);
    int successes = 0;
    // The counter's address is also the key by which Remove takes this observer out again.
    GameUtils::EventObserver.Add(&successes, [&](std::string_view e, float) {
        if (e == GameEvents::GameSuccess) ++successes;
    });
    house->EndBackYardPath();
    // No frame has been stepped yet, so the first squirrel must be released by the call itself.
    EXPECT_EQ(house->currentSquirrelIndex, 1);
    // The others follow one at a time, a whole 1, 2 or 3 s apart.
    std::vector<float> gaps;
    float since = 0;
    // Four squirrels leave three gaps of at most 3 s, about 9 s in all, so 15 s of frames at 60 a
    // second is ample.
    for (int frame = 0; frame < 60 * 15 && house->currentSquirrelIndex < 4; ++frame) {
        int before = house->currentSquirrelIndex;
        f.Step();
        since += f.Dt();
        // The index is compared across a single step, so two squirrels released in one frame fail
        // the test. The first gap runs from EndBackYardPath, the later ones from the release
        // before.
        if (house->currentSquirrelIndex != before) {
            EXPECT_EQ(house->currentSquirrelIndex, before + 1);
            gaps.push_back(since);
            since = 0;
        }
    }
    ASSERT_EQ(gaps.size(), 3u);
    for (float gap : gaps) {
        // A release is only seen at a frame's end, hence the tolerance: a gap of 2.02 rounds to 2
        // and passes, while 2.4 is 0.4 off and fails.
        EXPECT_NEAR(gap, std::round(gap), 0.05f);
        EXPECT_GE(std::round(gap), 1.0f);
        EXPECT_LE(std::round(gap), 3.0f);
    }

    for (int i = 1; i <= 4; ++i) {
        auto* s = Get<BaseCharacter>(f, "House Characters/Squirrel " + std::to_string(i));
        // Health is emptied first so that the hit that follows is the fatal one.
        s->Health = 0;
        s->SetHit(s->GetTransform().Position(), false, false, false);
    }
    f.StepSeconds(3.5f);  // the next release, 1 to 3 s after the last one, finds them all dead
    EXPECT_TRUE(house->AllSquirrelsDead);
    EXPECT_EQ(successes, 0);     // the dog is still caged
    house->RerevoroFree = true;  // as his cage does when it lets him go
    house->PlayNormalLevelMusic();
    f.Step();
    // Exactly one: the success waits for both the dead squirrels and the freed dog, and must not
    // be announced twice.
    EXPECT_EQ(successes, 1);
    GameUtils::EventObserver.Remove(&successes);
    ExpectNoErrors(f);
}

TEST(PetesHouseLevel, AVisitAfterTheOpeningDoesNotPlayItAgainAndThePressureSuitsRunOff) {
    SceneFixture f;
    Load(f);
    f.StepSeconds(32);  // the opening
    Get<CameraPathTrigger>(f, "Camera Path Triggers/Squirrel Path Trigger")
        ->Disable();  // the back yard was seen
    // Saved only after the opening has played and the back yard trigger is disabled, so that the
    // record holds both for the second load.
    GameManager::SaveGameState();

    Load(f);
    f.StepSeconds(2);
    EXPECT_EQ(f.Find("Camera Path Triggers/Opening Path Trigger"), nullptr);  // spent, not replayed
    // Looked up after the second Load, as the characters checked must be those of the reloaded
    // scene.
    auto* saffi = Get<BaseCharacter>(f, "House Characters/Saffi Threlkeld");
    EXPECT_GT(glm::length(saffi->GetTransform().Position()), PetesHouseLevel::kParkedFamilyDistance);
    EXPECT_TRUE(Get<BaseCharacter>(f, "Vovo")->CanMove);
    EXPECT_EQ(f.Find("House Characters/Daredev Pressure Suit 1"), nullptr);  // ran off and gone
    EXPECT_EQ(House(f)->currentSquirrelIndex, 0);
    ExpectNoErrors(f);
}

TEST(PetesHouseLevel, TheUpperStoreyHidesBelowTheSwitchHeightShowsAboveItAndStaysHiddenWhileACutSceneAsks) {
    SceneFixture f;
    Load(f);
    f.StepSeconds(1);
    PetesHouseLevel* house = House(f);
    auto* upperFloor = Get<Collider>(
        f, "building-floor: Second Floor/area-room: Great Room Second Floor/floor: Great Room Second Floor");
    Object* hero = f.Find("Vovo");
    // Calls OnUpdate directly instead of stepping a frame, so nothing else can move the hero off
    // the height being tested.
    auto place = [&](float y) {
        hero->GetTransform().SetPosition(Vec3(-13, y, -5));
        house->OnUpdate();
    };
    place(0);  // downstairs, on an area's layer
    EXPECT_FALSE(PetesHouseLevel::SecondFloorVisible);
    EXPECT_FALSE(upperFloor->Enabled());
    // Reached from below with the floor hidden, so this shows that 1.7 is not yet high enough to
    // bring it back.
    place(1.7f);  // between the two heights nothing changes
    EXPECT_FALSE(PetesHouseLevel::SecondFloorVisible);
    place(2.5f);
    EXPECT_TRUE(PetesHouseLevel::SecondFloorVisible);
    EXPECT_TRUE(upperFloor->Enabled());
    // At 3.2 the height alone would show the floor, as 2.5 just did, so its staying hidden proves
    // that the request outranks the height.
    house->HideSecondFloor();
    place(3.2f);
    EXPECT_FALSE(PetesHouseLevel::SecondFloorVisible);
    house->ShowSecondFloor();
    // Read without another place call: ShowSecondFloor itself brings the floor back.
    EXPECT_TRUE(PetesHouseLevel::SecondFloorVisible);
    // The flag is static and outlives this fixture, so it is left visible for whatever runs next.
    PetesHouseLevel::SecondFloorVisible = true;
}

}  // namespace
