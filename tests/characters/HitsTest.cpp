/*
 * Checks what blows, pushes, death, revival and mind control do to a character, and when each
 * effect ends. The tests lower Health themselves before calling SetHit, which kills when none is
 * left and otherwise makes the victim flinch or fall. The clock is then stepped to just before and
 * just after a delayed change is due. Finished deaths are recorded in the static
 * GameManager::DeadCharacterStates, so the tests count its entries to catch a death recorded
 * twice.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "characters/base/AnimParams.h"
#include "characters/targeting/TargetableObject.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "interface/items/ConsumableItem.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleEffect.h"
#include "tests/characters/CombatFixture.h"

using namespace platform;
using vovo::test::Combat;

namespace {

float Yaw(BaseCharacter& c) {
    return c.GetTransform().EulerAngles().y;
}

// The flinch direction is measured in the victim's own axes after any turn. An attacker at world
// -x of a victim facing -z gives (1, 0), and the height of 5 in that row must not count. Once the
// victim has turned to face the attacker, the same side gives (0, 1). With no offset there is no
// direction, so both values stay 0 and he keeps his yaw.
TEST_F(Combat, AHitFlinchesTowardTheAttackerForAQuarterSecondAndAKnockDownFloorsForLonger) {
    struct Case {
        const char* Name;
        Vec3 AttackerOffset;  // from the victim, in world axes
        bool LookAt;
        bool KnockDown;
        // Expected animator values: x is the victim's right and z his front. The knock-down row
        // never has them compared.
        float HitX, HitZ;
    } cases[] = {
        // Armoury faces -z, so world -x is his right.
        {"from his right", {-3, 5, 0}, false, false, 1, 0},
        {"turned to face the attacker", {-3, 0, 0}, true, false, 0, 1},
        {"an attacker standing on him", {0, 0, 0}, true, false, 0, 0},
        {"knocked down", {0, 0, 3}, true, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new scene for each row, so a flinch or fall still running in one cannot leak into the
        // next.
        vovo::test::SceneFixture fx;
        ASSERT_TRUE(fx.LoadFixture("char-combat"));
        fx.Step();
        vovo::test::EventLog heard;
        BaseCharacter& victim = *vovo::test::Get<BaseCharacter>(fx, "Armoury");
        Animator& a = *victim.GetComponent<Animator>();
        // Both are switched on only so that the hit can be seen to switch them off.
        victim.IsPatrolling = true;
        victim.SlowMove = true;
        float yawBefore = Yaw(victim);

        victim.SetHit(victim.GetTransform().Position() + c.AttackerOffset, true, c.LookAt, c.KnockDown);
        EXPECT_TRUE(victim.Hit);
        EXPECT_EQ(heard.Count(GameEvents::DaredevDaredevTakesDamage), 1u);
        EXPECT_FALSE(victim.IsPatrolling);
        EXPECT_FALSE(victim.SlowMove);
        // Normalising the zero offset of an attacker standing on the victim would put NaN into the
        // animator.
        EXPECT_FALSE(std::isnan(a.GetFloat(AnimParams::HitX)) || std::isnan(a.GetFloat(AnimParams::HitZ)));
        if (c.AttackerOffset == Vec3(0)) {
            EXPECT_NEAR(Yaw(victim), yawBefore, 1e-3f) << "no turn";
        }

        if (!c.KnockDown) {
            EXPECT_TRUE(a.GetBool(AnimParams::Hit));
            EXPECT_NEAR(a.GetFloat(AnimParams::HitX), c.HitX, 1e-4f);
            EXPECT_NEAR(a.GetFloat(AnimParams::HitZ), c.HitZ, 1e-4f);
            EXPECT_TRUE(victim.CanMove);
            // Still flinching at 0.2 s and over it by 0.3 s, which brackets the quarter second.
            fx.StepSeconds(0.2f);
            EXPECT_TRUE(victim.Hit);
            fx.StepSeconds(0.1f);
            EXPECT_FALSE(victim.Hit);
            EXPECT_FALSE(a.GetBool(AnimParams::Hit));
            continue;
        }
        EXPECT_TRUE(a.GetBool(AnimParams::Death));
        EXPECT_FALSE(a.GetBool(AnimParams::Hit));
        EXPECT_FALSE(victim.CanMove);
        // A knock-down ends in two stages: Hit and the Death pose are cleared between 1.2 and 1.3
        // s, but CanMove returns only by 1.55 s, so he cannot walk while he is getting up.
        fx.StepSeconds(1.2f);
        EXPECT_TRUE(victim.Hit);
        fx.StepSeconds(0.1f);
        EXPECT_FALSE(victim.Hit);
        EXPECT_FALSE(a.GetBool(AnimParams::Death)) << "he gets up";
        EXPECT_FALSE(victim.CanMove);
        fx.StepSeconds(0.25f);
        EXPECT_TRUE(victim.CanMove);
    }
}

// The swing is begun first so that death has something to interrupt. The killing blow sets Dead
// and the Death pose within the call itself. Disabling the components, writing the record and
// dropping the held item wait for a delayed second step, and the blow between the two must not
// start another death.
TEST_F(Combat, ABlowAtNoHealthKillsAtOnceAndTheDeathIsFinishedATenthOfASecondLater) {
    Animator& a = AnimatorOf(*armoury);
    float yawBefore = Yaw(*armoury);
    armoury->SwordSwing();
    armoury->Health = 0;
    armoury->SetHit(hero->GetTransform().Position(), true, true, false);

    EXPECT_TRUE(armoury->Dead);
    EXPECT_TRUE(armoury->Hit);
    EXPECT_TRUE(a.GetBool(AnimParams::Death));
    EXPECT_FALSE(a.GetBool(AnimParams::Hit)) << "no flinch";
    EXPECT_FALSE(a.GetBool(AnimParams::SwordSwing));
    for (int layer = AnimLayers::First; layer <= AnimLayers::Last; ++layer)
        EXPECT_EQ(a.GetLayerWeight(layer), 0) << layer;
    // Yaw wraps at 360, so a plain difference can mislead: from 355 to 5 it is -350, which
    // remainder turns into the real 10 degrees.
    float turn = std::remainder(Yaw(*armoury) - yawBefore, 360.0f);
    EXPECT_LE(std::fabs(turn), 20.001f);
    EXPECT_EQ(events.Count(GameEvents::DaredevDaredevDeath), 1u);
    EXPECT_EQ(events.Count(GameEvents::DaredevDaredevTakesDamage), 0u);

    // A second blow in the moment before the death is finished changes nothing.
    armoury->SetHit(hero->GetTransform().Position(), true, true, false);
    EXPECT_EQ(events.Count(GameEvents::DaredevDaredevDeath), 1u);

    ASSERT_EQ(armoury->HoldingItems.size(), 1u);
    // Taken while the item is still held, because the same object is looked at again after it has
    // left the character.
    Object& key = armoury->HoldingItems[0]->GetObject();
    EXPECT_FALSE(key.ActiveSelf()) << "held items are hidden";
    f.StepSeconds(0.12f);
    EXPECT_FALSE(armoury->Enabled());
    EXPECT_FALSE(armoury->GetComponent<NavAgent>()->Enabled());
    EXPECT_FALSE(armoury->GetComponent<Collider>()->Enabled());
    EXPECT_FALSE(armoury->TargetableObject->Enabled());
    // Two blows landed, yet there is one record.
    ASSERT_EQ(GameManager::DeadCharacterStates.size(), 1u);
    const CharacterState& record = GameManager::DeadCharacterStates[0];
    EXPECT_EQ(record.CharacterName, "Armoury");
    EXPECT_EQ(record.Health, 0);
    EXPECT_NEAR(math::Distance(record.Position.ToVector3(), armoury->GetTransform().Position()), 0, 1e-4f);
    EXPECT_NEAR(record.Rotation.y, Yaw(*armoury), 1e-3f);

    EXPECT_TRUE(key.ActiveSelf()) << "the held item lies in the scene";
    EXPECT_EQ(key.GetTransform().Parent(), nullptr);
    EXPECT_NEAR(
        math::Distance(key.GetTransform().Position(), armoury->GetTransform().Position() + Vec3(0, 1, 0)), 0,
        1e-4f)
        << "where the character was";

    // The swing begun before the death is still cleared on time.
    EXPECT_TRUE(armoury->SwingingSword);
    // The character component is already disabled by now, so this holds only while its delayed
    // calls keep running when it is off.
    f.StepSeconds(0.7f);
    EXPECT_FALSE(armoury->SwingingSword);
}

// The death event counts enemies only. Health of -5 also shows that dying brings it up to 0.
TEST_F(Combat, AFriendlyCharacterDiesWithoutTheEnemyDeathEvent) {
    BaseCharacter* ally = Character("Ally");
    ally->Health = -5;
    ally->SetHit(hero->GetTransform().Position(), true, true, false);
    EXPECT_TRUE(ally->Dead);
    EXPECT_EQ(ally->Health, 0);
    EXPECT_EQ(events.Count(GameEvents::DaredevDaredevDeath), 0u);
}

// The flinch's delayed end is still pending when Die is called. It may clear Hit, but must leave
// the Death pose alone; 0.3 s is long enough for it to have run.
TEST_F(Combat, AFlinchClearedAfterADeathLeavesTheBodyDown) {
    armoury->SetHit(hero->GetTransform().Position(), false, true, false);
    armoury->Die();
    f.StepSeconds(0.3f);
    EXPECT_FALSE(armoury->Hit);
    EXPECT_TRUE(AnimatorOf(*armoury).GetBool(AnimParams::Death));
}

// UnDie has to undo both halves of a death: the flags and pose, and the components switched off a
// moment later. Walking more than 2 units proves that the agent really works again, and also
// separates the two places of death, so a record kept from the first one would fail the last
// check.
TEST_F(Combat, ARevivedCharacterStandsOnHisAgentAndWalksAndDyingAgainKeepsOneRecordWithTheLaterPlace) {
    BaseCharacter& grunt = *Character("Grunt");
    grunt.Health = 0;
    grunt.SetHit(hero->GetTransform().Position(), true, true, false);
    f.StepSeconds(0.2f);
    ASSERT_FALSE(grunt.Enabled());

    grunt.Health = 20;  // as the level scripts do
    grunt.UnDie();
    EXPECT_FALSE(grunt.Dead);
    EXPECT_FALSE(grunt.Hit) << "not left frozen by the killing blow";
    EXPECT_FALSE(AnimatorOf(grunt).GetBool(AnimParams::Death));
    EXPECT_TRUE(grunt.Enabled());
    EXPECT_TRUE(grunt.GetComponent<Collider>()->Enabled());
    EXPECT_TRUE(grunt.TargetableObject->Enabled());
    NavAgent& agent = *grunt.GetComponent<NavAgent>();
    ASSERT_TRUE(agent.Enabled());
    Vec3 start = grunt.GetTransform().Position();
    agent.SetDestination(start + Vec3(0, 0, -6));
    f.StepSeconds(1.5f);
    EXPECT_GT(math::Distance(grunt.GetTransform().Position(), start), 2);

    grunt.Die();
    f.StepSeconds(0.2f);
    ASSERT_EQ(GameManager::DeadCharacterStates.size(), 1u);
    Vec3 recorded = GameManager::DeadCharacterStates[0].Position.ToVector3();
    EXPECT_NEAR(math::Distance(recorded, grunt.GetTransform().Position()), 0, 1e-4f);
    EXPECT_GT(math::Distance(recorded, start), 2);
}

// A push hands the body from the agent to physics and back: the agent goes off and the body stops
// being kinematic, then after a second both are restored and 5 health is taken. The checks at
// about 0.9 and 1.05 s lie either side of that moment.
TEST_F(Combat, APushSlidesTheBodyAndHurtsItASecondLater) {
    NavAgent& agent = *armoury->GetComponent<NavAgent>();
    Rigidbody& body = *armoury->GetComponent<Rigidbody>();
    Vec3 start = armoury->GetTransform().Position();
    armoury->ForceSlide({2, 0, 0});
    EXPECT_FALSE(agent.Enabled());
    EXPECT_FALSE(body.IsKinematic());
    f.Step();
    EXPECT_NEAR(body.Velocity().x, 15, 1.5f);
    f.StepSeconds(0.9f);
    EXPECT_GT(armoury->GetTransform().Position().x - start.x, 3) << "slid along the push";
    EXPECT_EQ(armoury->Health, 30);
    EXPECT_FALSE(armoury->Hit);
    f.StepSeconds(0.15f);
    EXPECT_TRUE(agent.Enabled());
    EXPECT_TRUE(body.IsKinematic());
    EXPECT_EQ(armoury->Health, 25);
    EXPECT_TRUE(armoury->Hit);
    EXPECT_EQ(events.Count(GameEvents::DaredevDaredevTakesDamage), 0u) << "the push raises no damage event";

    // Without a body there is no slide, but the push still hurts; five health or less kills.
    BaseCharacter& grunt = *Character("Grunt");
    grunt.Health = 5;
    Vec3 gruntStart = grunt.GetTransform().Position();
    grunt.ForceSlide({1, 0, 0});
    f.StepSeconds(1.05f);
    EXPECT_LT(math::Distance(grunt.GetTransform().Position(), gruntStart), 0.2f);
    EXPECT_TRUE(grunt.Dead);
}

// The delayed end of the push must not treat the dead as living: it makes the body kinematic again
// but leaves the agent off and adds no second record. No enemy death event comes either, since Die
// was called directly and not through a killing SetHit.
TEST_F(Combat, APushOnABodyThatDiedMeanwhileOnlyBringsItToRest) {
    NavAgent& agent = *armoury->GetComponent<NavAgent>();
    armoury->ForceSlide({1, 0, 0});
    armoury->Die();
    f.StepSeconds(1.1f);
    EXPECT_EQ(events.Count(GameEvents::DaredevDaredevDeath), 0u);
    EXPECT_FALSE(agent.Enabled());
    EXPECT_TRUE(armoury->GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_EQ(armoury->Health, 0);
    EXPECT_EQ(GameManager::DeadCharacterStates.size(), 1u);

    // With no hero the push still ends and hurts, but nobody is there to be hit by.
    GameManager::CurrentPlayerCharacter = nullptr;
    BaseCharacter& grunt = *Character("Grunt");
    grunt.ForceSlide({1, 0, 0});
    f.StepSeconds(1.05f);
    EXPECT_EQ(grunt.Health, 15);
    EXPECT_FALSE(grunt.Hit);
    EXPECT_TRUE(grunt.GetComponent<NavAgent>()->Enabled());
}

// The first call would end at 2 s. The renewal at 1.5 s moves the end to 3.5 s, so at 2.5 s he is
// still on the hero's side and at 3.6 s he is an enemy again, without a follow target or crazy
// eyes.
TEST_F(Combat, MindControlWearsOffAfterItsDelayAndARenewalMovesTheEnd) {
    BaseCharacter& grunt = *armoury;  // he has a head for the eyes
    ASSERT_TRUE(grunt.CrazyEyesParticleSystem);
    // The controlled state is set up by hand here; FreeFromMindControl is only what ends it.
    grunt.IsEnemy = false;
    grunt.FollowTarget = &hero->GetObject();
    grunt.EnableCrazyEyes();
    EXPECT_TRUE(grunt.CrazyEyesParticleSystem->GetObject().ActiveSelf());

    grunt.FreeFromMindControl(2);
    f.StepSeconds(1.5f);
    grunt.FreeFromMindControl(2);
    f.StepSeconds(1);
    EXPECT_FALSE(grunt.IsEnemy) << "renewed";
    EXPECT_TRUE(grunt.FollowTarget);
    f.StepSeconds(1.1f);
    EXPECT_TRUE(grunt.IsEnemy);
    EXPECT_FALSE(grunt.FollowTarget);
    EXPECT_FALSE(grunt.CrazyEyesParticleSystem->GetObject().ActiveSelf());
}

}  // namespace
