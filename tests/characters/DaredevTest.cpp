/*
 * Pits the four alien kinds, one or two at a time, against a hero at the origin, and checks when
 * each moves, strikes, waits or gives up. Small builders describe an alien by kind, distance and
 * weapon, ArenaScene turns that into a scene, and the tests step it frame by frame while they
 * watch the strike flags on BaseCharacter, the weapon's cool-down and the agent's destination.
 * Areas are told apart by the layer of an object, so moving the hero to another layer stands for
 * walking through a door. Some tests switch the agent off to pin an alien in place, which leaves
 * its strikes working.
 */
#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "characters/enemies/DaredevOperator.h"
#include "characters/enemies/DaredevScout.h"
#include "characters/enemies/DaredevSurveyor.h"
#include "characters/enemies/DaredevTunneler.h"
#include "characters/targeting/TargetableObject.h"
#include "characters/weapons/Javelin.h"
#include "characters/weapons/Spear.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavAgent.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/characters/EnemyArena.h"

using namespace platform;
using vovo::test::ArenaCharacter;
using vovo::test::ArmedChild;
using vovo::test::Get;
using vovo::test::StrikePose;

namespace {

// Needs only to differ from layer 8, which the scout's cases use for a hero in the same area.
constexpr int kOtherArea = 12;

// Aliens stand on the +z axis facing the hero at the origin.
ArenaCharacter Alien(const std::string& kind, float z, const std::string& weapon, const std::string& flag,
                     float reach) {
    // kind names the object and completes the component type: "Scout" gives an object found as
    // Scout that carries a DaredevScout. The tests rely on this when they look an alien up by its
    // kind.
    return {kind,
            {0, 0, z},
            true,
            R"({"type": "Daredev)" + kind + R"("})",
            8,
            30,
            ArmedChild(weapon, reach),
            180,
            StrikePose(flag)};
}
ArenaCharacter Operator(float z) {
    return Alien("Operator", z, "Spear", "SpearThrust", 5);
}
ArenaCharacter Scout(float z) {
    return Alien("Scout", z, "Javelin", "JavelinThrow", 2);
}
ArenaCharacter Surveyor(float z) {
    // The surveyor's strike pose uses the same flag as the scout's, but its shot shows up as
    // ShootingSling and not as ThrowingJavelin.
    return Alien("Surveyor", z, "Sling", "JavelinThrow", 1);
}
ArenaCharacter Tunneler(float z) {
    return Alien("Tunneler", z, "Sword", "SwordSwing", 3.2f);
}

float Distance(Object* a, Object* b) {
    return math::Distance(a->GetTransform().Position(), b->GetTransform().Position());
}

TEST(DaredevAliens, AnOperatorClosesInAndThrustsFromInsideItsRangeWithItsOwnCoolDown) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(vovo::test::ArenaScene({Operator(14)})));
    auto* alien = Get<BaseCharacter>(f, "Operator");
    Object* hero = f.Find("Vovo");
    float at = -1;
    for (int i = 0; i < 600 && at < 0; ++i) {
        f.Step();
        if (alien->ThrustingSpear) at = Distance(hero, &alien->GetObject());
    }
    ASSERT_GT(at, 0) << "no thrust within 10 s";
    // The two bounds pin the range from both sides: a thrust from farther out fails the first, and
    // an alien that walks in too close before it strikes fails the second.
    EXPECT_LT(at, 4.75f);
    EXPECT_GT(at, 4.0f);  // it thrusts as soon as it is in range
    EXPECT_FLOAT_EQ(alien->SpearCoolDown, 1.5f);
    // Read on the frame the thrust began, so at most about one frame, 1/60 s or 0.017, has been
    // taken off the full 1.5.
    EXPECT_NEAR(alien->Spear->CoolDown, 1.5f, 0.02f);
    EXPECT_EQ(alien->CombatTarget.Get(), hero->GetComponent<BaseCharacter>()->TargetableObject.Get());
}

