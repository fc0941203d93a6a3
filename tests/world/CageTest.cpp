/*
 * Opens cages and breaks crystals, then follows the kid inside until he is let go, counted and
 * sent on his way. A container takes its kid as Prisoner soon after loading, so most tests run 0.6
 * seconds before touching it. Release is spread over time, and the checks are placed just before
 * and just after the expected moment. The count is the static KidsSavedPage::Zone3KidsSaved, while
 * the scene record names the containers that still hold a kid and decides on re-entry which are
 * already empty.
 */
#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "characters/kids/AuditoriumKid.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "core/save/SceneState.h"
#include "interface/screens/KidsSavedPage.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"
#include "world/cages/Cage.h"
#include "world/cages/Crystal.h"
#include "world/props/Chair.h"

using namespace platform;
using vovo::test::EventLog;
using vovo::test::Get;

namespace {

// Counting runs only in the six zone scenes, so the fixture is entered as zone 3.
constexpr const char* kZone3 = "HighSchool_Zone3";

TEST(Cages, AnOpenedCageRisesLetsItsKidGoCountsHimOnceAndSendsHimToTheMeetingPoint) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadFixture("school-cages", kZone3));
    f.StepSeconds(0.6f);
    auto* cage = Get<Cage>(f, "Cage");
    auto* kid = Get<BaseCharacter>(f, "Caged Kid");
    ASSERT_EQ(cage->Prisoner.Get(), kid);
    EXPECT_FALSE(kid->CanMove);
    // The cage holds its kid close to its own middle, within 0.05 of (0, 0, 0.2).
    EXPECT_NEAR(math::Distance(kid->GetTransform().Position(), Vec3(0, 0, 0.2f)), 0, 0.05f);
    EXPECT_EQ(f.Find("Cage")->Layer(), 12);
    EventLog events;
    cage->Open(true);
    // The second call must add nothing: the events below and the count at the end all stay at one.
    cage->Open(true);
    EXPECT_EQ(events.Count(GameEvents::DuveruDuveruCageUnlock), 1u);
    EXPECT_EQ(events.Count(GameEvents::DuveruFreeKids), 1u);
    EXPECT_EQ(f.Find("Cage")->GetComponent<MeshRenderer>()->ShadowMode, ShadowCastingMode::Off);
    f.StepSeconds(1.05f);
    EXPECT_EQ(kid->GetTransform().Parent(), f.Find("Characters"));  // left behind as the cage rises
    EXPECT_GT(f.Find("Cage")->GetTransform().Position().y, 0);
    f.StepSeconds(1.3f);
    // At 1.05 + 1.3 = 2.35 seconds after opening he isn't counted yet; at 2.55 he is. The count
    // therefore belongs to the end of the release, not to the opening or to the moment he leaves
    // the cage.
    EXPECT_EQ(KidsSavedPage::Zone3KidsSaved, 0);
    f.StepSeconds(0.2f);
    EXPECT_EQ(KidsSavedPage::Zone3KidsSaved, 1);
    EXPECT_TRUE(kid->CanMove);
    EXPECT_FALSE(cage->Prisoner);
    // The destination is spread around the meeting point at (20, 0, 20), up to 10 on each axis
    // separately, so x and z may each lie between 10 and 30. The extra 0.01 allows for rounding.
    Vec3 d = kid->GetComponent<NavAgent>()->Destination() - Vec3(20, 0, 20);
    EXPECT_LE(std::abs(d.x), 10.01f);
    EXPECT_LE(std::abs(d.z), 10.01f);
    f.StepSeconds(10);
    EXPECT_FALSE(f.Find("Cage"));  // destroyed above 200
    EXPECT_EQ(KidsSavedPage::Zone3KidsSaved, 1);
    EXPECT_GT(math::Distance(kid->GetTransform().Position(), Vec3(0)), 5);  // walking off
}

