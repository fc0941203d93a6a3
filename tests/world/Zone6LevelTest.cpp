// Zone 6's script: both students changed at once after their talk, both turn-backs opening the garage;
// re-entry with both bosses beaten keeps the garage open and the shop doors unlocked, and with one alive
// replays the whole encounter.
#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "characters/bosses/Agamemnon.h"
#include "characters/bosses/Meneleaus.h"
#include "characters/students/TobiasOstrand.h"
#include "characters/students/WrenHolloway.h"
#include "core/flow/GameManager.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/SceneFixture.h"
#include "world/doors/Door.h"
#include "world/doors/GarageDoor.h"
#include "world/levels/HighSchoolZone6Level.h"
#include "world/triggers/CameraPathTrigger.h"

using namespace platform;

namespace {

// Runs the zone's level script in a small scene made from text, with the end of the students' talk
// reported by a direct call instead of a played conversation. That one call changes both students,
// after which each boss is killed with Die and time is stepped until he has turned back. Loading
// the scene again in the same fixture plays a later visit, whose garage, doors and students depend
// on which bosses were beaten before it. The checks read the state of the live objects, so each
// follows enough stepped time for the script to act.
const char* kZone6 = R"([
  {"name": "Game Manager", "components": [{"type": "GameManager"}]},
  {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "Size": [60, 1, 60]}]},
  {"name": "Vovo", "position": [0, 0, -25],
   "components": [{"type": "CapsuleCollider", "Center": [0, 1, 0]}, {"type": "BaseCharacter", "IsPlayerControlled": true},
                  {"type": "Vovo"}]},
  {"name": "Tobias", "position": [-5, 0, 5],
   "components": [{"type": "CapsuleCollider", "Center": [0, 1, 0]}, {"type": "BaseCharacter"}, {"type": "TobiasOstrand"}],
   "children": [{"name": "Body", "components": [{"type": "SkinnedMeshRenderer"}]}]},
  {"name": "Wren", "position": [5, 0, 5],
   "components": [{"type": "CapsuleCollider", "Center": [0, 1, 0]}, {"type": "BaseCharacter"}, {"type": "WrenHolloway"}],
   "children": [{"name": "Body", "components": [{"type": "SkinnedMeshRenderer"}]}]},
  {"name": "Agamemnon", "components": [{"type": "CapsuleCollider", "Center": [0, 1, 0]},
                                       {"type": "BaseCharacter", "IsEnemy": true}, {"type": "Agamemnon"}]},
  {"name": "Meneleaus", "components": [{"type": "CapsuleCollider", "Center": [0, 1, 0]},
                                       {"type": "BaseCharacter", "IsEnemy": true}, {"type": "Meneleaus"}]},
  {"name": "Garage", "components": [{"type": "GarageDoor"}]},
  {"name": "door: Auto_Office_03", "components": [{"type": "Door"}]},
  {"name": "door: Auto_Shop_Main_Garage", "components": [{"type": "Door"}]},
  {"name": "Boss Path", "components": [{"type": "CameraPathTrigger"}]},
  {"name": "Level", "components": [{"type": "HighSchoolZone6Level",
    "BossTrigger": {"ref": "Boss Path", "component": "CameraPathTrigger"}}]}
])";

// Level is found anew on each call because Load replaces the scene; the same helper therefore
// serves the first visit and the next.
struct Zone6 : ::testing::Test {
    vovo::test::SceneFixture f;

    // The settling time lets the script's delayed start-up work finish before anything is checked.
    // A scene that fails to load ends this helper before any stepping and prints the loader's
    // error.
    void Load(float settle = 2.5f) {
        ASSERT_TRUE(f.LoadText(kZone6, "HighSchool_Zone6")) << f.LastError();
        f.StepSeconds(settle);
    }
    HighSchoolZone6Level& Level() { return *f.Find("Level")->GetComponent<HighSchoolZone6Level>(); }
    BaseCharacter& CharacterOf(Component* c) { return *c->GetObject().GetComponent<BaseCharacter>(); }
    bool GarageOpen() { return Level().GarageDoor->isOpen; }
    bool Locked(const char* door) { return f.Find(door)->GetComponent<Door>()->Locked; }
    // The trigger is marked by hand because the talk's end is reported without the hero ever
    // crossing it. Half a second lets both bosses take their places before they die, and two
    // seconds cover both turn-backs.
    void WinTheFight() {
        Level().BossTrigger->triggered = true;
        Level().HandleConversationFinished("Wren and Tobias");
        f.StepSeconds(0.5f);
        CharacterOf(Level().Agamemnon.Get()).Die();
        CharacterOf(Level().Meneleaus.Get()).Die();
        f.StepSeconds(2);
    }
};