TEST(DaredevAliens, AnOperatorChasesAHeroInAnotherAreaButNeverThrustsAcrossTheBoundary) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(vovo::test::ArenaScene({Operator(12)})));
    auto* alien = Get<BaseCharacter>(f, "Operator");
    Object* hero = f.Find("Vovo");
    // The target has to be taken while both are in the same area. Only then is the hero moved, so
    // what follows tests the thrust and not the search.
    for (int i = 0; i < 120 && !alien->CombatTarget; ++i)
        f.Step();
    ASSERT_TRUE(alien->CombatTarget);
    hero->SetLayer(kOtherArea);  // the hero steps through a door into another area
    // Larger than any distance here, since the alien starts 12 units away, so the first frame
    // replaces it.
    float nearest = 100;
    for (int i = 0; i < 360; ++i) {
        f.Step();
        ASSERT_FALSE(alien->ThrustingSpear) << "thrust across the boundary at frame " << i;
        nearest = std::min(nearest, Distance(hero, &alien->GetObject()));
    }
    // An operator normally thrusts from between 4 and 4.75 units. Coming closer than 4 proves that
    // the boundary held the thrust back, and not the distance.
    EXPECT_LT(nearest, 4);
}

// The scout with the hero at d units ahead of it, its target already taken.
TEST(DaredevAliens, AScoutWalksInWhenFarStepsBackWhenNearThrowsWhenReadyAndNeverAcrossAnArea) {
    enum Expect { WalkIn, StepBack, Stays, Throws };
    struct Case {
        const char* What;
        float D;
        bool CanMove;
        bool JavelinReady;
        int HeroLayer;
        Expect Then;
    } cases[] = {
        {"near, cooling: a step back", 8, true, false, 8, StepBack},
        {"near and frozen: a step back all the same", 8, false, false, 8, StepBack},
        {"beyond range - 10: it walks in", 15, true, false, 8, WalkIn},
        {"far and frozen: the destination stays", 25, false, false, 8, Stays},
        {"in range and ready: it throws", 15, true, true, 8, Throws},
        {"ready but in another area: no throw, it walks in", 15, true, true, kOtherArea, WalkIn},
    };
    // Each case gets a fresh scene, so no cool-down, destination or target carries over from the
    // one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        vovo::test::SceneFixture f;
        ASSERT_TRUE(f.LoadText(vovo::test::ArenaScene({Scout(c.D)})));
        f.Step();
        auto* scout = Get<BaseCharacter>(f, "Scout");
        auto* hero = Get<BaseCharacter>(f, "Vovo");
        auto* agent = scout->GetComponent<NavAgent>();
        // Set by hand to skip the search; the single step below then shows one decision made from
        // known conditions.
        scout->CombatTarget = hero->TargetableObject;
        scout->CanMove = c.CanMove;
        // 0 is ready at once, and 100 cannot run out within the one step that follows.
        scout->Javelin->CoolDown = c.JavelinReady ? 0 : 100;
        hero->GetObject().SetLayer(c.HeroLayer);
        // Taken after the set-up and before the deciding step, so any difference comes from that
        // step alone.
        Vec3 before = agent->Destination();
        f.Step();
        EXPECT_EQ(scout->ThrowingJavelin, c.Then == Throws);
        Vec3 to = agent->Destination();
        switch (c.Then) {
            case WalkIn:
                EXPECT_LT(math::Distance(to, Vec3(0)), 0.5f);
                break;
            case StepBack:
                // A step back aims 5 units beyond the scout's own place, directly away from the
                // hero: from z = 8 to z = 13.
                EXPECT_LT(math::Distance(to, Vec3(0, 0, c.D + 5)), 0.5f);
                break;
            // A throwing scout must leave its destination alone too. At 15 units it would
            // otherwise walk in, as the third case shows.
            case Stays:
            case Throws:
                EXPECT_EQ(to, before);
                break;
        }
    }
}

