// Zone 4's script: the two students changed into their parked bosses, the turn-backs after the bosses'
// deaths, the re-armed cut scene of a living boss on re-entry, and the blue key pieces topped up once both
// bosses are beaten.
#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "characters/base/PatrolPoint.h"
#include "characters/bosses/Odysseus.h"
#include "characters/bosses/TelemonianAias.h"
#include "characters/students/AnselmRutherby.h"
#include "characters/students/BenediktQuenbyCorwin.h"
#include "core/flow/GameManager.h"
#include "interface/inventory/Inventory.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/SceneFixture.h"
#include "world/levels/HighSchoolZone4Level.h"
#include "world/triggers/CameraPathTrigger.h"

using namespace platform;

namespace {

// Builds a cut-down zone from scene text, steps its clock by hand and checks what the level script
// has done to the cast. A test loads the scene, calls the level's swap methods directly instead of
// walking the hero into a cut scene, kills the bosses with Die and steps on until the turn-backs
// are over. A second Load in the same fixture stands for a later visit: the scene objects are new,
// so whatever differs from a first visit comes from the state kept between loads. Time must be
// stepped between these calls, because parking, changes and turn-backs are checked only after some
// has passed.
const char* kZone4 = R"([
  {"name": "Game Manager", "components": [{"type": "GameManager"}]},
  {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "Size": [60, 1, 60]}]},
  {"name": "Vovo", "position": [0, 0, -25],
   "components": [{"type": "CapsuleCollider", "Center": [0, 1, 0]}, {"type": "BaseCharacter", "IsPlayerControlled": true},
                  {"type": "Vovo"}]},
  {"name": "Anselm", "position": [-10, 0, 5],
   "components": [{"type": "CapsuleCollider", "Center": [0, 1, 0]}, {"type": "BaseCharacter"}, {"type": "AnselmRutherby"}],
   "children": [{"name": "Body", "components": [{"type": "SkinnedMeshRenderer"}]}]},
  {"name": "Benedikt", "position": [10, 0, 5],
   "components": [{"type": "CapsuleCollider", "Center": [0, 1, 0]}, {"type": "BaseCharacter"},
                  {"type": "BenediktQuenbyCorwin"}],
   "children": [{"name": "Body", "components": [{"type": "SkinnedMeshRenderer"}]}]},
  {"name": "Odysseus", "components": [{"type": "CapsuleCollider", "Center": [0, 1, 0]},
                                      {"type": "BaseCharacter", "IsEnemy": true}, {"type": "Odysseus"}]},
  {"name": "Ajax", "components": [{"type": "CapsuleCollider", "Center": [0, 1, 0]},
                                  {"type": "BaseCharacter", "IsEnemy": true}, {"type": "TelemonianAias"}]},
  {"name": "Patrol A", "components": [{"type": "PatrolPoint"}]},
  {"name": "Patrol B", "components": [{"type": "PatrolPoint"}]},
  {"name": "Opening O", "components": [{"type": "CameraPathTrigger"}]},
  {"name": "Opening T", "components": [{"type": "CameraPathTrigger"}]},
  {"name": "Level", "components": [{"type": "HighSchoolZone4Level",
    "AjaxPatrolPoints": [{"ref": "Patrol A", "component": "PatrolPoint"}, {"ref": "Patrol B", "component": "PatrolPoint"}],
    "OpeningTriggerO": {"ref": "Opening O", "component": "CameraPathTrigger"},
    "OpeningTriggerT": {"ref": "Opening T", "component": "CameraPathTrigger"}}]}
])";

// Level and the boss helpers look their objects up again on each call, so a test can use them on
// both sides of a second Load. A pointer kept from before it would belong to the replaced scene.
struct Zone4 : ::testing::Test {
    vovo::test::SceneFixture f;

    void Load(float settle = 2.5f) {
        ASSERT_TRUE(f.LoadText(kZone4, "HighSchool_Zone4")) << f.LastError();
        f.StepSeconds(settle);
    }
    HighSchoolZone4Level& Level() { return *f.Find("Level")->GetComponent<HighSchoolZone4Level>(); }
    // The result is dereferenced unchecked, so a boss can be reached this way only while he
    // exists; after his turn-back he is gone from the scene.
    BaseCharacter& CharacterOf(Component* c) { return *c->GetObject().GetComponent<BaseCharacter>(); }
    BaseCharacter& Odysseus() { return CharacterOf(Level().Odysseus.Get()); }
    BaseCharacter& Ajax() { return CharacterOf(Level().TelemonianAias.Get()); }
    bool Shown(SkinnedMeshRenderer* body) { return body->Enabled(); }
    // The change must come before the death, with half a second for the boss to take his place.
    // The two seconds afterwards outlast the turn-back. A boss whose flag is false stays parked
    // and alive.
    void Beat(bool odysseus, bool ajax) {
        if (odysseus) Level().SwapAnselmForOdysseus();
        if (ajax) Level().SwapBenediktForTelemonianAias();
        f.StepSeconds(0.5f);
        if (odysseus) Odysseus().Die();
        if (ajax) Ajax().Die();
        f.StepSeconds(2);
    }
};

