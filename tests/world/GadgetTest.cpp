/*
 * These tests fire the hero's beam gadget in a small school scene and check the beam objects, the
 * events raised, and what happens to characters and cages in its way. A shot is a press through
 * ReleaseDuveru, a stretch of simulated time, and a let-go through ClearDuveru. The beam comes on
 * with a delay after the press, so the time stepped between the two calls decides whether anything
 * is hit at all.
 */
#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "characters/targeting/TargetableObject.h"
#include "characters/weapons/Duveru.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "platform/navigation/NavAgent.h"
#include "platform/render/ParticleEffect.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"
#include "world/cages/Cage.h"

using namespace platform;
using vovo::test::EventLog;
using vovo::test::Get;

namespace {

class Gadget : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so the bodies can use hero and
        // gadget without checking them.
        ASSERT_TRUE(f.LoadFixture("school-gadget"));
        f.StepSeconds(0.6f);  // the start's beam stop has passed
        hero = Get<BaseCharacter>(f, "Vovo");
        gadget = Get<Duveru>(f, "Vovo/Gadget");
    }
    // Goes through the gadget's own transform by child name, so a beam that is switched off can
    // still be fetched and asked for its state.
    Object* Beam(const char* name) {
        return f.World().FindObjectOfType<Duveru>(true)->GetObject().GetTransform().Find(name);
    }
    // The hero's gadget button: pressed, then held for a while.
    void FireFor(DuveruMode mode, float seconds) {
        // The time includes the delay before the beam: it is still off 0.25 s after the press and
        // on at 0.35 s, so a hold of 0.4 s leaves at least 0.05 s of beam.
        hero->ReleaseDuveru(mode);
        f.StepSeconds(seconds);
        hero->ClearDuveru();
        f.Step();
    }
    vovo::test::SceneFixture f;
    BaseCharacter* hero = nullptr;
    Duveru* gadget = nullptr;
};

TEST_F(Gadget, ABeamStartsAFifthOfASecondAfterThePressWithItsEventAndALetGoBeforeThenFiresNothing) {
    for (const char* name : {"Unlock Beam", "Mind Beam", "Push Beam"})
        EXPECT_FALSE(Beam(name)->ActiveSelf()) << name;
    EventLog events;
    hero->ReleaseDuveru(DuveruMode::MindControl);
    // The two waits bracket the start: nothing at 0.25 s, beam and event by 0.35 s.
    f.StepSeconds(0.25f);
    EXPECT_FALSE(Beam("Mind Beam")->ActiveSelf());
    f.StepSeconds(0.1f);
    EXPECT_TRUE(Beam("Mind Beam")->ActiveSelf());
    EXPECT_TRUE(Beam("Mind Beam")->GetComponent<ParticleEffect>()->IsEmitting());
    EXPECT_EQ(events.Count(GameEvents::DuveruDuveruMindControl), 1u);
    hero->ClearDuveru();
    EXPECT_FALSE(Beam("Mind Beam")->ActiveSelf());
    // The mind beam ends with this same stop event, although its name speaks of the unlock beam.
    EXPECT_EQ(events.Count(GameEvents::DuveruDuveruUnlockBeamStop), 1u);

    events.Clear();
    hero->ReleaseDuveru(DuveruMode::PushPull);
    f.StepSeconds(0.2f);
    hero->ClearDuveru();
    // A full second outlasts the start delay, so a start left pending by the early let-go would
    // show up here.
    f.StepSeconds(1);
    EXPECT_FALSE(Beam("Push Beam")->ActiveSelf());
    EXPECT_EQ(events.Count(GameEvents::DuveruDuveruPush), 0u);
    // Letting go raises the stop event even though no beam came on. The log was cleared above, so
    // this one belongs to the second press.
    EXPECT_EQ(events.Count(GameEvents::DuveruDuveruUnlockBeamStop), 1u);
    EXPECT_EQ(Get<BaseCharacter>(f, "Grunt")->Health, 20);

    gadget->Hide();
    EXPECT_FALSE(gadget->IsShowing());
    gadget->Show();
    EXPECT_TRUE(gadget->IsShowing());
}

