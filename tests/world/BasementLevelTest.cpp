// The basement's script: the teacher's chain of conversations, one trigger at a time and saved; the
// store-keeper's intro played once; the store panel shown only during the store conversation; the
// first teacher talk unlocking the basement and discovering its vent.
#include <gtest/gtest.h>

#include "core/flow/GameManager.h"
#include "core/save/InventoryState.h"
#include "core/save/SceneState.h"
#include "interface/store/StorePanel.h"
#include "tests/support/SceneFixture.h"
#include "world/conversations/ConversationTrigger.h"
#include "world/levels/HighSchoolBasementLevel.h"

using namespace platform;

namespace {

// The store trigger starts inactive here, so a test that finds it awake has seen the level script
// wake it. The conversation names must stay the same strings the tests hand to
// HandleConversationStart() and HandleConversationFinished().
const char* kBasement = R"([
  {"name": "Game Manager", "components": [{"type": "GameManager"}]},
  {"name": "UI Manager", "components": [{"type": "UIManager", "LevelMap": {"ref": "Map", "component": "LevelMap"}}]},
  {"name": "Map", "components": [{"type": "LevelMap"}]},
  {"name": "Store", "components": [{"type": "StorePanel"}]},
  {"name": "Pemberton 1", "components": [{"type": "ConversationTrigger", "ConversationName": "Mr. Pemberton Part 1"}]},
  {"name": "Pemberton 2", "components": [{"type": "ConversationTrigger", "ConversationName": "Mr. Pemberton Part 2"}]},
  {"name": "Pemberton 3", "components": [{"type": "ConversationTrigger", "ConversationName": "Mr. Pemberton Part 3"}]},
  {"name": "Gil Store", "active": false, "components": [{"type": "ConversationTrigger", "ConversationName": "Gil Varnum Store"}]},
  {"name": "Gil Intro", "components": [{"type": "ConversationTrigger", "ConversationName": "Gil Varnum Intro"}]},
  {"name": "Level", "components": [{"type": "HighSchoolBasementLevel",
    "StorePanel": {"ref": "Store", "component": "StorePanel"},
    "PembertonTriggers": [{"ref": "Pemberton 1", "component": "ConversationTrigger"},
                          {"ref": "Pemberton 2", "component": "ConversationTrigger"},
                          {"ref": "Pemberton 3", "component": "ConversationTrigger"}],
    "GilVarnumTrigger": {"ref": "Gil Store", "component": "ConversationTrigger"},
    "GilVarnumIntroTrigger": {"ref": "Gil Intro", "component": "ConversationTrigger"}}]}
])";

struct Basement : ::testing::Test {
    vovo::test::SceneFixture f;

    // Runs 1.2 s before returning, so the tests read what the scripts made of the scene, not the
    // values written above. A second call in one test stands for coming back to the basement: the
    // record saved in between decides the new state.
    void Load() {
        ASSERT_TRUE(f.LoadText(kBasement, "HighSchool_Basement")) << f.LastError();
        f.StepSeconds(1.2f);
    }
    // Looked up afresh on each call, so after a second Load() it gives the script of the scene
    // loaded last.
    HighSchoolBasementLevel& Level() { return *f.Find("Level")->GetComponent<HighSchoolBasementLevel>(); }
    // Found through the script: the world's search skips inactive objects.
    ConversationTrigger& Pemberton(int i) { return *Level().PembertonTriggers[static_cast<size_t>(i)]; }
    ConversationTrigger& GilStore() { return *Level().GilVarnumTrigger; }
    ConversationTrigger& GilIntro() { return *Level().GilVarnumIntroTrigger; }
    Object& Store() { return Level().StorePanel->GetObject(); }
    bool StoreShown() { return Store().ActiveSelf(); }
    // In the order of PembertonTriggers, so index 1 is Part 2. Compared as a whole, the result
    // also catches a second trigger left awake.
    std::vector<bool> PembertonActive() {
        return {Pemberton(0).GetObject().ActiveSelf(), Pemberton(1).GetObject().ActiveSelf(),
                Pemberton(2).GetObject().ActiveSelf()};
    }
};

TEST_F(Basement, WithoutARecordOnlyTheFirstTeacherTriggerStaysAndTheIntroWaits) {
    Load();
    // A missing record counts as index 0, and only the trigger at the index is active.
    EXPECT_EQ(PembertonActive(), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(Pemberton(0).triggered);
    EXPECT_FALSE(Pemberton(1).triggered);  // still to come: asleep, not used up
    EXPECT_FALSE(GilIntro().triggered);
    EXPECT_FALSE(GilStore().GetObject().ActiveSelf());
    EXPECT_FALSE(StoreShown());
}

TEST_F(Basement, TheFirstTeacherTalkUnlocksTheBasementDiscoversItsVentAndSavesTheNextIndex) {
    Load();
    // The handler is called directly and no conversation plays, so the changes checked below come
    // from the level script alone.
    Level().HandleConversationFinished("Mr. Pemberton Part 1");
    EXPECT_TRUE(GameManager::Current()->BasementUnlocked);
    std::optional<InventoryState> inventory = InventoryState::LoadInventoryState();
    ASSERT_TRUE(inventory);
    // The whole list is compared, so an extra vent or a duplicate entry fails too.
    EXPECT_EQ(inventory->EnabledVents, (std::vector<std::string>{"Vent Marker(Clone)63"}));
    std::optional<SceneState> record = SceneState::LoadSceneState();
    ASSERT_TRUE(record);
    // The index counts from 0 and names the next talk, not the last one heard: Part 1 is index 0,
    // so 1 is saved.
    EXPECT_EQ(record->CurrentConversationIndex, 1);

    // Back in the basement, the chain goes on at the second talk; the first is used up.
    Load();
    EXPECT_EQ(PembertonActive(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(Pemberton(0).triggered);
    EXPECT_FALSE(Pemberton(1).triggered);
}

TEST_F(Basement, TheIntroPlaysOnceThenTheStoreIsThereFromTheStartAndReArmsAfterEachVisit) {
    Load();
    Level().HandleConversationFinished("Gil Varnum Intro");
    ASSERT_TRUE(SceneState::LoadSceneState());
    EXPECT_TRUE(SceneState::LoadSceneState()->PlayedIntroConversation1);
    EXPECT_EQ(SceneState::LoadSceneState()->CurrentConversationIndex, 0);  // not a teacher talk

    Load();
    EXPECT_TRUE(GilIntro().triggered);
    // Inactive in the scene text, so it was the saved intro flag that made the level wake it.
    EXPECT_TRUE(GilStore().GetObject().ActiveSelf());

    Level().HandleConversationStart("Gil Varnum Store");
    EXPECT_TRUE(StoreShown());
    // Set by hand, as no talk plays here. Were it left false, the check after the end would pass
    // without any re-arming.
    GilStore().triggered = true;
    Level().HandleConversationFinished("Gil Varnum Store");
    EXPECT_FALSE(GilStore().triggered);
    EXPECT_FALSE(StoreShown());
}

TEST_F(Basement, AnyConversationsEndHidesTheStorePanel) {
    Load();
    for (const char* name : {"Gil Varnum Store", "Mr. Pemberton Part 2", "Someone Else"}) {
        // Each pass must show the panel again, because the one before has hidden it.
        Store().SetActive(true);
        Level().HandleConversationFinished(name);
        EXPECT_FALSE(StoreShown()) << name;
    }
    // The panel is hidden at this point, and the start of a talk other than the store's must leave
    // it so.
    Level().HandleConversationStart("Gil Varnum Intro");
    EXPECT_FALSE(StoreShown());
}

}  // namespace