TEST_F(Zone4, EachChangePutsTheBossInHisStudentsPlaceAndHisDeathTurnsHimBack) {
    Load();
    // The scene text gives the bosses no position, so an x beyond 9000 shows that they were moved
    // away while the scene settled.
    EXPECT_GT(f.Find("Odysseus")->GetTransform().Position().x, 9000);
    EXPECT_GT(f.Find("Ajax")->GetTransform().Position().x, 9000);

    Level().SwapAnselmForOdysseus();
    Level().SwapBenediktForTelemonianAias();
    f.StepSeconds(0.3f);
    // Anselm stands at x -10 and Benedikt at x 10. The tolerance of 1 leaves room for a boss who
    // has already begun to move in the 0.3 s.
    EXPECT_NEAR(f.Find("Odysseus")->GetTransform().Position().x, -10, 1);
    EXPECT_NEAR(f.Find("Ajax")->GetTransform().Position().x, 10, 1);
    EXPECT_TRUE(Level().AnselmRutherby->BaseCharacter->Dead);
    EXPECT_FALSE(Shown(Level().AnselmRutherby->Renderer.Get()));
    // The shield boss walks between the two fixed points, on the scene's points since he has none.
    ASSERT_EQ(Ajax().PatrolPoints.size(), 2u);
    // The scene's patrol points have no position of their own, so these coordinates must have been
    // set after loading. The size check above ends the test before an empty list could be indexed.
    EXPECT_EQ(Ajax().PatrolPoints[0]->GetTransform().Position(), Vec3(144, -20, 180));
    EXPECT_EQ(Ajax().PatrolPoints[1]->GetTransform().Position(), Vec3(215, -20, 180));

    Odysseus().Die();
    Ajax().Die();
    f.StepSeconds(1);
    EXPECT_FALSE(Shown(Level().AnselmRutherby->Renderer.Get()));  // 1.5 s after the death
    f.StepSeconds(1);
    EXPECT_TRUE(Shown(Level().AnselmRutherby->Renderer.Get()));
    EXPECT_TRUE(Shown(Level().BenediktQuenbyCorwin->Renderer.Get()));
    EXPECT_FALSE(f.Find("Odysseus"));
    EXPECT_FALSE(f.Find("Ajax"));
}

TEST_F(Zone4, ReEntryReArmsOnlyTheLivingBossesCutScene) {
    Load();
    Beat(true, false);
    // The swaps are called directly, so the triggers are marked by hand to look like cut scenes
    // that have already played.
    Level().OpeningTriggerO->triggered = true;
    Level().SwapBenediktForTelemonianAias();  // his fight began but he still lives
    Level().OpeningTriggerT->triggered = true;
    f.StepSeconds(0.5f);
    // Both flags and Benedikt's change came after Odysseus's turn-back, so the state is saved
    // again here for the next Load to find them.
    GameManager::SaveGameState();

    Load();
    EXPECT_TRUE(Odysseus().Dead);
    EXPECT_GT(f.Find("Odysseus")->GetTransform().Position().x, 9000);  // parked out of the way
    EXPECT_TRUE(Level().OpeningTriggerO->triggered);
    // This flag was true when the game was saved, so false means that re-entry cleared it; the
    // other trigger, whose boss is beaten, keeps its true.
    EXPECT_FALSE(Level().OpeningTriggerT->triggered);
    EXPECT_TRUE(Level().OpeningTriggerT->GetObject().ActiveSelf());
    EXPECT_FALSE(Level().BenediktQuenbyCorwin->BaseCharacter->Dead);
}

// The bosses' two pieces come on top of zone 5's one when he carries it in, and only once.
TEST_F(Zone4, WithBothBossesBeatenReEntryGivesTheirTwoBluePiecesAndKeepsTheOneCarried) {
    // Below two the count grows by two, so 1 becomes 3; from two up it stays as it is, so 3 does
    // not become 5.
    struct Case {
        int before, after;
    } cases[] = {{0, 2}, {1, 3}, {2, 2}, {3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        Load();
        Beat(true, true);
        // Set after the fight and before the second Load, so the count that re-entry meets is
        // exactly the case's, whatever the fight did to it.
        Inventory::KeyCounts[KeyColor::Blue] = c.before;
        Load();
        EXPECT_EQ(Inventory::KeyCounts[KeyColor::Blue], c.after);
    }
}

}  // namespace