TEST_F(Gadget, ThePushBeamShovesLiveEnemiesAwayFromTheHeroAndSparesAllies) {
    Object* grunt = f.Find("Grunt");
    Object* friendly = f.Find("Friend");
    Vec3 gruntStart = grunt->GetTransform().Position();
    Vec3 friendStart = friendly->GetTransform().Position();
    // Unit vector from hero to grunt. The dot product below then counts just the movement straight
    // away from the hero; a sideways slide adds nothing.
    Vec3 away = math::Normalized(gruntStart - hero->GetTransform().Position());
    hero->ReleaseDuveru(DuveruMode::PushPull);
    f.StepSeconds(0.5f);
    hero->ClearDuveru();
    f.StepSeconds(0.7f);
    float pushed = glm::dot(grunt->GetTransform().Position() - gruntStart, away);
    EXPECT_GT(pushed, 1.5f);
    EXPECT_LT(math::Distance(friendly->GetTransform().Position(), friendStart), 0.05f);
    f.StepSeconds(0.2f);
    EXPECT_EQ(grunt->GetComponent<BaseCharacter>()->Health, 15);  // the blow that ends the push
}

TEST_F(Gadget, TheMindControlBeamTurnsAnEnemyIntoAFollowerForTenToTwentyFourSecondsAndAnotherHitRenewsIt) {
    auto* grunt = Get<BaseCharacter>(f, "Grunt");
    // Set by hand so that the conversion has a target to clear.
    hero->CombatTarget = grunt->TargetableObject;
    FireFor(DuveruMode::MindControl, 0.4f);
    // Read after the let-go, so it lies slightly later than the hit itself. The bounds below have
    // to allow for that.
    double controlled = f.World().GetTime().Now;
    EXPECT_FALSE(grunt->IsEnemy);
    EXPECT_EQ(grunt->FollowTarget.Get(), &hero->GetObject());
    EXPECT_FLOAT_EQ(grunt->FollowDistance, 5);
    EXPECT_FALSE(grunt->CombatTarget);
    EXPECT_FALSE(hero->CombatTarget);  // no longer the hero's target
    ASSERT_TRUE(grunt->CrazyEyesParticleSystem);
    EXPECT_TRUE(grunt->CrazyEyesParticleSystem->GetObject().ActiveSelf());
    // A second hit 15 s on gives him at least ten more, past the longest first control.
    f.StepSeconds(static_cast<float>(controlled + 15 - f.World().GetTime().Now));
    FireFor(DuveruMode::MindControl, 0.4f);
    // The first control lasts 24 s at most and is over by now. The second hit came after second
    // 15, and ten more seconds carry it past 25, so he must still follow.
    f.StepSeconds(static_cast<float>(controlled + 24.5 - f.World().GetTime().Now));
    EXPECT_FALSE(grunt->IsEnemy);
    // This reaches 40.5 s. The second hit came by about 15.4 s, and with the longest control of 24
    // s it ends by about 39.4 s.
    f.StepSeconds(16);
    EXPECT_TRUE(grunt->IsEnemy);
    EXPECT_FALSE(grunt->FollowTarget);
    EXPECT_FALSE(grunt->CrazyEyesParticleSystem->GetObject().ActiveSelf());
    EXPECT_FLOAT_EQ(grunt->FollowDistance, 5);
}

TEST_F(Gadget, WithoutARenewalTheControlEndsWithinTwentyFourSeconds) {
    auto* grunt = Get<BaseCharacter>(f, "Grunt");
    FireFor(DuveruMode::MindControl, 0.4f);
    // Just short of the shortest control of ten seconds; the further 15 s make 24.5, just past the
    // longest.
    f.StepSeconds(9.5f);
    EXPECT_FALSE(grunt->IsEnemy);
    f.StepSeconds(15);
    EXPECT_TRUE(grunt->IsEnemy);
    EXPECT_FALSE(Get<BaseCharacter>(f, "Friend")->FollowTarget);  // an ally without a leader stays as he was
}

TEST_F(Gadget, TheUnlockBeamOpensOnlyTheCageInTheHerosArea) {
    EXPECT_EQ(f.Find("West Cage")->Layer(), 12);  // from the floor under it
    EXPECT_EQ(f.Find("East Cage")->Layer(), 13);
    EventLog events;
    FireFor(DuveruMode::Unlock, 0.4f);
    EXPECT_TRUE(Get<Cage>(f, "West Cage")->IsOpening());
    EXPECT_FALSE(Get<Cage>(f, "East Cage")->IsOpening());
    EXPECT_EQ(events.Count(GameEvents::DuveruDuveruCageUnlock), 1u);
    EXPECT_EQ(events.Count(GameEvents::DuveruFreeKids), 1u);
    // The log is not cleared between the shots, so a count still at one shows that the second shot
    // raised no unlock event.
    FireFor(DuveruMode::Unlock, 0.4f);  // an opening cage is not opened again
    EXPECT_EQ(events.Count(GameEvents::DuveruDuveruCageUnlock), 1u);
}

}  // namespace
