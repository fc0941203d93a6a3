/*
 * These tests watch school kids in two settings: gym kids who run to slots in moving formations,
 * and auditorium kids who look for a seat. Both act on timers after the scene starts, so the tests
 * step to just before and just after the expected moment. The formation tests also measure
 * movement per step, where the length of a frame matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "characters/base/BaseCharacter.h"
#include "characters/kids/AuditoriumKid.h"
#include "characters/kids/GymKid.h"
#include "characters/kids/GymKidSystem.h"
#include "characters/weapons/DamageInflicter.h"
#include "platform/navigation/NavAgent.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"
#include "world/props/Chair.h"

using namespace platform;
using vovo::test::Get;

namespace {

TEST(GymFormations, SlotsAreHandedOutOnceASecondAfterStartDepthFirstAndTheKidsRunToThem) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadFixture("school-kids"));
    Object* carousel = f.Find("Carousel");
    carousel->SetActive(false);  // kept out of this hand-out
    // Just before the hand-out at one second; the next 0.2 s cross it. The carousel comes back on
    // in between, too late for its own slots to be served here.
    f.StepSeconds(0.9f);
    auto* kid1 = Get<GymKid>(f, "Kid 1");
    auto* kid2 = Get<GymKid>(f, "Kid 2");
    EXPECT_FALSE(kid1->Target);
    carousel->SetActive(true);
    f.StepSeconds(0.2f);
    // The order shows the depth-first walk: Slot A, then its child A2, before its neighbour B. Two
    // kids fill the first two, so B is left over and logs the error.
    EXPECT_EQ(kid1->Target.Get(), f.Find("Formation/Slot A"));
    EXPECT_EQ(kid2->Target.Get(), f.Find("Formation/Slot A/Slot A2"));
    EXPECT_EQ(f.Log().Count("NO MORE KIDS"), 1u);  // Slot B
    EXPECT_TRUE(f.Log().Contains("NO MORE KIDS", LogLevel::Error));
    f.StepSeconds(3);
    auto* agent = Get<NavAgent>(f, "Kid 1");
    // The destination is refreshed at intervals while the slot keeps moving, so it may lag by what
    // the formation covers in half a second: 13 x 0.5 = 6.5 units, plus 0.1 of slack.
    EXPECT_LT(math::Distance(agent->Destination(), f.Find("Formation/Slot A")->GetTransform().Position()),
              13 * 0.5f + 0.1f);
    EXPECT_TRUE(kid1->IsScheduled(&GymKid::UpdateGymKidDestination));
    kid1->MindControlled = false;
    // Clearing the flag does not cancel the repeated call at once; this wait lets it come round
    // again and stop.
    f.StepSeconds(0.6f);
    EXPECT_FALSE(kid1->IsScheduled(&GymKid::UpdateGymKidDestination));
    kid1->DestroyCrazyEyes();
    EXPECT_FALSE(f.World().FindObjectOfType<DamageInflicter>());  // its damage trigger is off
}

TEST(GymFormations, AShuttleReachesEveryStopAndTurnsThereAtThirtyAndSixtyFramesASecond) {
    for (float fps : {30.0f, 60.0f}) {
        SCOPED_TRACE(fps);
        vovo::test::SceneFixture f(1 / fps);
        ASSERT_TRUE(f.LoadFixture("school-kids"));
        Transform& formation = f.Find("Formation")->GetTransform();
        Vec3 start = formation.LocalPosition();
        // The stops are 40 units apart, about 3.1 s at 13 units a second. In 14 s the formation
        // covers up to 182 units, four full legs and part of a fifth.
        Vec3 far = start + Vec3(-40, 0, 0);
        int arrivals = 0;
        bool atFar = false;
        float step = 0;
        Vec3 last = start;
        for (int i = 0; i < static_cast<int>(fps * 14); ++i) {
            f.Step();
            Vec3 p = formation.LocalPosition();
            step = std::max(step, math::Distance(p, last));
            last = p;
            // At 30 frames a second one step is 0.43 units, far more than this tolerance, so a
            // formation that ran past its stop instead of landing on it would be missed.
            bool nearFar = math::Distance(p, far) <= 0.1f;
            bool nearStart = math::Distance(p, start) <= 0.1f;
            // The flag makes the two ends alternate, so a stop counts once however many frames are
            // spent near it, and the start does not count before the first departure.
            if (nearFar && !atFar) ++arrivals, atFar = true;
            if (nearStart && atFar) ++arrivals, atFar = false;
        }
        EXPECT_GE(arrivals, 4);  // there, back, there, back in 14 s at 13 units a second
        // No step may exceed one frame's travel, 0.43 units at 30 frames and 0.22 at 60, so
        // reaching a stop by jumping would fail.
        EXPECT_LE(step, 13 / fps + 1e-4f);
    }
}

TEST(GymFormations, ARotatingFormationTurnsFiftyDegreesASecondOnItsRider) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadFixture("school-kids"));
    f.Step();
    Transform& carousel = f.Find("Carousel")->GetTransform();
    float before = carousel.EulerAngles().y;
    f.Step(60);
    // Adding 360 before the remainder handles a turn through zero: from 330 to 20 degrees gives 20
    // - 330 + 360 = 50.
    EXPECT_NEAR(std::fmod(carousel.EulerAngles().y - before + 360, 360), 50, 0.5f);
    Vec3 rider = f.Find("Rider")->GetTransform().Position();
    EXPECT_NEAR(math::Distance(carousel.Position(), rider), 0, 1e-4);
}

TEST(AuditoriumKids, AKidWithoutAChairSitsOnTheNearestFreeOneOrStepsBackAndSitsOnTheFloor) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadFixture("school-kids"));
    // Place and facing are read before any step, as sitting down moves the kid.
    Vec3 lone = f.Find("Lone Kid")->GetTransform().Position();
    Vec3 loneForward = f.Find("Lone Kid")->GetTransform().Forward();
    // Still standing at 0.45 s and seated at 0.55 s, which puts the choice of a seat at about half
    // a second.
    f.StepSeconds(0.45f);
    auto* seated = Get<BaseCharacter>(f, "Seated Kid");
    EXPECT_FALSE(seated->Sitting);
    f.StepSeconds(0.1f);
    EXPECT_TRUE(seated->Sitting);
    auto* near = Get<Chair>(f, "Chair Near");
    EXPECT_EQ(near->Sitter.Get(), seated);
    EXPECT_FALSE(Get<Chair>(f, "Chair Far")->Sitter);
    EXPECT_NEAR(math::Distance(f.Find("Seated Kid")->GetTransform().Position(), near->GetSittingPosition()),
                0, 1e-3);
    EXPECT_TRUE(Get<BaseCharacter>(f, "Lone Kid")->Sitting);
    Vec3 moved = f.Find("Lone Kid")->GetTransform().Position() - lone;
    // He ends 0.3 units behind where he stood, measured against the facing he had at the start.
    EXPECT_NEAR(math::Distance(moved, -loneForward * 0.3f), 0, 0.05f);
    Get<AuditoriumKid>(f, "Seated Kid")->ToggleSitStand();
    EXPECT_FALSE(seated->Sitting);
}

TEST(AuditoriumKids, AKidGivenAChairWalksToItAndSitsOnlyOnceWithinReach) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadFixture("school-kids"));
    f.Step();
    Object* kidObject = f.Find("Kid 2");
    // Ends his interest in the formation slot, which would otherwise compete with the chair for
    // his destination.
    kidObject->GetComponent<GymKid>()->MindControlled = false;
    auto* kid = kidObject->AddComponent<AuditoriumKid>();
    auto* chair = Get<Chair>(f, "Chair Far");
    // Given before the new component has had a step, so he does not first look for a chair of his
    // own.
    kid->TargetChair = chair;
    auto* character = kidObject->GetComponent<BaseCharacter>();
    float closest = 1e9f;
    bool satTooSoon = false;
    for (int i = 0; i < 60 * 12 && !character->Sitting; ++i) {
        // Measured before the step, because sitting puts him right on the chair; afterwards the
        // distance would no longer tell from where he sat down.
        float d = math::Distance(kidObject->GetTransform().Position(), chair->GetTransform().Position());
        f.Step();
        // The limit comes to 3.5 + 4 x 0.5 = 5.5 units; sitting down from farther away counts as
        // too soon.
        if (character->Sitting && d > 3.5f + 4 * 0.5f) satTooSoon = true;
        closest = std::min(closest, d);
    }
    ASSERT_TRUE(character->Sitting);
    EXPECT_FALSE(satTooSoon);
    EXPECT_EQ(chair->Sitter.Get(), character);
    EXPECT_FALSE(kid->TargetChair);
    // With the agent off, navigation no longer moves him, and he stays exactly at the sitting
    // position.
    EXPECT_FALSE(kidObject->GetComponent<NavAgent>()->Enabled());
    EXPECT_NEAR(math::Distance(kidObject->GetTransform().Position(), chair->GetSittingPosition()), 0, 1e-3);
}

}  // namespace
