/*
 * Runs the lesser creatures in a flat garden: squirrels that hunt and bite, a dog that barks, a
 * leader and a henchman who flee, and armatures that need a quarter turn. Garden supplies the
 * ground, the hero and the managers as scene text, and each test adds its own creatures to it.
 * Behaviour is then read from the components or from the events the observer passes on, where the
 * number that comes with a name is a volume and not a distance. Time passes only through the
 * fixture's steps, so the timing checks count simulated seconds.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "characters/creatures/DrZadara.h"
#include "characters/creatures/PressureSuitGuy.h"
#include "characters/creatures/Squirrel.h"
#include "characters/creatures/Zeus.h"
#include "characters/targeting/TargetableObject.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "core/flow/GameUtils.h"
#include "platform/navigation/NavAgent.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"

using namespace platform;
using vovo::test::EventLog;
using vovo::test::Get;

namespace {

// Every event with the volume it was raised at.
struct HeardEvents {
    // The observer keeps a callback that writes into this object, registered under its address.
    // The destructor removes it by the same key; otherwise a later event would write into a dead
    // object.
    HeardEvents() {
        GameUtils::EventObserver.Add(this,
                                     [this](std::string_view name, float d) { heard.emplace_back(name, d); });
    }
    ~HeardEvents() { GameUtils::EventObserver.Remove(this); }
    // Volumes come back in the order they were raised, repeats included, so the size of the result
    // serves as a count and an empty result means the event was never heard.
    std::vector<float> Volumes(std::string_view name) const {
        std::vector<float> out;
        for (const auto& [n, d] : heard)
            if (n == name) out.push_back(d);
        return out;
    }
    std::vector<std::pair<std::string, float>> heard;
};

// The ground box is 1 unit thick and centred at -0.5, which puts its top at height 0, where the
// characters stand. The fixed part ends in a comma, so extra must hold at least one object, with
// commas between objects and none after the last.
std::string Garden(const std::string& extra) {
    return R"([
      {"name": "Garden", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "Size": [200, 1, 200]}]},
      {"name": "Vovo", "position": [0, 0, 0],
       "components": [{"type": "CapsuleCollider", "Center": [0, 1, 0], "Radius": 0.4, "Height": 2},
                      {"type": "BaseCharacter", "IsPlayerControlled": true, "Health": 90},
                      {"type": "Vovo"}]},
      {"name": "Targets", "components": [{"type": "TargetableObjectManager"}]},
      {"name": "Game", "components": [{"type": "GameManager"}]},
)" + extra +
           "]";
}

// position is the text of a JSON array. agent is pasted inside the NavAgent object after its last
// value, so it is either empty or starts with a comma, as in the caged squirrel's `, "enabled":
// false`.
std::string SquirrelAt(const std::string& name, const std::string& position, const std::string& agent) {
    return R"({"name": ")" + name + R"(", "position": )" + position + R"(,
      "components": [{"type": "CapsuleCollider", "Center": [0, 0.3, 0], "Radius": 0.25, "Height": 0.6},
        {"type": "NavAgent", "Speed": 6, "Acceleration": 40)" +
           agent + R"(},
        {"type": "BaseCharacter", "IsEnemy": true, "Health": 10}, {"type": "Squirrel"}]})";
}

TEST(Squirrels, ASquirrelFindsTheHeroASecondAfterStartRunsInAndBitesForThreeAboutOnceASecond) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(Garden(SquirrelAt("Squirrel", "[10, 0, 0]", "") + ", " +
                                  SquirrelAt("Caged Squirrel", "[-10, 0, 0]", R"(, "enabled": false)"))));
    EventLog events;
    auto* squirrel = Get<BaseCharacter>(f, "Squirrel");
    auto* caged = Get<BaseCharacter>(f, "Caged Squirrel");
    auto* hero = Get<BaseCharacter>(f, "Vovo");
    // 0.95 s and then 0.1 s more bracket the one-second delay: no target just before it, a target
    // by 1.05 s.
    f.StepSeconds(0.95f);
    EXPECT_FALSE(squirrel->CombatTarget);
    f.StepSeconds(0.1f);
    EXPECT_EQ(squirrel->CombatTarget.Get(), hero->TargetableObject.Get());
    // The squirrel comes from +x and aims 1.8 units short of the hero, on its own side, not at the
    // hero's centre.
    EXPECT_NEAR(math::Distance(f.Find("Squirrel")->GetComponent<NavAgent>()->Destination(), Vec3(1.8f, 0, 0)),
                0, 0.15f);
    EXPECT_FALSE(caged->CombatTarget) << "its agent is off";

    // The time limit ends the loop if no bite ever lands; the assertion below then reports 90
    // instead of the test hanging.
    while (hero->Health == 90 && f.World().GetTime().Now < 8)
        f.Step();

    // One bite takes 3 from 90. The loop stopped on that very frame, so the next 3.1 s start at
    // the first bite.
    ASSERT_EQ(hero->Health, 87);
    EXPECT_TRUE(hero->Hit);
    EXPECT_FALSE(hero->Dead);
    EXPECT_LT(math::Distance(f.Find("Squirrel")->GetTransform().Position(), Vec3(0)), 2);
    f.StepSeconds(3.1f);
    // Three more bites fit into 3.1 s, which leaves 78. With the first one that makes the four
    // attack events counted below.
    EXPECT_EQ(hero->Health, 87 - 3 * 3);
    EXPECT_EQ(events.Count(GameEvents::SquirrelsSquirrelAttack), 4u);

    // Nothing is called on the squirrel itself: it must notice by its own checks, within about
    // half a second, that its agent is on.
    f.Find("Caged Squirrel")->GetComponent<NavAgent>()->SetEnabled(true);
    f.StepSeconds(0.55f);
    EXPECT_EQ(caged->CombatTarget.Get(), hero->TargetableObject.Get());
}

TEST(Squirrels, ADeadSquirrelSqueaksOnceAndChirpsNoMore) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(Garden(SquirrelAt("Squirrel", "[0, 0, 15]", ""))));
    // Cleared before the first step so that the squirrel does not hunt. It stays 15 units from the
    // hero, which keeps the volume of its chirps predictable.
    Get<Squirrel>(f, "Squirrel")->SphereCheckOnStart = false;
    HeardEvents heard;
    f.StepSeconds(30);
    std::vector<float> chirps = heard.Volumes(GameEvents::SquirrelsSquirrelChirp);
    ASSERT_GE(chirps.size(), 2u);
    EXPECT_NEAR(chirps[0], 0.5f, 0.02f) << "heard from where it sits, 15 units away";
    auto* squirrel = Get<BaseCharacter>(f, "Squirrel");
    squirrel->Health = 0;
    squirrel->SetHit({0, 0, 0}, false, false, false);
    // The same 30 s that gave at least two chirps from the living squirrel, so an unchanged count
    // means silence and not too short a wait.
    f.StepSeconds(30);
    EXPECT_EQ(heard.Volumes(GameEvents::SquirrelsSquirrelDeath).size(), 1u);
    EXPECT_EQ(heard.Volumes(GameEvents::SquirrelsSquirrelChirp).size(), chirps.size());
}

TEST(Rerevoro, TheDogBarksEveryFiveToFourteenSecondsFainterWithDistance) {
    vovo::test::SceneFixture f;
    std::string dogs;
    for (auto [name, z] : {std::pair{"Near Dog", 0}, std::pair{"Mid Dog", 15}, std::pair{"Far Dog", 40}})
        dogs +=
            std::string(dogs.empty() ? "" : ", ") + R"({"name": ")" + name + R"(", "position": [3, 0, )" +
            std::to_string(z) +
            R"(], "components": [{"type": "NavAgent"}, {"type": "BaseCharacter"}, {"type": "Rerevoro"}]})";
    ASSERT_TRUE(f.LoadText(Garden(dogs)));
    // The dogs stand at x = 3, so moving the hero there makes their distances exactly 0, 15 and
    // 40.
    f.Find("Vovo")->GetTransform().SetPosition({3, 0, 0});
    HeardEvents heard;
    // Just short of the shortest gap of 5 s, so not even the quickest dog may have barked.
    f.StepSeconds(4.9f);
    EXPECT_TRUE(heard.Volumes(GameEvents::EnvironmentRerevoroBark).empty());
    f.StepSeconds(40);
    std::vector<float> barks = heard.Volumes(GameEvents::EnvironmentRerevoroBark);
    // 44.9 s have passed by now. Even at the longest gap of 14 s a dog barks at 14, 28 and 42 s.
    ASSERT_GE(barks.size(), 9u);  // three dogs, at least three barks each
    const std::vector<float>& volumes = barks;
    EXPECT_NE(std::find_if(volumes.begin(), volumes.end(), [](float v) { return v > 0.98f; }), volumes.end());
    EXPECT_NE(
        std::find_if(volumes.begin(), volumes.end(), [](float v) { return std::abs(v - 0.5f) < 0.02f; }),
        volumes.end());
    // Compared exactly: beyond earshot the volume must be held at zero and never go negative.
    EXPECT_NE(std::find(volumes.begin(), volumes.end(), 0.0f), volumes.end()) << "40 units away: silent";
}

TEST(ZoneSixExtras, TheLeaderAndAHenchmanHeadSeventyUnitsAlongWorldForwardWhenTheyFlee) {
    vovo::test::SceneFixture f;
    // The leader is turned by 90 degrees and the henchman is not. A flight along each one's own
    // facing would send the leader off in x, while world forward takes both from z = -50 to z = 20
    // with x unchanged. Both agents start switched off, so HeadForTheHills has to turn them on as
    // well.
    ASSERT_TRUE(f.LoadText(Garden(R"(
      {"name": "Dr Zadara", "position": [5, 0, -50], "rotation": [0, 90, 0],
       "components": [{"type": "CapsuleCollider", "Center": [0, 1, 0]}, {"type": "NavAgent", "enabled": false},
                      {"type": "BaseCharacter", "IsEnemy": true}, {"type": "DrZadara"}]},
      {"name": "Henchman", "position": [-5, 0, -50],
       "components": [{"type": "CapsuleCollider", "Center": [0, 1, 0]}, {"type": "NavAgent", "enabled": false},
                      {"type": "BaseCharacter", "IsEnemy": true}, {"type": "PressureSuitGuy"}]})")));
    f.Step();
    Get<DrZadara>(f, "Dr Zadara")->HeadForTheHills();
    Get<PressureSuitGuy>(f, "Henchman")->HeadForTheHills();
    for (auto [name, x] : {std::pair{"Dr Zadara", 5.0f}, std::pair{"Henchman", -5.0f}}) {
        auto* agent = f.Find(name)->GetComponent<NavAgent>();
        EXPECT_TRUE(agent->Enabled()) << name;
        EXPECT_NEAR(math::Distance(agent->Destination(), Vec3(x, 0, 20)), 0, 0.15f) << name;
    }
    f.StepSeconds(3);
    EXPECT_GT(f.Find("Henchman")->GetTransform().Position().z, -45);
}

TEST(Armatures, ThePosedArmatureTakesAQuarterTurnLateInTheFrameOnlyWhileTheAgentIsOnForAnimals) {
    vovo::test::SceneFixture f;
    // Zeus has no agent, so his turn depends on nothing else, while the squirrel's follows its
    // agent. The statue names no armature, and the steps must get through it all the same.
    ASSERT_TRUE(f.LoadText(Garden(R"(
      {"name": "Zeus", "position": [0, 0, 20], "components": [{"type": "Zeus", "Armature": {"ref": "Zeus/Rig"}}],
       "children": [{"name": "Rig"}]},
      {"name": "Statue", "position": [0, 0, 30], "components": [{"type": "Zeus"}]},
      {"name": "Squirrel", "position": [10, 0, 20],
       "components": [{"type": "NavAgent"}, {"type": "BaseCharacter", "IsEnemy": true},
                      {"type": "Squirrel", "SphereCheckOnStart": false, "Armature": {"ref": "Squirrel/Rig"}}],
       "children": [{"name": "Rig"}]})")));
    Transform& zeus = f.Find("Zeus/Rig")->GetTransform();
    Transform& squirrel = f.Find("Squirrel/Rig")->GetTransform();
    // Posing to zero before each step and finding 90 after it shows that the turn is applied
    // afresh every frame, on top of the pose.
    for (int i = 0; i < 5; ++i) {
        zeus.SetLocalEulerAngles({0, 0, 0});  // what the animation's pose does each frame
        squirrel.SetLocalEulerAngles({0, 0, 0});
        f.Step();
        EXPECT_NEAR(zeus.EulerAngles().y, 90, 1e-3);
        EXPECT_NEAR(squirrel.EulerAngles().y, 90, 1e-3);
    }
    f.Find("Squirrel")->GetComponent<NavAgent>()->SetEnabled(false);
    // Without this reset the rig would still hold the 90 degrees of the last frame, and the check
    // could not tell an old turn from a new one.
    squirrel.SetLocalEulerAngles({0, 0, 0});
    f.Step();
    EXPECT_NEAR(squirrel.EulerAngles().y, 0, 1e-3);
}

}  // namespace