TEST(DaredevAliens,
     ASurveyorRaisesItsThrowAndShortSwingAtTheHerosDistanceTheLongSwingAtTwiceItAndFallsSilentDead) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(vovo::test::ArenaScene({Surveyor(20)})));
    f.Step();
    auto* surveyor = Get<BaseCharacter>(f, "Surveyor");
    surveyor->GetComponent<NavAgent>()->SetEnabled(false);  // it holds its place; strikes still happen
    std::vector<std::pair<std::string, float>> events;      // name and volume
    // The address of the list is the key for the Remove at the end. The callback refers to the
    // list, so it must be gone before the list is.
    GameUtils::EventObserver.Add(&events, [&](std::string_view e, float d) { events.emplace_back(e, d); });
    f.StepSeconds(3);
    // Holds the list by reference, so it reads whatever has been heard by the time of the call,
    // also after the list is cleared below.
    auto distances = [&](std::string_view name) {
        std::vector<float> out;
        for (const auto& [e, d] : events)
            if (e == name) out.push_back(d);
        return out;
    };
    auto throws = distances(GameEvents::DaredevDaredevSlingerThrow);
    auto shortSwings = distances(GameEvents::DaredevDaredevSlingerShortSwing);
    auto longSwings = distances(GameEvents::DaredevDaredevSlingerLongSwing);
    ASSERT_FALSE(throws.empty());
    ASSERT_FALSE(shortSwings.empty());
    ASSERT_FALSE(longSwings.empty());
    // The observer hears volumes: 20 units away is a third, 40 (twice the distance) is silence.
    EXPECT_NEAR(throws[0], GameUtils::VolumeForDistance(20), 0.01f);
    EXPECT_NEAR(shortSwings[0], GameUtils::VolumeForDistance(20), 0.01f);
    EXPECT_FLOAT_EQ(longSwings[0], 0);
    EXPECT_FLOAT_EQ(surveyor->SlingCoolDown, 4);

    surveyor->Health = 0;
    surveyor->SetHit(Vec3(0), true, true, false);
    // Cleared after the fatal hit, so only sounds from the following 3 s count. The same span was
    // long enough for both swings while it lived.
    events.clear();
    f.StepSeconds(3);
    EXPECT_TRUE(distances(GameEvents::DaredevDaredevSlingerShortSwing).empty());
    EXPECT_TRUE(distances(GameEvents::DaredevDaredevSlingerLongSwing).empty());
    GameUtils::EventObserver.Remove(&events);
}

TEST(DaredevAliens, WhenItsTargetDiesAnAlienStopsWhereItStandsAndHuntsAgainOnceTheTargetIsRevived) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(vovo::test::ArenaScene({Operator(16)})));
    auto* alien = Get<BaseCharacter>(f, "Operator");
    auto* hero = Get<BaseCharacter>(f, "Vovo");
    auto* agent = alien->GetComponent<NavAgent>();
    f.StepSeconds(1.2f);
    ASSERT_TRUE(alien->CombatTarget);
    ASSERT_GT(math::Magnitude(agent->Velocity()), 0.5f);  // on its way

    hero->Health = 0;
    hero->SetHit(Vec3(0, 0, 5), true, true, false);
    // One step is enough: the alien must drop its target and take its own position as destination
    // on the next frame, not at its next search.
    f.Step();
    EXPECT_FALSE(alien->CombatTarget);
    EXPECT_LT(math::Distance(agent->Destination(), alien->GetTransform().Position()), 0.3f);
    f.StepSeconds(1);
    EXPECT_FALSE(alien->CombatTarget);  // nobody to hunt

    hero->Health = 90;
    // Health is restored before the call, the same order as for a death. The alien then has 0.6 s
    // to find him again by its own search.
    hero->UnDie();
    f.StepSeconds(0.6f);
    EXPECT_EQ(alien->CombatTarget.Get(), hero->TargetableObject.Get());
}

TEST(DaredevAliens, ATunnelerUnderMindControlHoldsItsStanceAndSwingsAtAHostileAlienNeverAtTheHero) {
    vovo::test::SceneFixture f;
    // At 1.5 units the hero is far nearer than the intruder, who is 6.5 away. A choice by distance
    // alone would pick the hero, so the target below shows that sides are respected.
    ArenaCharacter ally = Tunneler(1.5f);
    ally.IsEnemy = false;
    ASSERT_TRUE(f.LoadText(vovo::test::ArenaScene({ally, {"Intruder", {0, 0, 8}, true}})));
    auto* tunneler = Get<BaseCharacter>(f, "Tunneler");
    auto* intruder = Get<BaseCharacter>(f, "Intruder");
    bool swung = false;
    for (int i = 0; i < 360 && !swung; ++i) {
        // Noted before the step so that the stance is checked only when a target was held both
        // before and after it; on the frame a target is first taken the animator may lag behind.
        bool engaged = static_cast<bool>(tunneler->CombatTarget);
        f.Step();
        if (engaged && tunneler->CombatTarget) {
            ASSERT_EQ(tunneler->CombatTarget.Get(), intruder->TargetableObject.Get());
            EXPECT_EQ(tunneler->GetComponent<Animator>()->GetFloat("CombatStance"), 1);
        }
        swung = tunneler->SwingingSword;
    }
    EXPECT_TRUE(swung);
    EXPECT_LT(Distance(&tunneler->GetObject(), &intruder->GetObject()), 3);
    EXPECT_FLOAT_EQ(tunneler->SwordCoolDown, 1.5f);
}

