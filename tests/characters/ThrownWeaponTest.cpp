/*
 * Puts a thrower in front of the hero and checks in simulated time when his weapon leaves, whom it
 * hurts and what it leaves behind. Load builds the arena from JSON text and fills the hero and
 * thrower pointers, so it has to come first in a test. A test then sets a CombatTarget or leaves
 * it out, starts the throw and advances the clock in steps placed just before and just after the
 * moment of interest. The results are read from the event log, the hero's Health and the weapon's
 * place in the scene tree.
 */
#include <string>

#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "characters/targeting/TargetableObject.h"
#include "characters/weapons/Javelin.h"
#include "characters/weapons/Projectile.h"
#include "characters/weapons/Sling.h"
#include "core/flow/GameManager.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/characters/EnemyArena.h"

using namespace platform;
using vovo::test::ArenaCharacter;
using vovo::test::EventLog;
using vovo::test::Get;

namespace {

// A thrower without a brain of its own, 10 units in front of the hero and facing him.
ArenaCharacter Thrower(const std::string& name, const std::string& weapon) {
    // The weapon text is spliced in as the arm's only child, so it has to be one complete JSON
    // object. This nesting is also why the hand is later found as Thrower/RightArm.
    return {name,
            {0, 0, 10},
            true,
            "",
            8,
            30,
            R"({"name": "RightArm", "position": [0.3, 1.4, 0], "children": [)" + weapon + "]}",
            180};
}
constexpr const char* kJavelin = R"({"name": "Javelin", "position": [0, 0.5, 0], "components": [
    {"type": "BoxCollider", "Size": [0.1, 0.1, 1.5]}, {"type": "Rigidbody", "Mass": 0.5, "IsKinematic": true},
    {"type": "MeshRenderer", "Mesh": "Box"}, {"type": "Javelin"}]})";
constexpr const char* kSling = R"({"name": "Sling", "position": [0, 0.5, 0], "components": [
    {"type": "MeshRenderer", "Mesh": "Box"}, {"type": "Sling"}], "children": [{"name": "Stone", "components": [
    {"type": "SphereCollider", "Radius": 0.001}, {"type": "Rigidbody", "Mass": 0.2}, {"type": "Projectile"}]}]})";

class Thrown : public ::testing::Test {
protected:
    vovo::test::SceneFixture f;
    // Declared after the scene fixture, so it is destroyed before it.
    EventLog events;
    BaseCharacter* hero = nullptr;
    BaseCharacter* thrower = nullptr;

    // ASSERT_TRUE works only in a function that returns void, which is why the characters go into
    // members instead of being returned.
    void Load(const std::string& weapon) {
        ASSERT_TRUE(f.LoadText(vovo::test::ArenaScene({Thrower("Thrower", weapon)}))) << f.LastError();
        f.Step(2);
        hero = GameManager::CurrentPlayerCharacter.Get();
        thrower = Get<BaseCharacter>(f, "Thrower");
    }
};

TEST_F(Thrown, AJavelinFliesAtTheTargetSticksInHimAndIsBackInTheHandAfterThreeAndAHalfSeconds) {
    Load(kJavelin);
    Javelin& javelin = *thrower->Javelin;
    Object* hand = f.Find("Thrower/RightArm");
    // Taken before the throw, because the javelin changes parents in flight and its local position
    // then refers to something else.
    Vec3 rest = javelin.GetTransform().LocalPosition();
    thrower->CombatTarget = hero->TargetableObject;
    thrower->JavelinThrow();
    f.StepSeconds(0.45f);
    // The release is bracketed: at 0.45 s the javelin still hangs on the hand, at 0.55 s it is
    // gone and its event has been raised once.
    EXPECT_EQ(javelin.GetTransform().Parent(), hand);
    EXPECT_EQ(events.Count("Daredev | Daredev Javelin Throw"), 0u);
    f.StepSeconds(0.1f);
    EXPECT_EQ(events.Count("Daredev | Daredev Javelin Throw"), 1u);
    EXPECT_FALSE(javelin.InHand());
    f.StepSeconds(1);
    EXPECT_EQ(hero->Health, 85);
    EXPECT_EQ(javelin.GetTransform().Parent(), &hero->GetObject());  // it sticks in him
    // This brings the clock to 0.45 + 0.1 + 1 + 2.6 = 4.15 s, past a release near 0.5 s plus the
    // three and a half seconds away.
    f.StepSeconds(2.6f);
    EXPECT_TRUE(javelin.InHand());
    EXPECT_EQ(javelin.GetTransform().Parent(), hand);
    EXPECT_NEAR(math::Distance(javelin.GetTransform().LocalPosition(), rest), 0, 1e-4f);
    EXPECT_FALSE(javelin.collider->Enabled());  // a javelin in the hand hurts no one
}

TEST_F(Thrown, AThrowWithoutATargetLeavesTheJavelinInTheHand) {
    Load(kJavelin);
    thrower->JavelinThrow();
    // One second is well past the release near half a second, so a throw that was merely late
    // would show up here.
    f.StepSeconds(1);
    EXPECT_TRUE(thrower->Javelin->InHand());
    EXPECT_EQ(events.Count("Daredev | Daredev Javelin Throw"), 0u);
}

TEST_F(Thrown, TheSlingSpinsFasterDuringAShotAndItsStoneHitsTheTarget) {
    Load(kSling);
    Sling& sling = *thrower->Sling;
    thrower->CombatTarget = hero->TargetableObject;
    thrower->SlingShot();
    // No frame has run since the call, so the faster spin and the event must come from SlingShot
    // itself.
    EXPECT_EQ(sling.SpinSpeedFactor(), 3);
    EXPECT_EQ(events.Count("Weapon | Sling Shot"), 1u);
    f.StepSeconds(0.55f);
    // The flying stone is a clone found under its own name, apart from the Stone that is the
    // sling's child.
    Object* stone = f.Find("Stone(Clone)");
    ASSERT_NE(stone, nullptr);
    // The template's collider radius is 0.001, and 0.001 times 200 gives 0.2.
    EXPECT_FLOAT_EQ(stone->GetTransform().LocalScale().x, 200);
    EXPECT_EQ(stone->GetComponent<Projectile>()->Shooter.Get(), thrower);
    f.StepSeconds(0.5f);
    EXPECT_EQ(sling.SpinSpeedFactor(), 1);
    EXPECT_EQ(hero->Health, 85);
}

}  // namespace
