// The auditorium's script: the student changed into the parked boss, the turn-back after his death with
// the hatch, the teacher and the way to the basement, the kids counted once; re-entry with the boss dead
// keeps the way open; the light-drop view restores the camera it took, even after a second tap.
#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "characters/bosses/Patroclaus.h"
#include "characters/students/MaxDamage.h"
#include "core/flow/GameManager.h"
#include "core/flow/SceneTrigger.h"
#include "interface/screens/KidsSavedPage.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderModule.h"
#include "tests/support/SceneFixture.h"
#include "world/conversations/ConversationTrigger.h"
#include "world/doors/AuditoriumDoorHatch.h"
#include "world/levels/HighSchoolZone2Level.h"
#include "world/triggers/CameraPathTrigger.h"

using namespace platform;

namespace {

// The level gets its references to Pemberton, the triggers and the obstacle here, but none to the
// boss, the student or the hatch, which the tests still read through it; those have to be filled
// in at run time. Some values serve as baselines: the boss starts at x 0, the hatch obstacle
// starts inactive, the two kids make a count of 2, and the camera's field of view of 45 is what
// the light-drop test expects back.
const char* kAuditorium = R"([
  {"name": "Game Manager", "components": [{"type": "GameManager"}]},
  {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "Size": [60, 1, 60]}]},
  {"name": "Camera", "position": [0, 10, -20], "components": [{"type": "Camera", "Main": true, "FieldOfView": 45}]},
  {"name": "Vovo", "position": [0, 0, -15],
   "components": [{"type": "CapsuleCollider", "Center": [0, 1, 0]}, {"type": "BaseCharacter", "IsPlayerControlled": true},
                  {"type": "Vovo"}]},
  {"name": "Max Damage", "position": [3, 0, 4],
   "components": [{"type": "CapsuleCollider", "Center": [0, 1, 0]}, {"type": "BaseCharacter"}, {"type": "MaxDamage"}],
   "children": [{"name": "Body", "components": [{"type": "SkinnedMeshRenderer"}]}]},
  {"name": "Patroclaus", "position": [0, 0, 0],
   "components": [{"type": "CapsuleCollider", "Center": [0, 1, 0]},
                  {"type": "BaseCharacter", "IsEnemy": true, "Health": 50}, {"type": "Patroclaus"}]},
  {"name": "Kid 1", "components": [{"type": "BaseCharacter"}, {"type": "AuditoriumKid"}]},
  {"name": "Kid 2", "components": [{"type": "BaseCharacter"}, {"type": "AuditoriumKid"}]},
  {"name": "Pemberton", "components": [{"type": "BaseCharacter"}]},
  {"name": "Pemberton Trigger", "components": [{"type": "ConversationTrigger", "ConversationName": "Mr. Pemberton Hatch"}]},
  {"name": "Basement Trigger", "components": [{"type": "SceneTrigger"}]},
  {"name": "Hatch", "components": [{"type": "AuditoriumDoorHatch"}]},
  {"name": "Hatch Obstacle", "active": false, "components": [{"type": "NavObstacle"}]},
  {"name": "Opening", "components": [{"type": "CameraPathTrigger"}]},
  {"name": "prop: light table", "components": [{"type": "BoxCollider"}]},
  {"name": "Light Drop Pose", "position": [0, 20, -30]},
  {"name": "Level", "components": [{"type": "HighSchoolZone2Level",
    "LightDropCamTransform": {"ref": "Light Drop Pose"},
    "Pemberton": {"ref": "Pemberton", "component": "BaseCharacter"},
    "PembertonConversationTrigger": {"ref": "Pemberton Trigger", "component": "ConversationTrigger"},
    "BasementSceneTrigger": {"ref": "Basement Trigger", "component": "SceneTrigger"},
    "HatchObstacle": {"ref": "Hatch Obstacle", "component": "NavObstacle"},
    "OpeningTrigger": {"ref": "Opening", "component": "CameraPathTrigger"}}]}
])";

struct Zone2 : ::testing::Test {
    vovo::test::SceneFixture f;

    // A second call within one test acts as re-entry: the scene keeps its name, so what was saved
    // under it applies to the new load.
    void Load(float settle = 1.2f) {
        ASSERT_TRUE(f.LoadText(kAuditorium, "HighSchool_Zone2")) << f.LastError();
        f.StepSeconds(settle);
    }
    // Looked up on each call, so after a second Load these helpers reach the new scene's objects
    // and not the old ones.
    HighSchoolZone2Level& Level() { return *f.Find("Level")->GetComponent<HighSchoolZone2Level>(); }
    // Usable only while the boss is in the scene; after WinTheFight he can no longer be found.
    BaseCharacter& Boss() { return *Level().Patroclaus->BaseCharacter(); }
    BaseCharacter& Student() { return *Level().MaxDamage->BaseCharacter; }
    bool StudentShown() { return Level().MaxDamage->Renderer->Enabled(); }
    // True only if all five parts are open, so a false result says just that at least one is not.
    // The obstacle counts as open when it is active.
    bool WayToBasementOpen() {
        return Level().Pemberton->GetObject().ActiveSelf() &&
               Level().BasementSceneTrigger->GetObject().ActiveSelf() &&
               Level().PembertonConversationTrigger->GetObject().ActiveSelf() &&
               Level().HatchObstacle->GetObject().ActiveSelf() && Level().DoorHatch->isOpen;
    }
    // The change must come before the death, because a boss who dies while the student is still
    // shown brings no turn-back. The waits let first the change and then the turn-back finish.
    void WinTheFight() {
        Level().SwapMaxDamageForPatroclaus();  // the opening path's event
        f.StepSeconds(0.5f);
        Boss().Die();
        f.StepSeconds(2);
    }
};