// Standing still within range of the hero, each kind strikes again and again, never sooner than its
// own cool-down allows.
TEST(DaredevAliens, EachKindStrikesAgainOnlyAfterItsOwnCoolDown) {
    struct Case {
        ArenaCharacter Alien;
        // A pointer to the member that shows this kind's strike, so one loop can watch four
        // different flags.
        bool BaseCharacter::*Busy;
        float CoolDown;
    } cases[] = {
        {Operator(4), &BaseCharacter::ThrustingSpear, 1.5f},
        {Scout(12), &BaseCharacter::ThrowingJavelin, 4},
        {Surveyor(12), &BaseCharacter::ShootingSling, 4},
        {Tunneler(2.5f), &BaseCharacter::SwingingSword, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Alien.Name);
        vovo::test::SceneFixture f;
        ASSERT_TRUE(f.LoadText(vovo::test::ArenaScene({c.Alien})));
        f.Step();
        auto* alien = Get<BaseCharacter>(f, c.Alien.Name);
        alien->GetComponent<NavAgent>()->SetEnabled(false);  // it holds its place
        std::vector<float> starts;
        bool was = false;
        for (int i = 0; i < 60 * 10; ++i) {
            f.Step();
            bool busy = alien->*c.Busy;
            // Only the change from idle to busy counts as a start; a strike that lasts many frames
            // is recorded once, at its first.
            if (busy && !was) starts.push_back(static_cast<float>(i) * f.Dt());
            was = busy;
        }
        // 10 / 1.5 cuts down to 6 and 10 / 4 to 2. Less one for the time before the first strike,
        // that asks for at least 5 strikes and 1.
        ASSERT_GE(starts.size(), static_cast<size_t>(10 / c.CoolDown) - 1);
        // Starts are known only to the frame, so a gap may look one frame, 0.017 s, too short; the
        // 0.02 allows for that.
        for (size_t i = 1; i < starts.size(); ++i)
            EXPECT_GE(starts[i] - starts[i - 1], c.CoolDown - 0.02f);
    }
}

TEST(DaredevAliens, FindVovoSendsEachKindTowardTheHeroPlusTheOffsetWithoutTakingATarget) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(
        vovo::test::ArenaScene({{"Operator", {-30, 0, 30}, true, R"({"type": "DaredevOperator"})"},
                                {"Scout", {-10, 0, 35}, true, R"({"type": "DaredevScout"})"},
                                {"Surveyor", {10, 0, 36}, true, R"({"type": "DaredevSurveyor"})"},
                                {"Tunneler", {30, 0, 30}, true, R"({"type": "DaredevTunneler"})"}})));
    f.Step();
    // The hero is at the origin, so hero plus offset is the offset itself, and the destinations
    // can be compared with it directly.
    Vec3 offset(3, 0, -2);
    Get<DaredevOperator>(f, "Operator")->FindVovo(offset);
    Get<DaredevScout>(f, "Scout")->FindVovo(offset);
    Get<DaredevSurveyor>(f, "Surveyor")->FindVovo(offset);
    Get<DaredevTunneler>(f, "Tunneler")->FindVovo(offset);
    // No step follows the calls: each must set the destination at once, and none may use the
    // occasion to take the hero as its target.
    for (const char* name : {"Operator", "Scout", "Surveyor", "Tunneler"}) {
        SCOPED_TRACE(name);
        auto* alien = Get<BaseCharacter>(f, name);
        EXPECT_LT(math::Distance(alien->GetComponent<NavAgent>()->Destination(), offset), 0.3f);
        EXPECT_FALSE(alien->CombatTarget);
    }
}

}  // namespace
