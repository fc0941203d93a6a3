/*
 * Takes the coach through his states: harmless bystander, fighter once AttackMode is called,
 * fallen foe, and unchanged when there is no hero to fight. Each test builds a small arena from
 * text, with the coach's entry made by one helper, and steps it once before touching him. His
 * general state is read from the BaseCharacter component and his own mode from CoachBrackett, both
 * on the same object. Deaths are staged by setting Health first and calling SetHit second.
 */
#include <gtest/gtest.h>

#include <limits>

#include "characters/base/BaseCharacter.h"
#include "characters/enemies/CoachBrackett.h"
#include "characters/targeting/TargetableObject.h"
#include "characters/weapons/Bat.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavAgent.h"
#include "platform/render/ParticleEffect.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/characters/EnemyArena.h"

using namespace platform;
using vovo::test::ArenaCharacter;
using vovo::test::ArmedChild;
using vovo::test::Get;

namespace {

// The third value is the enemy flag, so he starts on nobody's side, and 180 turns him to face the
// hero from the +z axis. The Head entry is appended to the text ArmedChild returns, which is why
// its string begins with a comma.
ArenaCharacter Coach(Vec3 at) {
    return {"Coach",
            at,
            false,
            R"({"type": "CoachBrackett"})",
            8,
            10,
            ArmedChild("Bat", 3.2f) + R"(, {"name": "Head", "position": [0, 1.7, 0]})",
            180,
            vovo::test::StrikePose("BatSwing")};
}

float Distance(Object* a, Object* b) {
    return math::Distance(a->GetTransform().Position(), b->GetTransform().Position());
}

TEST(CoachBrackett, AsABystanderHeIsNoEnemyNoSweepTakesHimAndNoBlowBringsHimDown) {
    vovo::test::SceneFixture f;
    ArenaCharacter ally{"Ally", {2, 0, 10}, false, R"({"type": "DaredevTunneler"})"};
    ArenaCharacter hostile{"Hostile", {-2, 0, 10}, true, R"({"type": "DaredevTunneler"})"};
    ASSERT_TRUE(f.LoadText(vovo::test::ArenaScene({Coach({0, 0, 10}), ally, hostile}, {0, 0, -30})));
    f.Step();
    auto* coach = Get<BaseCharacter>(f, "Coach");
    EXPECT_FALSE(coach->IsEnemy);
    // With this much health the 200 blows below, 10 points each and 2000 in all, come nowhere near
    // zero.
    EXPECT_EQ(coach->Health, std::numeric_limits<int>::max());
    EXPECT_FLOAT_EQ(coach->BatCoolDown, 1.5f);
    ASSERT_TRUE(coach->CrazyEyesParticleSystem);
    EXPECT_TRUE(coach->CrazyEyesParticleSystem->GetObject().ActiveInHierarchy());

    f.StepSeconds(2);  // both sweep several times beside him
    // The two may fight each other, but neither takes him.
    EXPECT_NE(Get<BaseCharacter>(f, "Ally")->CombatTarget.Get(), coach->TargetableObject.Get());
    EXPECT_NE(Get<BaseCharacter>(f, "Hostile")->CombatTarget.Get(), coach->TargetableObject.Get());

    // One blow per frame, so a reaction that takes a frame to show, such as death or a
    // counter-attack, has time to appear before the checks.
    for (int blow = 0; blow < 200; ++blow) {
        coach->Health -= 10;
        coach->SetHit(Vec3(0, 0, 12), true, true, false);
        f.Step();
    }
    EXPECT_FALSE(coach->Dead);
    EXPECT_FALSE(Get<CoachBrackett>(f, "Coach")->attack);
    EXPECT_FALSE(coach->CombatTarget);
}

TEST(CoachBrackett, InAttackModeHeStandsOffFromTheHeroAndSwingsWithinThreeUnitsEvenAcrossAnArea) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(vovo::test::ArenaScene({Coach({0, 0, 10})})));
    f.Step();
    auto* coach = Get<BaseCharacter>(f, "Coach");
    auto* hero = Get<BaseCharacter>(f, "Vovo");
    // The checks below run without a step in between: side, health, target and stance must all be
    // set inside the call, not on a later frame.
    Get<CoachBrackett>(f, "Coach")->AttackMode();
    EXPECT_TRUE(coach->IsEnemy);
    EXPECT_EQ(coach->Health, 40);
    EXPECT_EQ(coach->CombatTarget.Get(), hero->TargetableObject.Get());
    EXPECT_EQ(coach->GetComponent<Animator>()->GetFloat("CombatStance"), 1);

    // The operator in DaredevTest.cpp refuses to strike a hero on another layer; the coach must
    // not share that rule.
    hero->GetObject().SetLayer(12);  // no area test on his swing
    // -1 means no swing yet. The loop ends on the first frame that shows one, so the distance is
    // taken as the swing begins and not after he has moved on.
    float swungAt = -1;
    for (int i = 0; i < 600 && swungAt < 0; ++i) {
        f.Step();
        if (coach->SwingingBat) swungAt = Distance(&coach->GetObject(), &hero->GetObject());
    }
    ASSERT_GT(swungAt, 0) << "no swing within 10 s";
    EXPECT_LT(swungAt, 3);
    f.StepSeconds(2);  // he settles at his stand-off point
    Vec3 destination = coach->GetComponent<NavAgent>()->Destination();
    // The hero stands at the origin, so the destination's length is the stand-off distance, 2.5,
    // which lies inside the 3 units he swings from.
    EXPECT_NEAR(math::Distance(destination, Vec3(0)), 2.5f, 0.3f);
    EXPECT_GT(destination.z, 0);  // on his own side
    EXPECT_LT(hero->Health, 90);  // the bat struck home
}

