/*
 * Checks whom a sweep picks as CombatTarget: side, life, area, reach, and which of several
 * candidates wins. Each test builds an arena, steps it once so that the characters are in place,
 * then calls Run on a sweeper. The result shows in two places, Run's return value and the
 * CombatTarget left on the sweeper. The sweeper's own IsEnemy decides which side it looks for.
 */
#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "characters/enemies/TargetSweep.h"
#include "characters/targeting/TargetableObject.h"
#include "core/flow/GameManager.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/characters/EnemyArena.h"

using namespace platform;
using vovo::test::ArenaCharacter;
using vovo::test::Get;

namespace {

// An empty name stands for no target, so one comparison covers both outcomes.
std::string TargetName(BaseCharacter& c) {
    return c.CombatTarget ? c.CombatTarget->GetObject().Name() : "";
}

// The sweeper stands at the origin; one other character beside it (the hero, or "Other").
TEST(TargetSweep, TakesOnlyALiveCharacterOfTheOtherSideInItsOwnAreaThatIsTheHeroOrANonHeroEnemy) {
    struct Case {
        const char* What;
        bool SweeperIsEnemy;
        bool OtherIsHero;
        bool OtherIsEnemy;
        bool OtherDead;
        // The layer marks the area: 8 matches the sweeper's, 12 does not.
        int OtherLayer;
        // The reach is fenced in from both sides: 24 is too far here, while the next test finds an
        // alien at 15.
        float OtherDistance;
        bool Taken;
    } cases[] = {
        {"a hostile sweeper takes the hero", true, true, false, false, 8, 5, true},
        {"nor a dead hero", true, true, false, true, 8, 5, false},
        {"nor the hero in another area", true, true, false, false, 12, 5, false},
        {"nor the hero beyond its reach", true, true, false, false, 8, 24, false},
        {"nor a friendly kid", true, false, false, false, 8, 5, false},
        {"nor another hostile alien", true, false, true, false, 8, 5, false},
        {"an ally takes a hostile alien", false, false, true, false, 8, 5, true},
        {"but never the hero", false, true, false, false, 8, 5, false},
        {"nor a hero who counts as an enemy", false, true, true, false, 8, 5, false},
        {"nor a friendly kid", false, false, false, false, 8, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        vovo::test::SceneFixture f;
        std::vector<ArenaCharacter> others = {{"Sweeper", {0, 0, 0}, c.SweeperIsEnemy}};
        // When the hero is the subject, he is put on the tested spot and nobody else is added.
        // Otherwise he waits 40 units away, out of reach, so he cannot be picked instead of Other.
        Vec3 otherAt{c.OtherDistance, 0, 0};
        if (!c.OtherIsHero) others.push_back({"Other", otherAt, c.OtherIsEnemy, "", c.OtherLayer});
        ASSERT_TRUE(f.LoadText(vovo::test::ArenaScene(others, c.OtherIsHero ? otherAt : Vec3(0, 0, -40),
                                                      c.OtherIsHero ? c.OtherLayer : 8)));
        f.Step();
        auto* sweeper = Get<BaseCharacter>(f, "Sweeper");
        auto* other = Get<BaseCharacter>(f, c.OtherIsHero ? "Vovo" : "Other");
        // Written to the live component after the step, so a hero who counts as an enemy is set up
        // the same way as anyone else.
        other->IsEnemy = c.OtherIsEnemy;
        other->Dead = c.OtherDead;
        // The hero rows mean something only if the game counts Vovo as its current player
        // character.
        ASSERT_EQ(GameManager::CurrentPlayerCharacter.Get(), Get<BaseCharacter>(f, "Vovo"));

        EXPECT_EQ(TargetSweep{}.Run(*sweeper), c.Taken);
        EXPECT_EQ(TargetName(*sweeper), c.Taken ? other->GetObject().Name() : "");
    }
}

TEST(TargetSweep, TheFirstCandidateTheCastReturnsWinsEvenWhenFartherAndAHeldTargetIsKept) {
    vovo::test::SceneFixture f;
    // Both lie within the sphere where it starts, so the cast returns them in creation order.
    ASSERT_TRUE(f.LoadText(vovo::test::ArenaScene(
        {{"Ally", {0, 0, 0}, false}, {"Far Alien", {15, 0, 0}, true}, {"Near Alien", {3, 0, 0}, true}},
        {0, 0, -40})));
    f.Step();
    auto* ally = Get<BaseCharacter>(f, "Ally");
    TargetSweep sweep;
    EXPECT_TRUE(sweep.Run(*ally));
    EXPECT_EQ(TargetName(*ally), "Far Alien");

    // A held target is not checked again, not even for being dead; only clearing CombatTarget
    // makes Run look anew. Far Alien is then passed over as dead, which leaves Near Alien.
    Get<BaseCharacter>(f, "Far Alien")->Dead = true;
    EXPECT_TRUE(sweep.Run(*ally));  // it still holds a target: nothing is cast
    EXPECT_EQ(TargetName(*ally), "Far Alien");
    ally->CombatTarget = nullptr;
    EXPECT_TRUE(sweep.Run(*ally));
    EXPECT_EQ(TargetName(*ally), "Near Alien");
}

TEST(TargetSweep, WithoutAHeroAHostileSweeperFindsNobodyAndAnAllyStillFindsEnemies) {
    vovo::test::SceneFixture f;
    // The layer -1 leaves the hero out of the scene, as the null check on the player character
    // confirms.
    ASSERT_TRUE(f.LoadText(
        vovo::test::ArenaScene({{"Hostile", {0, 0, 0}, true}, {"Ally", {2, 0, 0}, false}}, {}, -1)));
    f.Step();
    EXPECT_EQ(GameManager::CurrentPlayerCharacter.Get(), nullptr);
    auto* hostile = Get<BaseCharacter>(f, "Hostile");
    auto* ally = Get<BaseCharacter>(f, "Ally");
    // The ally two units away is no substitute: a hostile sweeper takes the hero or nobody.
    EXPECT_FALSE(TargetSweep{}.Run(*hostile));
    EXPECT_TRUE(TargetSweep{}.Run(*ally));
    EXPECT_EQ(TargetName(*ally), "Hostile");
}

}  // namespace
