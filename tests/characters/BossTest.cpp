/*
 * Runs each boss in a small arena against a hero and checks when his special moves happen and whom
 * they touch. Arena builds the scene text, Load starts it and fetches the hero, and the tests then
 * switch the boss's attack mode on where he needs it and step time forward. Results are read from
 * character fields, positions and raised events. The waits add up along a test, so changing one
 * shifts the moments that all later checks look at.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/base/AnimParams.h"
#include "characters/base/BaseCharacter.h"
#include "characters/bosses/Agamemnon.h"
#include "characters/bosses/Meneleaus.h"
#include "characters/bosses/Odysseus.h"
#include "characters/bosses/Patroclaus.h"
#include "characters/bosses/TelemonianAias.h"
#include "characters/targeting/TargetableObject.h"
#include "characters/weapons/RangedAmmo.h"
#include "core/flow/GameManager.h"
#include "core/flow/GameUtils.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/characters/EnemyArena.h"

using namespace platform;
using vovo::test::ArenaCharacter;
using vovo::test::ArmedChild;
using vovo::test::EventLog;
using vovo::test::Get;
using vovo::test::StrikePose;

namespace {

// A boss's cherry bomb: a bomb that blasts nobody (no explosion), so only its throw is seen.
constexpr const char* kBombTemplate = R"({"name": "Boss Bomb", "position": [0, -40, 0], "components": [
        {"type": "RangedAmmo", "Type": "CherryBombs", "Projectiles": [{"ref": "Boss Bomb/Bomb", "component": "Projectile"}]}],
      "children": [{"name": "Bomb", "components": [{"type": "SphereCollider", "Radius": 0.2},
        {"type": "Rigidbody", "Mass": 0.5}, {"type": "Projectile", "TimerOnly": true}]}]})";

// Adds the bomb template and the extra objects to a finished arena scene. extra is a
// comma-separated list of JSON objects without a leading comma.
std::string Arena(const std::vector<ArenaCharacter>& characters, const std::string& extra,
                  Vec3 heroAt = {0, 0, 0}) {
    std::string scene = vovo::test::ArenaScene(characters, heroAt);
    // The last "]}" closes the object list and the scene. It is replaced by the new objects
    // followed by the same two characters, so the base scene must end in exactly that pair.
    scene.replace(scene.rfind("]}"), 2,
                  ",\n" + std::string(kBombTemplate) + (extra.empty() ? "" : ",\n" + extra) + "]}");
    return scene;
}

// Every raised event with the volume it plays at.
struct Heard {
    std::vector<std::pair<std::string, float>> Events;
    Heard() {
        // The observer is registered under this object's address and captures it, so a Heard must
        // stay where it was built until its destructor removes the observer.
        GameUtils::EventObserver.Add(
            this, [this](std::string_view name, float d) { Events.emplace_back(name, d); });
    }
    ~Heard() { GameUtils::EventObserver.Remove(this); }
    // Keeps the order in which the events were raised, so an index can be turned into a time for a
    // sound that repeats evenly.
    std::vector<float> Volumes(std::string_view name) const {
        std::vector<float> out;
        for (auto& [n, d] : Events)
            if (n == name) out.push_back(d);
        return out;
    }
};

class Bosses : public ::testing::Test {
protected:
    vovo::test::SceneFixture f;
    EventLog events;
    // Filled in by Load and null until then.
    BaseCharacter* hero = nullptr;

    // Returns void because gtest's fatal asserts require it, which is why the hero is handed over
    // through the field. Two frames run before the current player is read.
    void Load(const std::vector<ArenaCharacter>& characters, const std::string& extra = "",
              Vec3 heroAt = {0, 0, 0}) {
        ASSERT_TRUE(f.LoadText(Arena(characters, extra, heroAt))) << f.LastError();
        f.Step(2);
        hero = GameManager::CurrentPlayerCharacter.Get();
        ASSERT_NE(hero, nullptr);
    }
    BaseCharacter* Character(const std::string& name) { return Get<BaseCharacter>(f, name); }
    // Patroclaus with his sword, six ahead of the hero; extraChildren go beside the sword.
    static ArenaCharacter ArmedPatroclaus(const std::string& extraChildren = "") {
        // extraChildren is pasted straight after the sword's JSON, so a non-empty value has to
        // begin with a comma.
        return {"Patroclaus",
                {0, 0, 6},
                true,
                R"({"type": "Patroclaus"})",
                8,
                60,
                ArmedChild("Sword", 0.3f) + extraChildren,
                180};
    }
    // Steps until the condition holds or the time runs out; returns the time it took.
    template <class F>
    float StepUntil(F&& done, float limit) {
        // The condition is tested before the first step, so one that already holds returns 0.
        // Running out of time returns at least the limit, which is why callers check that the
        // result is below it.
        float t = 0;
        while (!done() && t < limit) {
            f.Step();
            t += f.Dt();
        }
        return t;
    }
};

TEST_F(Bosses, MeneleausWaitsForHisAttackModeThenClosesInAndThrusts) {
    Load({{"Meneleaus",
           {0, 0, 8},
           true,
           R"({"type": "Meneleaus"})",
           8,
           60,
           ArmedChild("Spear", 0.5),
           180,
           StrikePose("SpearThrust")}});
    BaseCharacter* boss = Character("Meneleaus");
    // A second with the hero only eight units away is enough to show that he picks no target by
    // himself.
    f.StepSeconds(1);
    EXPECT_FALSE(boss->CombatTarget);
    Get<Meneleaus>(f, "Meneleaus")->EnableAttackMode();
    Get<Meneleaus>(f, "Meneleaus")->EnableAttackMode();  // a second call adds nothing
    EXPECT_LT(StepUntil([&] { return boss->ThrustingSpear; }, 5), 5);
    // He began 8 away, so a distance under 5 means he walked in before thrusting.
    EXPECT_LT(math::Distance(boss->GetTransform().Position(), hero->GetTransform().Position()), 5);
}

TEST_F(Bosses, AgamemnonsThunderLandsSevenAheadAndTwoRightAndStrikesOnlyTheOtherSide) {
    Load(
        {{"Agamemnon",
          {0, 0, 6},
          true,
          R"({"type": "Agamemnon", "ThunderEffect": {"ref": "Thunder", "component": "ParticleEffect"}})",
          8,
          60,
          ArmedChild("Scepter", 0.5),
          180,
          StrikePose("Scepter")},
         {"Ally", {-2, 0, -2}, false, "", 8, 30},
         {"Bystander", {-3, 0, 0}, true, "", 8, 30}},
        R"({"name": "Thunder", "position": [0, -30, 0], "components": [{"type": "ParticleEffect", "PlayOnStart": false, "Loop": false}]})");
    BaseCharacter* boss = Character("Agamemnon");
    EXPECT_FLOAT_EQ(boss->GetComponent<Animator>()->GetSpeed(), 0.6f);
    Get<Agamemnon>(f, "Agamemnon")->EnableAttackMode();
    // Everything after this is timed from the start of the swing: no thunder at 0.55 s, thunder by
    // 0.65 s, damage by 0.77 s.
    ASSERT_LT(StepUntil([&] { return boss->SwingingScepter; }, 2), 2);
    f.StepSeconds(0.55f);
    EXPECT_EQ(events.Count("Agamemnon | Scepter AOE"), 0u);
    f.StepSeconds(0.1f);
    EXPECT_EQ(events.Count("Agamemnon | Scepter AOE"), 1u);
    // The sound comes before the strike: the hero still has 90 here and loses 20 within the next
    // 0.12 s.
    EXPECT_EQ(hero->Health, 90);
    f.StepSeconds(0.12f);
    EXPECT_EQ(hero->Health, 70);
    EXPECT_TRUE(hero->Hit);
    // Ally began at 30 and loses the same 20. Bystander carries the same side flag as Agamemnon
    // and keeps all 30.
    EXPECT_EQ(Character("Ally")->Health, 10);
    EXPECT_EQ(Character("Bystander")->Health, 30);
    // He walks on slowly while he swings; the strike lands ahead of where he stands at the thunder.
    Vec3 strikeAt = boss->GetTransform().Position() + boss->GetTransform().Forward() * 7.0f +
                    boss->GetTransform().Right() * 2.0f;
    // The tolerance leaves room for the ground he covers between the thunder and this check.
    EXPECT_NEAR(math::Distance(f.Find("Thunder")->GetTransform().Position(), strikeAt), 0, 0.1f);
}

TEST_F(Bosses, OdysseusLeapsAlongHisJumpPointsInTurnAndLobsBombsOnlyAtAFarHero) {
    const std::string jumps =
        R"({"type": "Odysseus", "CherryBomb": {"ref": "Boss Bomb", "component": "RangedAmmo"},
        "JumpTargets": [{"ref": "J0"}, {"ref": "J1"}, {"ref": "J2"}]})";
    const std::string points =
        R"({"name": "J0", "position": [6, 0, 24]}, {"name": "J1", "position": [-6, 0, 24]},
      {"name": "J2", "position": [0, 0, 30]})";
    // Odysseus starts at z 26, so the hero is 26 away in the first pass and 14 in the second.
    // Jumps are the same in both, and bombs are expected only in the first.
    for (float heroZ : {0.0f, 12.0f}) {
        SCOPED_TRACE(heroZ);
        // Each pass needs its own scene, as the hero's place is part of the scene text, so the
        // fixture's f stays unused.
        vovo::test::SceneFixture g;
        ASSERT_TRUE(
            g.LoadText(Arena({{"Odysseus", {0, 0, 26}, true, jumps, 8, 60, ArmedChild("Spear", 0.5), 180}},
                             points, {0, 0, heroZ})));
        g.Step(2);
        BaseCharacter* boss = Get<BaseCharacter>(g, "Odysseus");
        Get<Odysseus>(g, "Odysseus")->EnableAttackMode();
        auto near = [&](const char* point) {
            return math::Distance(boss->GetTransform().Position(), g.Find(point)->GetTransform().Position()) <
                   0.5f;
        };
        auto bombs = [&] {
            size_t n = 0;
            for (RangedAmmo* a : g.World().FindObjectsOfType<RangedAmmo>())
                n += a->GetObject().Name() == "Boss Bomb(Clone)";
            return n;
        };
        // The checks fall at 1.8, 6.8, 7.3, 9.3, 11.8 and 16.8 s. Landings are 5 s apart, and
        // after J2 the list wraps round to J0.
        g.StepSeconds(1.8f);
        EXPECT_TRUE(near("J0"));
        g.StepSeconds(5);
        EXPECT_TRUE(near("J1"));
        g.StepSeconds(0.5f);
        EXPECT_EQ(bombs(), heroZ == 0 ? 1u : 0u);  // the first lob at 7 s
        g.StepSeconds(2);
        EXPECT_EQ(bombs(), heroZ == 0 ? 2u : 0u);
        g.StepSeconds(2.5f);
        EXPECT_TRUE(near("J2"));
        g.StepSeconds(5);
        EXPECT_TRUE(near("J0"));
        EXPECT_FALSE(boss->ThrustingSpear);
    }
}

TEST_F(Bosses, PatroclausTurnsInvisibleTenSecondsAfterAFindAndBackThirtySecondsLater) {
    Load({ArmedPatroclaus(R"(, {"name": "Body", "components": [{"type": "MeshRenderer", "Mesh": "Box"}]})")},
         R"({"name": "Light A", "position": [5, 3, 6], "components": [{"type": "StageLight"}]},
      {"name": "Light B", "position": [-5, 3, 6], "components": [{"type": "StageLight"}]})");
    BaseCharacter* boss = Character("Patroclaus");
    Patroclaus* p = Get<Patroclaus>(f, "Patroclaus");
    // The ten seconds count from the moment he finds the hero, so the clock for the waits below
    // starts here.
    ASSERT_LT(StepUntil([&] { return static_cast<bool>(boss->CombatTarget); }, 1), 1);
    // One position for each of the two stage lights in the scene.
    EXPECT_EQ(p->RandomWalkPositions().size(), 2u);
    auto* body = f.Find("Patroclaus/Body")->GetComponent<MeshRenderer>();
    // Aimed at him by hand, to see the hero lose this target when he vanishes.
    hero->CombatTarget = boss->TargetableObject;
    f.StepSeconds(9.8f);
    EXPECT_FALSE(p->IsInvisible);
    // Now 10.1 s after the find.
    f.StepSeconds(0.3f);
    EXPECT_TRUE(p->IsInvisible);
    EXPECT_EQ(body->ShadowMode, ShadowCastingMode::ShadowsOnly);
    EXPECT_FALSE(boss->TargetableObject->IsTargetable);
    EXPECT_FALSE(hero->CombatTarget);
    f.StepSeconds(2);
    EXPECT_FALSE(boss->CombatTarget);  // no sweep while invisible
    // Now 40.2 s after the find, just past the 10 s wait and the 30 s of invisibility.
    f.StepSeconds(28.1f);
    EXPECT_FALSE(p->IsInvisible);
    EXPECT_EQ(body->ShadowMode, ShadowCastingMode::On);
    EXPECT_TRUE(boss->TargetableObject->IsTargetable);
}

TEST_F(Bosses, AFallingStageLightRevealsPatroclausAtOnce) {
    Load({ArmedPatroclaus()});
    Patroclaus* p = Get<Patroclaus>(f, "Patroclaus");
    // Enough for up to 1 s to find the hero and the 10 s wait. The 30 s of invisibility have
    // hardly begun, so only GoVisible can account for him being seen again.
    f.StepSeconds(11);
    ASSERT_TRUE(p->IsInvisible);
    p->GoVisible();
    EXPECT_FALSE(p->IsInvisible);
    EXPECT_TRUE(Character("Patroclaus")->TargetableObject->IsTargetable);
}

TEST_F(Bosses, ADeadPatroclausDoesNotTurnInvisible) {
    Load({ArmedPatroclaus()});
    BaseCharacter* boss = Character("Patroclaus");
    // The find must come first. Without it no countdown would be running and the test would pass
    // for the wrong reason.
    ASSERT_LT(StepUntil([&] { return static_cast<bool>(boss->CombatTarget); }, 1), 1);
    boss->Health = 0;
    boss->SetHit(hero->GetTransform().Position(), true, true, false);
    f.StepSeconds(11);
    EXPECT_FALSE(Get<Patroclaus>(f, "Patroclaus")->IsInvisible);
}

TEST_F(Bosses, TelemonianAiasPatrolsBehindHisShieldDropsAnyTargetAndSoundsItEveryFourTenths) {
    Load({{"Aias",
           {0, 0, 10},
           true,
           R"({"type": "TelemonianAias"})",
           8,
           60,
           R"({"name": "P0", "position": [4, 0, 0], "components": [{"type": "PatrolPoint"}]},
              {"name": "P1", "position": [-4, 0, 4], "components": [{"type": "PatrolPoint"}]})",
           180}});
    Heard heard;
    BaseCharacter* boss = Character("Aias");
    // The wait at a patrol point is drawn between 0 and this value, so he does not linger.
    EXPECT_EQ(boss->MaxPatrolDelay, 0);
    boss->SetPatrolPoints();  // as the zone 4 level does
    boss->PatrolUpdate();
    Get<TelemonianAias>(f, "Aias")->EnableAttackMode(true);
    Get<TelemonianAias>(f, "Aias")->EnableAttackMode(true);  // a second call adds no second sound loop
    EXPECT_TRUE(boss->IsShieldUp);
    EXPECT_EQ(boss->GetComponent<Animator>()->GetLayerWeight(AnimLayers::Shield), 1);
    // Given by hand, since he must drop a target wherever it came from.
    boss->CombatTarget = hero->TargetableObject;
    f.Step();
    EXPECT_FALSE(boss->CombatTarget);
    Vec3 start = boss->GetTransform().Position();
    f.StepSeconds(7.05f);
    std::vector<float> volume = heard.Volumes("Aias | Aias Shield Attack");
    // 7.05 / 0.4 is 17.6, so 17 sounds fit. A second loop would have doubled the count.
    ASSERT_EQ(volume.size(), 17u);  // 0.4 s, 0.8 s, ... 6.8 s
    for (size_t i = 0; i < 14; ++i)
        EXPECT_EQ(volume[i], 1) << i;  // full volume for the first 6 s
    // Index 14 is the sound at 6.0 s, right on the boundary, and neither loop checks it. Index 15
    // is the one at 6.4 s.
    for (size_t i = 15; i < volume.size(); ++i)
        EXPECT_LT(volume[i], 1) << i;
    EXPECT_GT(math::Distance(boss->GetTransform().Position(), start), 1);  // he walks his patrol
}

}  // namespace