TEST(CoachBrackett, InAttackModeHeFallsLikeAnyEnemyAndStopsOverADeadHero) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(vovo::test::ArenaScene({Coach({0, 0, 6})})));
    f.Step();
    auto* coach = Get<BaseCharacter>(f, "Coach");
    auto* hero = Get<BaseCharacter>(f, "Vovo");
    auto* brackett = Get<CoachBrackett>(f, "Coach");
    brackett->AttackMode();
    // 40 - 25 leaves 15, so finding 40 again shows that the second call sets the health rather
    // than adding to it.
    coach->Health -= 25;
    brackett->AttackMode();  // a second call resets the fight's health
    EXPECT_EQ(coach->Health, 40);

    f.StepSeconds(0.5f);
    hero->Health = 0;
    hero->SetHit(Vec3(0, 0, 5), true, true, false);
    f.StepSeconds(1.5f);  // a swing under way runs out
    // Taken only after the swing has run out; the 120 frames that follow, about 2 s, must not move
    // it at all.
    Vec3 stoppedFor = coach->GetComponent<NavAgent>()->Destination();
    for (int i = 0; i < 120; ++i) {
        f.Step();
        ASSERT_FALSE(coach->SwingingBat) << "a swing at a dead hero, frame " << i;
        ASSERT_EQ(coach->GetComponent<NavAgent>()->Destination(), stoppedFor);
    }
    EXPECT_EQ(coach->CombatTarget.Get(), hero->TargetableObject.Get());  // kept

    // Created after the hero's death, so the log holds only what follows.
    vovo::test::EventLog events;
    coach->Health = 0;
    coach->SetHit(Vec3(0), true, true, false);
    // No step lies between SetHit and this count: the event is raised within the call itself.
    EXPECT_EQ(events.Count(GameEvents::DaredevDaredevDeath), 1u);
    // His death takes 0.1 s to finish, so the record is looked for after twice that.
    f.StepSeconds(0.2f);
    int records = 0;
    // Counting every match, instead of stopping at the first, makes a duplicate record fail too.
    for (const auto& s : GameManager::DeadCharacterStates)
        records += s.CharacterName == "Coach";
    EXPECT_EQ(records, 1);
    brackett->DestroyCrazyEyes();
    EXPECT_FALSE(coach->CrazyEyesParticleSystem->GetObject().ActiveSelf());
}

// Between the fatal blow and the end of his death (0.1 s) his agent still runs; a swing started then
// would stay open for 1.4 s over a fallen coach.
TEST(CoachBrackett, AFallenCoachStartsNoSwingBeforeHisDeathIsFinished) {
    vovo::test::SceneFixture f;
    // 2.7 is already inside his 3-unit swing range, so distance can't be what holds the swing
    // back.
    ASSERT_TRUE(f.LoadText(vovo::test::ArenaScene({Coach({0, 0, 2.7f})})));
    f.Step();
    auto* coach = Get<BaseCharacter>(f, "Coach");
    Get<CoachBrackett>(f, "Coach")->AttackMode();
    coach->Health = 0;
    coach->SetHit(Vec3(0), true, true, false);
    // 12 frames are about 0.2 s, which covers the whole 0.1 s gap and some time after it.
    for (int i = 0; i < 12; ++i) {
        f.Step();
        EXPECT_FALSE(coach->SwingingBat) << "frame " << i;
    }
}

TEST(CoachBrackett, AttackModeWithoutAHeroDoesNothing) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(vovo::test::ArenaScene({Coach({0, 0, 6})}, {}, -1)));
    f.Step();
    auto* brackett = Get<CoachBrackett>(f, "Coach");
    brackett->AttackMode();
    EXPECT_FALSE(brackett->attack);
    EXPECT_FALSE(brackett->BaseCharacter()->IsEnemy);
    // The flags alone would not show a repeating check left running, which could still act on a
    // later frame.
    EXPECT_FALSE(brackett->IsScheduled(&CoachBrackett::SphereCheck));
}

}  // namespace