TEST(Cages, ACageStartingHighStillLetsItsKidGo) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadFixture("school-cages", kZone3));
    // From 180 the cage has only 20 units to climb before the height of 200 at which it is
    // destroyed. The kid's release must still run to its end, although the cage has so little time
    // left.
    f.Find("Cage")->GetTransform().SetPosition({0, 180, 0});
    f.StepSeconds(0.6f);
    auto* kid = Get<BaseCharacter>(f, "Caged Kid");
    Get<Cage>(f, "Cage")->Open(false);
    f.StepSeconds(3);
    EXPECT_TRUE(kid->CanMove);
    EXPECT_EQ(KidsSavedPage::Zone3KidsSaved, 1);
    f.Step(2);
    EXPECT_FALSE(f.Find("Cage"));
}

TEST(Crystals, ACrystalTakesOnlyAKidShattersAfterItsDelayAndFreesAndCountsHimOnce) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadFixture("school-cages", kZone3));
    // With the hero this near, the crystal has to choose its prisoner by who he is, not just by
    // distance.
    f.Find("Vovo")->GetTransform().SetPosition({10.5f, 0, -0.5f});  // the hero stands close too
    f.StepSeconds(0.6f);
    auto* crystal = Get<Crystal>(f, "Crystal");
    auto* kid = Get<BaseCharacter>(f, "Crystal Kid");
    ASSERT_EQ(crystal->Prisoner.Get(), kid);
    EventLog events;
    crystal->Break(0.5f);
    // Each call plays the sound, but the crystal breaks once: one log line and one kid counted.
    crystal->Break(0.5f);
    EXPECT_EQ(events.Count(GameEvents::AiasFreeFromCrystal), 2u);  // the sound every time
    // Just short of the 0.5 second delay at 0.45, just past it at 0.55.
    f.StepSeconds(0.45f);
    EXPECT_FALSE(crystal->Broken);
    f.StepSeconds(0.1f);
    EXPECT_TRUE(crystal->Broken);
    EXPECT_EQ(f.Log().Count("Breaking Crystal: Crystal"), 1u);
    // The crystal's object stays in the scene after breaking; only its renderer and collider are
    // switched off, so it can still be found here.
    EXPECT_FALSE(f.Find("Crystal")->GetComponent<MeshRenderer>()->Enabled());
    EXPECT_FALSE(f.Find("Crystal")->GetComponent<Collider>()->Enabled());
    EXPECT_EQ(kid->GetTransform().Parent(), f.Find("Characters"));
    Object* shatter = f.Find("Shatter(Clone)");
    ASSERT_TRUE(shatter);
    Color burst = shatter->GetComponent<ParticleEffect>()->StartColor;
    EXPECT_FLOAT_EQ(burst.g, 0.5f);
    EXPECT_FLOAT_EQ(burst.b, 1);
    // Now 0.55 + 1.4 = 1.95 seconds after the call and still not counted; at 2.05 he is, about 1.5
    // seconds after the crystal broke.
    f.StepSeconds(1.4f);
    EXPECT_EQ(KidsSavedPage::Zone3KidsSaved, 0);
    f.StepSeconds(0.1f);
    EXPECT_EQ(KidsSavedPage::Zone3KidsSaved, 1);
    EXPECT_TRUE(kid->GetComponent<NavAgent>()->Enabled());
    EXPECT_FALSE(crystal->Prisoner);
    // Time enough for the second Break call to count him again, if it had started a release of its
    // own.
    f.StepSeconds(2);
    EXPECT_EQ(KidsSavedPage::Zone3KidsSaved, 1);
    EXPECT_TRUE(Get<BaseCharacter>(f, "Vovo")->CanMove);
}

TEST(Cages, OnReEntryCagesAndCrystalsFreedBeforeLetTheirKidsGoWithoutCountingThemAgain) {
    vovo::test::SceneFixture f;
    SceneState record;
    record.SceneName = kZone3;
    // The record must be saved before the scene loads, since it is read on entry. Its lists of
    // cages and crystals are empty, which means that both kids were freed on an earlier visit.
    SceneState::Save(record);           // neither container still holds a kid
    KidsSavedPage::Zone3KidsSaved = 2;  // as the inventory record brings them back
    EventLog events;
    ASSERT_TRUE(f.LoadFixture("school-cages", kZone3));
    // Well past the 2.55 seconds by which an opened cage has counted its kid, so a wrong second
    // count would show by now.
    f.StepSeconds(4);
    EXPECT_EQ(events.Count(GameEvents::DuveruDuveruCageUnlock), 0u);
    EXPECT_TRUE(Get<BaseCharacter>(f, "Caged Kid")->CanMove);
    EXPECT_FALSE(Get<Crystal>(f, "Crystal")->Prisoner);
    EXPECT_TRUE(Get<Crystal>(f, "Crystal")->Broken);
    EXPECT_EQ(KidsSavedPage::Zone3KidsSaved, 2);
}