TEST_F(Zone2, TheBossWaitsParkedAndTheOpeningChangesTheStudentIntoHimInHisPlace) {
    Load();
    // The scene text puts him at x 0, so only the level can have moved him this far.
    EXPECT_GT(f.Find("Patroclaus")->GetTransform().Position().x, 9000);
    EXPECT_FALSE(WayToBasementOpen());
    Vec3 studentAt = f.Find("Max Damage")->GetTransform().Position();

    Level().SwapMaxDamageForPatroclaus();
    f.StepSeconds(0.5f);
    EXPECT_TRUE(Student().Dead);
    EXPECT_FALSE(StudentShown());
    Vec3 bossAt = f.Find("Patroclaus")->GetTransform().Position();
    // The student starts at x 3, z 4 and the boss's own place in the scene is 0, 0, so a tolerance
    // of 0.5 still tells the two spots apart.
    EXPECT_NEAR(bossAt.x, studentAt.x, 0.5f);
    EXPECT_NEAR(bossAt.z, studentAt.z, 0.5f);
}

TEST_F(Zone2, TheBeatenBossTurnsBackOpensTheWayToTheBasementAndCountsEachKidOnce) {
    Load();
    // The count is static and not part of the scene, so it is read after the load and compared by
    // its difference.
    int before = KidsSavedPage::Zone2KidsSaved;
    WinTheFight();
    EXPECT_TRUE(StudentShown());
    EXPECT_TRUE(Student().Dead);  // the body is back, the character stays dead
    EXPECT_FALSE(f.Find("Patroclaus"));
    EXPECT_TRUE(WayToBasementOpen());
    EXPECT_EQ(KidsSavedPage::Zone2KidsSaved, before + 2);
    // Leaves time for a repeated count to show: the total must stay at two more than before.
    f.StepSeconds(3);
    EXPECT_EQ(KidsSavedPage::Zone2KidsSaved, before + 2);
}

// The boss dies without SwapMaxDamageForPatroclaus having run, so neither the kids' count nor the
// hatch may change.
TEST_F(Zone2, ABossThatDiesWhileTheStudentIsShownSchedulesNoTurnBack) {
    Load();
    int before = KidsSavedPage::Zone2KidsSaved;
    Boss().Die();
    f.StepSeconds(2);
    EXPECT_EQ(KidsSavedPage::Zone2KidsSaved, before);
    EXPECT_FALSE(Level().DoorHatch->isOpen);
}

TEST_F(Zone2, ReEnteredWithTheBossDeadTheBossStaysGoneAndTheWayToTheBasementStaysOpen) {
    Load();
    WinTheFight();
    // The test itself saves nothing before this load, so the boss's death has to be recorded by
    // the game's own code.
    Load(2);
    EXPECT_FALSE(f.Find("Patroclaus"));
    EXPECT_TRUE(WayToBasementOpen());
}

TEST_F(Zone2, ReEnteredWithTheBossAliveAfterTheOpeningTheChangeRunsAgain) {
    Load();
    // The path is never played here; the flag is set by hand and saved, so that the next load
    // finds the opening used while the boss still lives.
    Level().OpeningTrigger->triggered = true;
    GameManager::SaveGameState();
    Load(1.5f);
    // Nothing in the test calls the swap after the reload, so a dead student shows that the level
    // ran it by itself.
    EXPECT_TRUE(Student().Dead);
    // Parked he would be beyond 9000, so any x below 100 means that he has been brought in.
    EXPECT_LT(f.Find("Patroclaus")->GetTransform().Position().x, 100);
}

TEST_F(Zone2, TheLightDropViewRestoresTheCameraItTookEvenAfterASecondTap) {
    Load();
    Camera* main = Camera::Main();
    ASSERT_NE(main, nullptr);
    // Chosen to differ from the view's own 150, so that a missed restore would show.
    Quality::SetShadowDistance(60);
    Level().SetLightDropCamera();
    // By now the camera already has the view's values. Were they stored as the ones to restore,
    // the field of view would end at 20 and the shadow distance at 150, not at 45 and 60.
    Level().SetLightDropCamera();
    EXPECT_TRUE(HighSchoolZone2Level::AllowLightDrop);
    EXPECT_FLOAT_EQ(main->FieldOfView, 20);
    EXPECT_FLOAT_EQ(Quality::ShadowDistance(), 150);
    Level().DisableLightDropCamera();
    EXPECT_FALSE(HighSchoolZone2Level::AllowLightDrop);
    EXPECT_FALSE(GameManager::Current()->ForceAllowInput);
    EXPECT_FLOAT_EQ(main->FieldOfView, 45);
    EXPECT_FLOAT_EQ(Quality::ShadowDistance(), 60);
}

}  // namespace
