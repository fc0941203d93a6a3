// The zone 4 level as it ships: it loads and runs clean, its navigation joins the arrivals to the exits,
// the vent and the cast, and each fight (cut scene, change, gate, talk, death, turn-back) plays out in
// the real rooms and leaves the way out open, on the first visit and on every later one.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "core/flow/GameManager.h"
#include "interface/inventory/Inventory.h"
#include "interface/screens/QuestLog.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/Navigation.h"
#include "platform/render/MeshRenderer.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"
#include "tests/world/LevelScene.h"
#include "world/conversations/ConversationManager.h"
#include "world/doors/DoorBarricade.h"
#include "world/levels/HighSchoolZone4Level.h"
#include "world/triggers/CameraPathTrigger.h"

using namespace platform;
using namespace vovo::test;

namespace {

const Vec3 kFromZone3{200, -20, 144};
const Vec3 kFromZone5{134, -20, 146};
const Vec3 kToZone3{200, -20, 140.7f};
const Vec3 kToZone5{130.7f, -20, 146};
const Vec3 kInLibrary{211, -20, 190};
const Vec3 kOdysseusTrigger{211, -20, 168.5f};
const Vec3 kTelemonianTrigger{164, -20, 180};

HighSchoolZone4Level& Level(SceneFixture& f) {
    return *Get<HighSchoolZone4Level>(f, "Zone 4 Level");
}

BaseCharacter& Boss(SceneFixture& f, const char* name) {
    return *Get<BaseCharacter>(f, std::string("Zone 4 Characters/") + name);
}

bool QuestDone(const std::string& entry) {
    for (const auto& [text, done] : QuestLog::questItems)
        if (text == entry && done) return true;
    return false;
}

bool GateUp(SceneFixture& f) {
    return !Get<DoorBarricade>(f, "Gates/gate: Library Fight")->IsBroken();
}

// Walks in over the cut scene's trigger and waits out the path and the fight's talk.
void PlayTheChange(SceneFixture& f, const Vec3& trigger) {
    PutHeroAt(f, trigger);
    f.StepSeconds(7);  // the path
    for (int i = 0; i < 60 && ConversationManager::ConversationRunning; ++i)
        f.StepSeconds(0.5f);
}

void Kill(SceneFixture& f, BaseCharacter& boss) {
    boss.Health = 0;
    boss.SetHit(f.Find("Vovo")->GetTransform().Position(), false, false, false);
    f.Step();
}

TEST(Zone4Scene, TheZoneLoadsAndRunsAMinuteWithoutAnErrorAndItsMeshJoinsTheArrivalsToEveryGoal) {
    SceneFixture f;
    LoadLevel(f, "HighSchool_Zone4");
    ASSERT_TRUE(Navigation::HasMesh());
    const Vec3 goals[] = {kToZone3,           kToZone5,           {215.4f, -20, 181},  // the library's vent
                          {211, -20, 198.5f},                                          // Anselm
                          {141.5f, -20, 186},                                          // Benedikt
                          {152, -20, 212},                         // the crystal kids, beside their crystals
                          {152, -20, 158},    {145, -20, 206.5f},  // the lab benches with their beakers
                          {145, -20, 162.5f}};
    for (const Vec3& from : {kFromZone3, kFromZone5})
        for (const Vec3& to : goals)
            EXPECT_TRUE(Walkable(from, to)) << from.x << "," << from.z << " to " << to.x << "," << to.z;
    // The shield boss's two fixed points are in the lab and the library, on one walkable line.
    EXPECT_TRUE(Walkable({144, -20, 180}, {215, -20, 180}));

    f.StepSeconds(60);
    ExpectNoErrors(f);
    // Nobody was bounced back: the hero still stands where he arrived and the cut scenes wait.
    EXPECT_NEAR(math::Distance(f.Find("Vovo")->GetTransform().Position(), kFromZone3), 0, 0.5f);
    EXPECT_FALSE(Level(f).OpeningTriggerO->Triggered());
    EXPECT_GT(f.Find("Zone 4 Characters/Odysseus")->GetTransform().Position().x, 9000);
}

TEST(Zone4Scene, TheLibraryCutSceneChangesAnselmShutsTheGateAndOdysseussDeathTurnsHimBackAndOpensIt) {
    SceneFixture f;
    LoadLevel(f, "HighSchool_Zone4");
    f.StepSeconds(3);
    PlayTheChange(f, kOdysseusTrigger);
    BaseCharacter& odysseus = Boss(f, "Odysseus");
    EXPECT_LT(math::Distance(odysseus.GetTransform().Position(), {211, -20, 200}), 30);
    EXPECT_TRUE(Get<BaseCharacter>(f, "Zone 4 Characters/Anselm Rutherby")->Dead);
    EXPECT_TRUE(GateUp(f));
    EXPECT_FALSE(Walkable(kInLibrary, kToZone3));
    EXPECT_TRUE(Get<BaseCharacter>(f, "Vovo")->CanMove);

    Kill(f, odysseus);
    f.StepSeconds(2);
    EXPECT_EQ(f.Find("Zone 4 Characters/Odysseus"), nullptr);
    EXPECT_TRUE(Get<SkinnedMeshRenderer>(f, "Zone 4 Characters/Anselm Rutherby/Body")->Enabled());
    EXPECT_TRUE(QuestDone("Stop Odysseus in Library"));
    EXPECT_FALSE(GateUp(f));
    f.StepSeconds(1);
    EXPECT_TRUE(Walkable(kInLibrary, kToZone3));
    EXPECT_TRUE(Walkable(kInLibrary, kToZone5));
    f.StepSeconds(10);
    ExpectNoErrors(f);
}

// His spear reaches five units and strikes every 1.5 s; at a sword's weight a blow the hero, who
// must stand in its reach to strike back, outlasts him.
TEST(Zone4Scene, OdysseussSpearTakesFiveHealthABlowFromTheHeroStandingInItsReach) {
    SceneFixture f;
    LoadLevel(f, "HighSchool_Zone4");
    f.StepSeconds(3);
    PlayTheChange(f, kOdysseusTrigger);
    BaseCharacter& odysseus = Boss(f, "Odysseus");
    auto* hero = Get<BaseCharacter>(f, "Vovo");
    // Just after a landing, with the next leap 4 s away.
    for (int i = 0; i < 600 && !odysseus.IsJumping; ++i)
        f.Step();
    for (int i = 0; i < 600 && odysseus.IsJumping; ++i)
        f.Step();
    ASSERT_FALSE(odysseus.IsJumping);
    Vec3 at = odysseus.GetTransform().Position();
    PutHeroAt(f, at + glm::normalize(Vec3(211, -20, 193) - at) * 2.0f);
    int before = hero->Health;
    std::vector<int> blows;
    for (int i = 0; i < 150; ++i) {  // 2.5 s: two thrusts
        int health = hero->Health;
        f.Step();
        if (hero->Health < health) blows.push_back(health - hero->Health);
    }
    ASSERT_FALSE(blows.empty());
    for (int blow : blows)
        EXPECT_EQ(blow, 5);
    EXPECT_LT(hero->Health, before);
    EXPECT_FALSE(hero->Dead);
    ExpectNoErrors(f);
}

TEST(Zone4Scene, TheLabCutSceneSendsTelemonianAiasOnHisPatrolToTheLibraryAndHisDeathOpensTheWayOut) {
    SceneFixture f;
    LoadLevel(f, "HighSchool_Zone4");
    f.StepSeconds(3);
    PlayTheChange(f, kOdysseusTrigger);  // both fights at once
    PlayTheChange(f, kTelemonianTrigger);
    BaseCharacter& ajax = Boss(f, "Telemonian Aias");
    float before = math::Distance(ajax.GetTransform().Position(), {215, -20, 180});
    f.StepSeconds(10);  // he walks slowly behind his shield
    EXPECT_LT(math::Distance(ajax.GetTransform().Position(), {215, -20, 180}), before - 5);
    EXPECT_TRUE(GateUp(f));

    Kill(f, ajax);
    Kill(f, Boss(f, "Odysseus"));
    f.StepSeconds(2);
    EXPECT_TRUE(QuestDone("Stop Telemonian Aias in Science Lab"));
    EXPECT_TRUE(QuestDone("Stop Odysseus in Library"));
    f.StepSeconds(1);
    EXPECT_FALSE(GateUp(f));
    EXPECT_TRUE(Walkable({150, -20, 182}, kToZone3));
    ExpectNoErrors(f);
}

// A later visit, saved after the turn-backs: the beaten boss's cut scene and gate stay spent, a
// living one's is armed again, and with both beaten the hero holds two blue pieces.
TEST(Zone4Scene, ALaterVisitNeverShutsTheHeroInAndWithBothBossesBeatenGivesTwoBluePieces) {
    struct Case {
        bool ajaxBeaten;
        int blueAfter;
    } cases[] = {{true, 2}, {false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ajaxBeaten);
        SceneFixture f;
        LoadLevel(f, "HighSchool_Zone4");
        f.StepSeconds(3);
        PlayTheChange(f, kOdysseusTrigger);
        Kill(f, Boss(f, "Odysseus"));
        if (c.ajaxBeaten) {
            PlayTheChange(f, kTelemonianTrigger);
            Kill(f, Boss(f, "Telemonian Aias"));
        }
        f.StepSeconds(3);  // the turn-backs save
        Inventory::KeyCounts[KeyColor::Blue] = 0;

        LoadLevel(f, "HighSchool_Zone4");
        PutHeroAt(f, kFromZone3);
        f.StepSeconds(3);
        EXPECT_EQ(Inventory::KeyCounts[KeyColor::Blue], c.blueAfter);
        EXPECT_EQ(Level(f).OpeningTriggerT->Triggered(), c.ajaxBeaten);
        PutHeroAt(f, kOdysseusTrigger);  // no second change, no gate
        f.StepSeconds(8);
        EXPECT_TRUE(Get<BaseCharacter>(f, "Vovo")->CanMove);
        EXPECT_FALSE(GateUp(f));
        EXPECT_TRUE(Walkable(kInLibrary, kToZone3));
        EXPECT_TRUE(Walkable(kInLibrary, kToZone5));
        ExpectNoErrors(f);
    }
}

}  // namespace
