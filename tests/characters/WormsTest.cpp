/*
 * Builds small levels from JSON text and checks three kinds of worm behaviour: a pod that hatches
 * when the hero comes near, hatchlings that hunt, bite and whip, and a large worm that dies under
 * its riders. Level supplies the floor, the hero and the target manager, and each test pastes its
 * own creatures into it. The tests then move the hero by setting his position, advance simulated
 * time and compare event counts, animator flags and health. Many checks come in pairs, one just
 * before a moment and one just after, so the timing of the creatures is part of what they hold
 * fast.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "characters/creatures/VovedeEggPod.h"
#include "characters/creatures/VovedeHatchling.h"
#include "characters/creatures/VovedeLarge.h"
#include "characters/targeting/TargetableObject.h"
#include "core/events/GameEvents.h"
#include "platform/animation/Animator.h"
#include "platform/core/Services.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"

using namespace platform;
using vovo::test::EventLog;
using vovo::test::Get;

namespace {

// Position and patrol are pasted in as JSON arrays, so they must be written as such, for example
// "[0, 0, 6]". A patrol of all zeros gives a worm that does not hunt on its own. The skull lies
// ahead of the body and the tail tip behind it, which is why a bite is tested from the front and a
// whip from the back.
std::string Worm(const std::string& name, const std::string& position, const std::string& patrol) {
    return R"({"name": ")" + name + R"(", "position": )" + position + R"(,
      "components": [{"type": "CapsuleCollider", "Center": [0, 0.5, 0], "Radius": 0.3, "Height": 1},
        {"type": "NavAgent", "Speed": 3}, {"type": "Animator", "Parameters": [{"Name": "Attack", "Type": "Bool"},
        {"Name": "TailAttack", "Type": "Bool"}]}, {"type": "BaseCharacter", "IsEnemy": true, "Health": 10},
        {"type": "VovedeHatchling", "RelativePatrolPosition": )" +
           patrol + R"(}],
      "children": [{"name": "Worm Skull", "position": [0, 0.5, 0.6]}, {"name": "TailTip", "position": [0, 0.3, -1]}]})";
}

// The extra text follows a comma and closes the array, so it must hold at least one object and
// neither begin nor end with a comma.
std::string Level(const std::string& extra) {
    // The floor box is 1 high and centred at -0.5, which puts its top at height 0. The hero's
    // health of 100000 outlasts 20000 hits of 5, so a long fight cannot kill him.
    return R"([
      {"name": "Floor", "position": [0, -0.5, 0],
       "components": [{"type": "BoxCollider", "Size": [60, 1, 60]}, {"type": "FloorSurface"}]},
      {"name": "Vovo", "position": [0, 0, -10],
       "components": [{"type": "CapsuleCollider", "Center": [0, 1, 0], "Radius": 0.4, "Height": 2},
                      {"type": "NavAgent", "Speed": 4}, {"type": "BaseCharacter", "IsPlayerControlled": true, "Health": 100000},
                      {"type": "Vovo"}]},
      {"name": "Targets", "components": [{"type": "TargetableObjectManager"}]},
)" + extra +
           "]";
}

// Each worm brings its own leading comma, because the list is appended right after the Goo child.
std::string Pod() {
    std::string worms;
    for (int i = 0; i < 5; ++i)
        worms += ", " + Worm("Worm " + std::to_string(i), "[0, 0, 0]", "[0, 0, 0]");
    // The trigger is 8 wide and centred on the pod at (10, 10), so it spans 6 to 14 in x and z.
    // The hero is inside it at z 7 and outside at z -5.
    return R"({"name": "Egg Pod", "position": [10, 0, 10],
      "components": [{"type": "BoxCollider", "Center": [0, 0.5, 0], "Size": [1.5, 1, 1.5]}, {"type": "MeshRenderer"},
                     {"type": "NavObstacle", "Size": [1.5, 1, 1.5]}, {"type": "VovedeEggPod"}],
      "children": [
        {"name": "Pod Trigger", "position": [0, 1, 0],
         "components": [{"type": "BoxCollider", "IsTrigger": true, "Size": [8, 2, 8]}, {"type": "VovedeEggPodTrigger"}]},
        {"name": "Goo", "components": [{"type": "ParticleEffect", "PlayOnStart": false}]})" +
           worms + "]}";
}

TEST(EggPods, ThePodHatchesOnTheHerosFirstEntryTiltingSpinningAndDroppingTwoToFourWormsBesideIt) {
    // The number of worms is drawn at random, so the same rules are checked under four different
    // seeds.
    for (int seed = 0; seed < 4; ++seed) {
        SCOPED_TRACE(seed);
        vovo::test::SceneFixture f;
        ASSERT_TRUE(f.LoadText(Level(Pod())));
        // Seeded after loading, so that whatever the load may draw does not shift the numbers used
        // in hatching.
        platform::Random::Seed(static_cast<uint32_t>(seed) + 7);
        f.StepSeconds(0.3f);
        // Until the pod opens its worms are kept far above the level. A height below 10 is later
        // taken as the sign that a worm has come out.
        for (int i = 0; i < 5; ++i)
            EXPECT_GT(f.Find("Egg Pod/Worm " + std::to_string(i))->GetTransform().Position().y, 999);

        EventLog events;
        Transform& hero = f.Find("Vovo")->GetTransform();
        hero.SetPosition({10, 0, 7});
        f.Step(2);
        EXPECT_EQ(events.Count(GameEvents::WormsSmallWormHatch), 1u);
        // A second start while the pod is already breaking, followed by a walk out and back in.
        // Neither may raise the hatch event again.
        Get<VovedeEggPod>(f, "Egg Pod")->StartBreak();
        hero.SetPosition({10, 0, -5});
        // Frames have to run while he is outside, or the trigger would see no exit and the return
        // would not be a new entry.
        f.Step(2);
        hero.SetPosition({10, 0, 7});
        f.Step(2);
        EXPECT_EQ(events.Count(GameEvents::WormsSmallWormHatch), 1u) << "once";
        EXPECT_TRUE(Get<VovedeEggPod>(f, "Egg Pod")->breaking);

        f.StepSeconds(1.6f);
        // The goo starts in the 0.15 s between this check and the next, while the pod is still
        // drawn. The pod itself disappears within the following 0.2 s.
        EXPECT_FALSE(Get<ParticleEffect>(f, "Egg Pod/Goo")->IsPlaying());
        f.StepSeconds(0.15f);
        EXPECT_TRUE(Get<ParticleEffect>(f, "Egg Pod/Goo")->IsPlaying());
        EXPECT_TRUE(Get<MeshRenderer>(f, "Egg Pod")->Enabled());
        f.StepSeconds(0.2f);
        EXPECT_FALSE(Get<MeshRenderer>(f, "Egg Pod")->Enabled());
        // Collider and navigation obstacle go together with the mesh, so no unseen pod is left to
        // block the way.
        EXPECT_FALSE(Get<Collider>(f, "Egg Pod")->Enabled());
        EXPECT_FALSE(Get<NavObstacle>(f, "Egg Pod")->Enabled());
        EXPECT_FALSE(Get<VovedeEggPod>(f, "Egg Pod")->breaking);

        std::vector<bool> out;
        for (int i = 0; i < 5; ++i) {
            Vec3 p = f.Find("Egg Pod/Worm " + std::to_string(i))->GetTransform().Position();
            out.push_back(p.y < 10);
            // Only the first two worms are measured, the two that each hatching must drop.
            if (p.y < 10 && i < 2) {
                // Beside the pod: the agent steps off the pod's hole in the mesh, which closes a frame later.
                EXPECT_LE(std::abs(p.x - 10), 1.5f) << i;
                EXPECT_LE(std::abs(p.z - 10), 1.5f) << i;
            }
        }
        EXPECT_TRUE(out[0] && out[1]);
        // Worms come out in order without gaps: out, out, out, in, in passes, while out, out, in,
        // out, in fails at index 3 because index 2 stayed behind.
        for (int i = 2; i < 5; ++i)
            if (out[i]) {
                EXPECT_TRUE(out[i - 1]) << "a run from the first";
            }
        EXPECT_FALSE(out[4]) << "the draw never reaches the last worm";
        size_t hatched = std::count(out.begin(), out.end(), true);
        f.StepSeconds(1.5f);
        // An exact match: each hatched worm hisses once in this time, and those still parked above
        // make no sound.
        EXPECT_EQ(events.Count(GameEvents::WormsSmallWormHiss), hatched);
    }
}

// Each row starts one attack and follows it through its stages: flags up and movement blocked at
// once, the blow between 0.35 and 0.45 s, everything released at the row's Clear time. The last
// row keeps the hero out of reach, where the bite still sounds but costs him nothing.
TEST(Hatchlings, ABiteAndATailWhipHurtWhoeverStandsInReachFourTenthsOfASecondInAndAlwaysSound) {
    vovo::test::SceneFixture f;
    // Without a patrol the worm starts no attack of its own, so the test's calls are the only
    // ones.
    ASSERT_TRUE(f.LoadText(Level(Worm("Biter", "[0, 0, 0]", "[0, 0, 0]"))));
    f.Step();
    auto* worm = Get<VovedeHatchling>(f, "Biter");
    auto* self = Get<BaseCharacter>(f, "Biter");
    auto* hero = Get<BaseCharacter>(f, "Vovo");
    auto& animator = *f.Find("Biter")->GetComponent<Animator>();
    // The member pointer lets bite and whip run through the same checks.
    struct Row {
        void (VovedeHatchling::*Start)();
        const char* Flag;
        std::string_view Sound;
        Vec3 HeroAt;
        bool Hurts;
        // Seconds from the start until the attack ends. It is checked 0.02 s to either side: for
        // 0.82 the worm is still attacking at 0.80 and free at 0.84.
        float Clear;
    };
    const Row rows[] = {
        {&VovedeHatchling::Attack, "Attack", GameEvents::WormsSmallWormBite, {0, 0, 2}, true, 0.82f},
        {&VovedeHatchling::TailAttack, "TailAttack", GameEvents::WormsSmallWormTail, {0, 0, -2}, true, 0.8f},
        {&VovedeHatchling::Attack, "Attack", GameEvents::WormsSmallWormBite, {0, 0, 5}, false, 0.82f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Flag);
        f.Find("Vovo")->GetTransform().SetPosition(row.HeroAt);
        // HeroAt is meant relative to a worm at the origin facing +z, so any move or turn from the
        // row before is undone.
        f.Find("Biter")->GetTransform().SetPosition({0, 0, 0});
        f.Find("Biter")->GetTransform().SetEulerAngles({0, 0, 0});
        int before = hero->Health;
        EventLog events;
        (worm->*row.Start)();
        (worm->*row.Start)();
        worm->Attack();  // one attack at a time
        EXPECT_TRUE(animator.GetBool(row.Flag));
        EXPECT_FALSE(self->CanMove);
        f.StepSeconds(0.35f);
        EXPECT_EQ(hero->Health, before);
        f.StepSeconds(0.1f);
        EXPECT_EQ(hero->Health, row.Hurts ? before - 5 : before);
        // Three start calls came in and one sound came out, so the later two were ignored rather
        // than queued.
        EXPECT_EQ(events.Count(row.Sound), 1u);
        // 0.45 s have passed since the start, so this stops at Clear - 0.02.
        f.StepSeconds(row.Clear - 0.47f);
        EXPECT_TRUE(worm->isAttacking);
        f.StepSeconds(0.04f);
        EXPECT_FALSE(worm->isAttacking);
        EXPECT_FALSE(animator.GetBool("Attack") || animator.GetBool("TailAttack"));
        EXPECT_TRUE(self->CanMove);
        // Cleared by hand, so that the next row begins with a hero who is not marked as hit.
        hero->Hit = false;
    }
}

// The kid stands 3 units from the hunter and the hero about 11.7, so a choice by distance alone
// would take the kid.
TEST(Hatchlings, APatrollingWormTakesTheHeroNeverAKidAndOneWithoutAPatrolNeverHunts) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(Level(Worm("Hunter", "[0, 0, 0]", "[0, 0, 6]") + ", " +
                                 Worm("Sleeper", "[2, 0, 0]", "[0, 0, 0]") + R"(,
      {"name": "Kid", "position": [-3, 0, 0],
       "components": [{"type": "CapsuleCollider", "Center": [0, 1, 0]}, {"type": "NavAgent"}, {"type": "BaseCharacter"},
                      {"type": "Kid"}]})")));
    f.Find("Vovo")->GetTransform().SetPosition({6, 0, 10});
    // The hunter does not pick a target at once: none at 0.3 s, the hero by 0.6 s.
    f.StepSeconds(0.3f);
    auto* hunter = Get<BaseCharacter>(f, "Hunter");
    EXPECT_FALSE(hunter->CombatTarget);
    f.StepSeconds(0.3f);
    EXPECT_EQ(hunter->CombatTarget.Get(), Get<BaseCharacter>(f, "Vovo")->TargetableObject.Get());
    f.StepSeconds(3);
    EXPECT_FALSE(Get<BaseCharacter>(f, "Sleeper")->CombatTarget);
    // At a speed of 3 the worm covers at most 9 units in three seconds, which would bring 11.7
    // down to about 2.7. The bound of 5 leaves room for starting and turning.
    EXPECT_LT(math::Distance(f.Find("Hunter")->GetTransform().Position(), Vec3(6, 0, 10)), 5)
        << "it closed in";
}

TEST(Hatchlings, AWormBesideTheHeroBitesThreeTimesInFourAndWhipsOnceInFourAndItsDeathSoundsOnce) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(Level(Worm("Biter", "[0, 0, 0]", "[0, 0, 1]"))));
    f.Find("Vovo")->GetTransform().SetPosition({0, 0, 4});
    EventLog events;
    int both = 0;
    auto& animator = *f.Find("Biter")->GetComponent<Animator>();
    // 7200 frames, two minutes at 60 frames a second, to collect enough attacks for a stable
    // share.
    for (int i = 0; i < 60 * 120; ++i) {
        f.Step();
        // Put back after each frame, so that neither pushing nor his own movement takes him out of
        // the worm's reach.
        f.Find("Vovo")->GetTransform().SetPosition({0, 0, 4});
        // Counts the frames with both flags up. It must end at zero, since bite and whip exclude
        // each other.
        both += animator.GetBool("Attack") && animator.GetBool("TailAttack");
    }
    size_t bites = events.Count(GameEvents::WormsSmallWormBite);
    size_t whips = events.Count(GameEvents::WormsSmallWormTail);
    // Stops the test before the division below if there are too few attacks, or none.
    ASSERT_GT(bites + whips, 80u);
    double share = static_cast<double>(bites) / static_cast<double>(bites + whips);
    // With 81 attacks, the fewest accepted, a share of 0.75 has a standard error of about 0.048,
    // so the tolerance of 0.1 is roughly two of them.
    EXPECT_NEAR(share, 0.75, 0.1);
    EXPECT_EQ(both, 0);

    auto* worm = Get<BaseCharacter>(f, "Biter");
    worm->Health = 0;
    worm->Die();
    f.StepSeconds(2);
    // Enabling the worm after its death must not lead to a second death sound.
    Get<VovedeHatchling>(f, "Biter")->Enable({0, 0, 0});
    f.StepSeconds(2);
    EXPECT_EQ(events.Count(GameEvents::WormsSmallWormDeath), 1u);
}

// The large worm with a live scout and a dead surveyor on its back.
constexpr const char* kRiders = R"(
  {"name": "Big Worm", "position": [0, 2, 0],
   "components": [{"type": "BoxCollider", "Size": [2, 2, 6]}, {"type": "VovedeLarge"}],
   "children": [
     {"name": "Big Skull", "position": [0, 0, 3]},
     {"name": "Scout Rider", "position": [0, 1, -1],
      "components": [{"type": "CapsuleCollider", "Center": [0, 1, 0]}, {"type": "NavAgent", "enabled": false},
                     {"type": "BaseCharacter", "IsEnemy": true}, {"type": "DaredevScout"}]},
     {"name": "Surveyor Rider", "position": [0, 1, 1],
      "components": [{"type": "CapsuleCollider", "Center": [0, 1, 0]}, {"type": "NavAgent", "enabled": false},
                     {"type": "BaseCharacter", "IsEnemy": true, "Health": 0}, {"type": "DaredevSurveyor"}]}]})";

TEST(LargeWorms, ABombKillsTheLargeWormWhichTipsSinksAndSlidesWhileItsLiveRiderLandsOnTheFloor) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(Level(kRiders)));
    f.Step();
    // The dead rider is told apart from the live one by this flag: he stays on the worm while the
    // scout is set free.
    Get<BaseCharacter>(f, "Big Worm/Surveyor Rider")->Dead = true;
    auto* worm = Get<VovedeLarge>(f, "Big Worm");
    // Kept from before the death, as the tilt is measured against it.
    Vec3 forward = f.Find("Big Worm")->GetTransform().Forward();
    EventLog events;
    worm->Die();  // as the cherry bomb's blast does
    // Found without the worm in the path, as the scout is now an object at the root of the scene.
    Object* scout = f.Find("Scout Rider");
    ASSERT_TRUE(scout);
    EXPECT_EQ(scout->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(Get<BaseCharacter>(f, "Scout Rider")->IsJumping);
    EXPECT_EQ(f.Find("Big Worm/Surveyor Rider")->GetTransform().Parent(), f.Find("Big Worm"));
    f.StepSeconds(0.2f);
    worm->Die();  // a second collider of the same blast
    // Each call to Die raises the event, so two colliders caught in one blast count as two.
    EXPECT_EQ(events.Count(GameEvents::WormsBigWormDeath), 2u);
    f.StepSeconds(1);
    Vec3 landed = scout->GetTransform().Position();
    // The scout sat at (0, 2, 0) + (0, 1, -1) = (0, 3, -1) and lands near (-1, 0, 3): one unit to
    // the side, four forward and three down. By then 1.2 s have passed since the first Die.
    EXPECT_NEAR(landed.x, -1, 0.05f);
    EXPECT_NEAR(landed.y, 0, 0.15f);  // the mesh lies a little above the floor
    EXPECT_NEAR(landed.z, 3, 0.6f);
    EXPECT_FALSE(Get<BaseCharacter>(f, "Scout Rider")->IsJumping);
    EXPECT_NEAR(math::Angle(forward, f.Find("Big Worm")->GetTransform().Forward()), 80, 3);
    EXPECT_LT(f.Find("Big Worm")->GetTransform().Position().y, -10);

    f.StepSeconds(8);
    Vec3 gone = f.Find("Big Worm")->GetTransform().Position();
    EXPECT_FALSE(Get<Collider>(f, "Big Worm")->Enabled());
    f.Step(10);
    // Compared exactly and not within a tolerance, because a worm that has stopped must not move
    // at all.
    EXPECT_EQ(f.Find("Big Worm")->GetTransform().Position(), gone) << "it stops once out of play";
    EXPECT_EQ(events.Count(GameEvents::WormsBigWormGrunt), 0u);
}

}  // namespace
