/*
 * Checks what characters do outside their attacks: patrolling, following, jumping, dropping
 * targets, sitting and being held by a hit. Most tests use the char-walkers scene that SetUp loads
 * into f, while those that need another time step, another scene or a fresh start for each case
 * build their own fixture g. Patrol steps come every 0.5 s, so waits such as 0.55 s or 2.05 s are
 * chosen to end just after a step. Positions are mostly compared on the ground plane, because
 * characters stand on the navigation mesh surface and not at height zero.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "characters/base/PatrolPoint.h"
#include "characters/targeting/TargetableObject.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameUtils.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Rigidbody.h"
#include "tests/characters/CharacterTestSupport.h"

using namespace platform;
using vovo::test::EventLog;
using vovo::test::Get;

namespace {

// Distance on the ground plane, leaving out height.
float Flat(const Vec3& a, const Vec3& b) {
    return glm::distance(Vec2(a.x, a.z), Vec2(b.x, b.z));
}

class Walkers : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(f.LoadFixture("char-walkers")); }
    Vec3 At(const std::string& name) { return f.Find(name)->GetTransform().Position(); }
    // A targetable stand-in for a character, as the targeting manager would make it.
    TargetableObject* TargetOf(BaseCharacter* c) {
        if (c->TargetableObject) return c->TargetableObject.Get();
        auto* t = c->GetObject().AddComponent<TargetableObject>();
        t->BaseCharacter = c;
        c->TargetableObject = t;
        return t;
    }
    vovo::test::SceneFixture f;
};

TEST_F(Walkers, APatrolLeavesItsWaypointsInPlaceAndVisitsThemInOrderOverAndOver) {
    auto* guard = Get<BaseCharacter>(f, "Guard");
    f.Step();
    // Taken at start and detached to the scene root where they stood.
    ASSERT_EQ(guard->PatrolPoints.size(), 2u);
    EXPECT_EQ(guard->PatrolPoints[0]->GetObject().Name(), "Post A");
    EXPECT_EQ(guard->PatrolPoints[0]->GetTransform().Parent(), nullptr);
    // They stand where they stood under the guard, who stands on the mesh surface.
    Vec3 guardAt = At("Guard");
    EXPECT_EQ(At("Post A"), Vec3(-10, guardAt.y, 4));
    EXPECT_EQ(At("Post B"), Vec3(-6, guardAt.y, 4));
    EXPECT_FALSE(guard->IsPatrolling);  // the patrol begins 2 s after start

    std::vector<std::string> visits;
    // Stops after 1200 frames, so a guard that gets stuck fails the comparison below instead of
    // hanging the test. A visit counts within 0.3 of a post and only if it differs from the last
    // one, so standing there adds nothing.
    for (int i = 0; i < 60 * 20 && visits.size() < 4; ++i) {
        f.Step();
        for (const char* post : {"Post A", "Post B"})
            if (Flat(At("Guard"), At(post)) < 0.3f && (visits.empty() || visits.back() != post))
                visits.push_back(post);
    }
    EXPECT_EQ(visits, (std::vector<std::string>{"Post A", "Post B", "Post A", "Post B"}));
    EXPECT_TRUE(guard->IsPatrolling);
    // Patrols walk slowly: a third of the agent's speed.
    EXPECT_TRUE(guard->SlowMove);
    // The full speed is 6, as the test in which the guard finds a target shows.
    EXPECT_FLOAT_EQ(Get<NavAgent>(f, "Guard")->Speed(), 2);
}

TEST_F(Walkers, APatrolWaitsAtAWaypointForThePartOfTheDrawnWaitThatTheWalkDidNotUse) {
    auto* guard = Get<BaseCharacter>(f, "Guard");
    // Set before the first patrol step, which is when the first wait is drawn.
    guard->MaxPatrolDelay = 12;
    f.StepSeconds(2.05f);  // the first patrol step: off to Post A
    // The index already names the post after the one he is walking to, so it is 1 on the way to
    // Post A and wraps to 0 when he leaves for Post B.
    ASSERT_EQ(guard->CurrentPatrolPointIndex, 1);
    float drawn = guard->PatrolCoolDown;
    ASSERT_GE(drawn, 0);
    ASSERT_LE(drawn, 12);
    // Each patrol step of 0.5 s counts one off, walking or standing.
    double departed = Time::TimeSinceStart();
    int steps = 0;
    float last = drawn;
    // The longest wait of 12 takes about 13 steps, or 6.5 s, so the 20 s limit is reached only if
    // he never leaves.
    while (guard->CurrentPatrolPointIndex == 1 && Time::TimeSinceStart() - departed < 20) {
        f.Step();
        if (guard->PatrolCoolDown != last) {
            // The step on which he leaves also draws a new wait, so counting down by one holds
            // only while the index is unchanged.
            if (guard->CurrentPatrolPointIndex == 1) {
                EXPECT_FLOAT_EQ(guard->PatrolCoolDown, last - 1);
            }
            last = guard->PatrolCoolDown;
            ++steps;
        }
    }
    ASSERT_EQ(guard->CurrentPatrolPointIndex, 0) << "never left Post A";
    // It left at the first step that found the wait used up and the guard arrived (the walk
    // of 4 units at 2 units per second takes 4 steps).
    int expected = std::max(static_cast<int>(std::ceil(drawn)), 4) + 1;
    EXPECT_NEAR(steps, expected, 1);
    EXPECT_NEAR(Time::TimeSinceStart() - departed, 0.5 * steps, 1.0 / 30);
}

TEST_F(Walkers, StartingThePatrolAgainKeepsItsWaypointsAndASinglePatrolLoop) {
    auto* guard = Get<BaseCharacter>(f, "Guard");
    guard->MaxPatrolDelay = 20;
    f.StepSeconds(2.05f);
    ASSERT_TRUE(guard->IsPatrolling);
    // A level script starting the patrol of a character that already patrols.
    guard->SetPatrolPoints();
    guard->PatrolUpdate();
    EXPECT_EQ(guard->PatrolPoints.size(), 2u);
    // A known value replaces the random one. The next second holds two patrol steps, giving 8,
    // while two loops running side by side would give 6.
    guard->PatrolCoolDown = 10;
    f.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(guard->PatrolCoolDown, 8);
}

TEST_F(Walkers, APatrollingCharacterThatFindsATargetStopsPatrollingAtTheNextStep) {
    auto* guard = Get<BaseCharacter>(f, "Guard");
    f.StepSeconds(2.6f);
    ASSERT_TRUE(guard->IsPatrolling);
    ASSERT_TRUE(guard->SlowMove);
    guard->CombatTarget = TargetOf(Get<BaseCharacter>(f, "Leader"));
    // Long enough for one patrol step, which is where the new target is noticed.
    f.StepSeconds(0.55f);
    EXPECT_FALSE(guard->IsPatrolling);
    EXPECT_FALSE(guard->SlowMove);
    EXPECT_FLOAT_EQ(Get<NavAgent>(f, "Guard")->Speed(), 6);
}

TEST_F(Walkers, ACombatTargetOnTheCharactersOwnSideIsDroppedTheNextFrame) {
    auto* follower = Get<BaseCharacter>(f, "Follower");
    auto* guard = Get<BaseCharacter>(f, "Guard");
    f.Step();
    follower->CombatTarget = TargetOf(Get<BaseCharacter>(f, "Leader"));
    // The guard is on the other side from the leader and acts as the control: the same target is
    // dropped by one and kept by the other.
    guard->CombatTarget = TargetOf(Get<BaseCharacter>(f, "Leader"));
    f.Step();
    EXPECT_FALSE(follower->CombatTarget);
    EXPECT_TRUE(guard->CombatTarget);
}

TEST_F(Walkers, PatrollersAndFollowersFaceTheWayTheyWalk) {
    // Cosine of the angle between where a character looks and where a point lies, on the ground
    // plane. The point must not be at the character's own place, as a zero vector cannot be
    // normalized. A result above 0.95 means within about 18 degrees.
    auto facing = [&](const char* who, Vec3 toward) {
        Vec3 fwd = f.Find(who)->GetTransform().Forward();
        Vec3 to = toward - At(who);
        fwd.y = to.y = 0;
        return glm::dot(glm::normalize(fwd), glm::normalize(to));
    };
    // Each arrival at a post, facing it; the turn between posts takes a moment at the agent's rate.
    int arrivals = 0;
    const char* last = nullptr;
    for (int i = 0; i < 60 * 20 && arrivals < 3; ++i) {
        f.Step();
        for (const char* post : {"Post A", "Post B"}) {
            // Measured from 0.6 away, while the direction to the post is still well defined. The
            // post reached last is skipped, so each arrival counts once.
            if (post == last || Flat(At("Guard"), At(post)) > 0.6f) continue;
            SCOPED_TRACE(post);
            EXPECT_GT(facing("Guard", At(post)), 0.95f);
            last = post;
            ++arrivals;
        }
    }
    EXPECT_EQ(arrivals, 3);
    // The follower came up to its leader and looks at him.
    EXPECT_GT(facing("Follower", At("Leader")), 0.95f);
}

TEST_F(Walkers, AFollowerWalksUpToItsFollowDistanceAndStandsButNotWhileItHasACombatTarget) {
    auto* follower = Get<BaseCharacter>(f, "Follower");
    f.StepSeconds(6);
    // The follower stops 8 units short of the leader.
    EXPECT_NEAR(Flat(At("Follower"), At("Leader")), 8, 0.5);
    EXPECT_LT(glm::length(Get<NavAgent>(f, "Follower")->Velocity()), 0.05f);

    // The leader walks off; a follower busy with an enemy stays put.
    follower->CombatTarget = TargetOf(Get<BaseCharacter>(f, "Guard"));
    // The leader's walk opens the gap well beyond 8, so a follower free to move would set off.
    Get<NavAgent>(f, "Leader")->SetDestination({10, 0, 20});
    Vec3 held = At("Follower");
    f.StepSeconds(3);
    EXPECT_LT(Flat(At("Follower"), held), 0.2f);
    // Clearing the target is all it takes for the following to resume.
    follower->CombatTarget = nullptr;
    f.StepSeconds(8);
    EXPECT_NEAR(Flat(At("Follower"), At("Leader")), 8, 0.5);
}

TEST_F(Walkers, AScriptedJumpFollowsItsArcPeaksAtHalfTimeAndLandsExactlyOnItsEnd) {
    struct Case {
        const char* Name;
        Vec3 End;
        float Tolerance;
    } cases[] = {
        {"Jumper", {3, 0, -7}, 0.02f},
        // Made dynamic for the jump, the body also falls a little between the frames that place it.
        {"Heavy Jumper", {-6, 0, -5}, 0.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // With 0.01 s steps the jump's 0.6 s make 60 frames, and the peak falls on frame 30.
        vovo::test::SceneFixture g(0.01f);
        ASSERT_TRUE(g.LoadFixture("char-walkers"));
        auto* jumper = Get<BaseCharacter>(g, c.Name);
        auto* agent = Get<NavAgent>(g, c.Name);
        g.Step(5);
        Vec3 start = jumper->GetTransform().Position();
        Vec3 end(c.End.x, start.y, c.End.z);  // a landing on the mesh surface
        jumper->StartJump(end);
        EXPECT_TRUE(jumper->IsJumping);
        // The agent is off during the jump and on again after it, so that the arc alone moves the
        // character.
        EXPECT_FALSE(agent->Enabled());
        if (auto* body = jumper->GetComponent<Rigidbody>()) {
            EXPECT_FALSE(body->IsKinematic());
        }
        // The arc peaks 2 above the average of start and end height. Here both are equal, so it is
        // 2 above the ground.
        float peak = 2 + (start.y + end.y) / 2;
        float highest = -1;
        int highestFrame = 0;
        int frames = 0;
        // The cap ends the loop if a jump never finishes, and the frame count below then fails.
        while (jumper->IsJumping && frames < 200) {
            g.Step();
            ++frames;
            float y = jumper->GetTransform().Position().y;
            if (y > highest) {
                highest = y;
                highestFrame = frames;
            }
        }
        EXPECT_NEAR(frames, 60, 1);
        EXPECT_NEAR(highestFrame, 30, 1);
        EXPECT_NEAR(highest, peak, c.Tolerance);
        // Exact equality is intended: the landing puts the character on the end point itself,
        // whatever the frames before added up to.
        EXPECT_EQ(jumper->GetTransform().Position(), end);
        EXPECT_TRUE(agent->Enabled());
        if (auto* body = jumper->GetComponent<Rigidbody>()) {
            EXPECT_TRUE(body->IsKinematic());
        }
        if (auto* anim = jumper->GetComponent<Animator>()) {
            EXPECT_FALSE(anim->GetBool("IsJumping"));
        }
    }
}

TEST_F(Walkers, TheJumpBlendsTheGroundPositionLinearly) {
    vovo::test::SceneFixture g(0.01f);
    ASSERT_TRUE(g.LoadFixture("char-walkers"));
    auto* jumper = Get<BaseCharacter>(g, "Jumper");
    g.Step(5);
    Vec3 start = jumper->GetTransform().Position();
    Vec3 end(3, 0, -4);
    jumper->StartJump(end);
    g.Step(15);  // a quarter of the way
    Vec3 p = jumper->GetTransform().Position();
    EXPECT_NEAR(p.x, start.x + (end.x - start.x) * 0.25f, 0.01);
    EXPECT_NEAR(p.z, start.z + (end.z - start.z) * 0.25f, 0.01);
    // Height rises linearly to the peak over the first half, so a quarter of the way through the
    // jump it has made half of the rise. A parabola would already be at three quarters.
    EXPECT_NEAR(p.y, start.y + (2 + (start.y + end.y) / 2 - start.y) * 0.5f, 0.01);
    EXPECT_TRUE(Get<Animator>(g, "Jumper")->GetBool("IsJumping"));
}

TEST_F(Walkers, TheTargetCheckDropsACombatTargetBeyondThirtyAndABasicTargetBeyondTwentyFive) {
    // The jumper stands at z -10, so the targets are 20, 27 and 31 away. The middle one lies
    // between the two limits and separates them.
    struct Case {
        Vec3 TargetAt;
        bool KeepsCombat;
        bool KeepsBasic;
    } cases[] = {
        {{0, 0, -10 + 20}, true, true},
        {{0, 0, -10 + 27}, true, false},
        {{0, 0, -10 + 31}, false, false},
    };
    for (const auto& c : cases) {
        vovo::test::SceneFixture g;
        ASSERT_TRUE(g.LoadFixture("char-walkers"));
        EventLog events;
        auto* jumper = Get<BaseCharacter>(g, "Jumper");
        auto* leader = Get<BaseCharacter>(g, "Leader");
        g.Step();
        auto* target = leader->GetObject().AddComponent<TargetableObject>();
        target->BaseCharacter = leader;
        leader->GetTransform().SetPosition(c.TargetAt);
        // Switched off so that the agent does not move the leader from the place just set.
        Get<NavAgent>(g, "Leader")->SetEnabled(false);
        jumper->IsEnemy = true;  // an opponent, so the same-side rule leaves it alone
        jumper->CombatTarget = target;
        jumper->BasicTarget = target;
        g.StepSeconds(0.55f);
        SCOPED_TRACE(c.TargetAt.z);
        EXPECT_EQ(static_cast<bool>(jumper->CombatTarget), c.KeepsCombat);
        EXPECT_EQ(static_cast<bool>(jumper->BasicTarget), c.KeepsBasic);
        // The event goes with the combat target alone: at 27 the basic target is lost and nothing
        // is raised.
        EXPECT_EQ(events.Count(GameEvents::PlayerTargetDisengaged), c.KeepsCombat ? 0u : 1u);
    }
}

TEST_F(Walkers, ACharacterSetDeadInTheSceneDiesOneSecondAfterItStarts) {
    vovo::test::SceneFixture g;
    ASSERT_TRUE(g.LoadText(R"([
      {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "Size": [10, 1, 10]}]},
      {"name": "Fallen", "components": [
        {"type": "NavAgent"},
        {"type": "Animator", "Parameters": [{"Name": "Death", "Type": "Bool"}]},
        {"type": "BaseCharacter", "Dead": true, "Health": 10}]}
    ])"));
    auto* fallen = Get<BaseCharacter>(g, "Fallen");
    auto* anim = Get<Animator>(g, "Fallen");
    // 0.95 s and then 1.05 s bracket the one-second mark. Until then the character keeps its
    // health although Dead is set.
    g.StepSeconds(0.95f);
    EXPECT_FALSE(anim->GetBool("Death"));
    EXPECT_EQ(fallen->Health, 10);
    g.StepSeconds(0.1f);
    EXPECT_TRUE(anim->GetBool("Death"));
    EXPECT_EQ(fallen->Health, 0);
}

TEST_F(Walkers, AStartDestinationSendsACharacterOffOneSecondAfterItStarts) {
    vovo::test::SceneFixture g;
    ASSERT_TRUE(g.LoadText(
        R"({"settings": {"navigation": {"agentRadius": 0.4, "agentHeight": 2, "agentClimb": 0.4, "agentSlope": 45,
                                  "walkableLayers": ["Default"]}}, "objects": [
      {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "Size": [30, 1, 30]}]},
      {"name": "Walker", "layer": "Characters", "components": [
        {"type": "NavAgent", "Speed": 4},
        {"type": "BaseCharacter", "StartDestination": [6, 0, 0]}]}
    ]})"));
    g.StepSeconds(0.9f);
    EXPECT_EQ(Get<NavAgent>(g, "Walker")->Velocity(), Vec3(0));
    // 6 units at speed 4 take 1.5 s, and 0.1 s of the delay is left, so 3 s are ample.
    g.StepSeconds(3);
    EXPECT_LT(Flat(g.Find("Walker")->GetTransform().Position(), {6, 0, 0}), 0.3f);
}

TEST_F(Walkers, ASittingCharacterStaysPutWithZeroSpeedsUntilItStands) {
    auto* jumper = Get<BaseCharacter>(f, "Jumper");
    auto* agent = Get<NavAgent>(f, "Jumper");
    auto* anim = Get<Animator>(f, "Jumper");
    f.Step();
    // Given before sitting and not repeated, so the walk after Stand shows that the destination
    // outlives the sitting.
    agent->SetDestination({0, 0, -4});
    f.StepSeconds(0.5f);
    jumper->Sit();
    EXPECT_TRUE(anim->GetBool("Sitting"));
    Vec3 seat = At("Jumper");
    f.StepSeconds(1);
    // Compared exactly, as a seated character must not drift at all.
    EXPECT_EQ(At("Jumper"), seat);
    EXPECT_EQ(agent->Speed(), 0);
    EXPECT_EQ(anim->GetFloat("Speed"), 0);
    jumper->Stand();
    EXPECT_FALSE(anim->GetBool("Sitting"));
    f.StepSeconds(3);
    EXPECT_LT(Flat(At("Jumper"), {0, 0, -4}), 0.5f);
}

TEST_F(Walkers, AHitCharacterIsHeldStill) {
    auto* jumper = Get<BaseCharacter>(f, "Jumper");
    f.Step();
    Get<NavAgent>(f, "Jumper")->SetDestination({0, 0, 0});
    f.StepSeconds(0.5f);
    jumper->Hit = true;
    f.Step();
    // Taken one frame after the hit, so movement in the frame that stops him is not counted.
    Vec3 held = At("Jumper");
    f.StepSeconds(0.5f);
    EXPECT_LT(Flat(At("Jumper"), held), 1e-4f);
    jumper->Hit = false;
    f.StepSeconds(0.5f);
    // He walks on to the same destination as soon as the flag is cleared, without being sent
    // again.
    EXPECT_GT(Flat(At("Jumper"), held), 0.5f);
}

}  // namespace