TEST_F(Zone6, TheTalkChangesBothStudentsAndBothTurnBacksOpenTheGarage) {
    Load();
    EXPECT_GT(f.Find("Agamemnon")->GetTransform().Position().x, 9000);
    EXPECT_FALSE(GarageOpen());
    EXPECT_TRUE(Locked("door: Auto_Office_03"));

    // The string has to name the students' conversation, since it is all the level is told about
    // which talk has ended.
    Level().HandleConversationFinished("Wren and Tobias");
    f.StepSeconds(0.3f);
    // Agamemnon takes the place of Tobias at x -5 and Meneleaus that of Wren at x 5, each within 1
    // for any early movement.
    EXPECT_NEAR(f.Find("Agamemnon")->GetTransform().Position().x, -5, 1);
    EXPECT_NEAR(f.Find("Meneleaus")->GetTransform().Position().x, 5, 1);
    EXPECT_TRUE(Level().TobiasOstrand->BaseCharacter->Dead);

    CharacterOf(Level().Agamemnon.Get()).Die();
    f.StepSeconds(2);
    EXPECT_FALSE(GarageOpen()) << "one boss still fights";
    // Tobias is visible again while the garage is still shut: a turn-back needs only its own
    // boss's death, the garage needs both.
    EXPECT_TRUE(Level().TobiasOstrand->Renderer->Enabled());
    CharacterOf(Level().Meneleaus.Get()).Die();
    f.StepSeconds(2);
    EXPECT_TRUE(GarageOpen());
    EXPECT_FALSE(f.Find("Agamemnon"));
    EXPECT_FALSE(f.Find("Meneleaus"));
}

TEST_F(Zone6, ReEnteredWithBothBeatenTheGarageStaysOpenAndTheShopDoorsUnlocked) {
    Load();
    WinTheFight();
    Load(3);
    EXPECT_TRUE(GarageOpen());
    // On a first visit this door is locked once the scene has settled, so finding it open to use
    // here depends on the beaten bosses.
    EXPECT_FALSE(Locked("door: Auto_Office_03"));
    EXPECT_FALSE(Locked("door: Auto_Shop_Main_Garage"));
}

TEST_F(Zone6, ReEnteredWithOneBossAliveTheWholeEncounterPlaysAgain) {
    Load();
    // Saved as true further down, so the false expected after the second Load shows the trigger
    // being re-armed rather than never having fired.
    Level().BossTrigger->triggered = true;
    Level().HandleConversationFinished("Wren and Tobias");
    f.StepSeconds(0.5f);
    CharacterOf(Level().Agamemnon.Get()).Die();
    f.StepSeconds(2);
    GameManager::SaveGameState();

    Load(3);
    EXPECT_FALSE(Level().BossTrigger->triggered);
    // Tobias is expected alive as a student like Wren, although his boss was beaten before the
    // save: one living boss brings back both halves of the encounter.
    EXPECT_FALSE(Level().TobiasOstrand->BaseCharacter->Dead);
    EXPECT_FALSE(Level().WrenHolloway->BaseCharacter->Dead);
    EXPECT_FALSE(GarageOpen());
}

TEST_F(Zone6, ToggleGarageDoorTwiceRestoresIt) {
    Load();
    // No time is stepped between the calls, so isOpen has to flip within the call itself, from
    // shut to open and back.
    Level().ToggleGarageDoor();
    EXPECT_TRUE(GarageOpen());
    Level().ToggleGarageDoor();
    EXPECT_FALSE(GarageOpen());
}

}  // namespace