TEST(Cages, TheSceneRecordListsTheContainersThatStillHoldAKid) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadFixture("school-cages", kZone3));
    f.StepSeconds(0.6f);
    SceneState before;
    // Fills the record from the living scene by object name, and only with containers that still
    // have a prisoner.
    GameManager::SaveDoorsState(before);
    EXPECT_EQ(before.EnabledCages, std::vector<std::string>{"Cage"});
    EXPECT_EQ(before.EnabledCrystals, std::vector<std::string>{"Crystal"});
    Get<Cage>(f, "Cage")->Open(false);
    Get<Crystal>(f, "Crystal")->Break(0);
    // Both releases have to finish first, because a container stays on the list until its prisoner
    // is gone.
    f.StepSeconds(3);
    SceneState after;
    GameManager::SaveDoorsState(after);
    EXPECT_TRUE(after.EnabledCages.empty());
    EXPECT_TRUE(after.EnabledCrystals.empty());
}

TEST(Cages, InTheAuditoriumAFreedKidTakesAFreeSeatOrTheFloorWhenNoneIsLeft) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(R"([
      {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "Size": [40, 1, 40]}]},
      {"name": "Level", "components": [{"type": "HighSchoolZone2Level"}]},
      {"name": "Seat", "position": [6, 0, 0], "components": [{"type": "BoxCollider"}, {"type": "Chair"}]},
      {"name": "Cage A", "position": [0, 0, 0], "components": [{"type": "Cage"}],
       "children": [{"name": "Kid A", "components": [{"type": "CapsuleCollider", "Center": [0, 1, 0]},
                    {"type": "NavAgent"}, {"type": "BaseCharacter"}]}]},
      {"name": "Cage B", "position": [-10, 0, 0], "components": [{"type": "Cage"}],
       "children": [{"name": "Kid B", "components": [{"type": "CapsuleCollider", "Center": [0, 1, 0]},
                    {"type": "NavAgent"}, {"type": "BaseCharacter"}]}]}
    ])",
                           "HighSchool_Zone2"));
    f.StepSeconds(0.6f);
    auto* seat = Get<Chair>(f, "Seat");
    // The seat is emptied by hand so that Kid A is sure to find it free.
    seat->Sitter = nullptr;
    Get<Cage>(f, "Cage A")->Open(false);
    f.StepSeconds(2.6f);
    auto* kidA = Get<BaseCharacter>(f, "Kid A");
    ASSERT_TRUE(kidA);
    // The scene gives the kids no AuditoriumKid; finding one here shows that the release added it.
    auto* seatedA = kidA->GetComponent<AuditoriumKid>();
    ASSERT_TRUE(seatedA);
    EXPECT_EQ(seatedA->TargetChair.Get(), seat);
    seat->Sitter = kidA;  // the only seat is taken
    // LiftCage is called directly here, without Open, and it too has to end in the kid's release.
    Get<Cage>(f, "Cage B")->LiftCage();
    f.StepSeconds(2.2f);
    Object* kidB = f.Find("Kid B");
    ASSERT_TRUE(kidB);
    ASSERT_TRUE(kidB->GetComponent<AuditoriumKid>());
    // No chair as target is how a kid without a seat is told apart; he still ends up sitting,
    // where he is.
    EXPECT_FALSE(kidB->GetComponent<AuditoriumKid>()->TargetChair);
    EXPECT_TRUE(kidB->GetComponent<BaseCharacter>()->Sitting);  // on the floor
}

}  // namespace
