/*
 * Checks the targets that a TargetableObjectManager gives to the objects of the char-targets
 * scene: which objects are listed and in what order, what a target links to, where its marker lies
 * and which neighbour it picks. The fixture loads the scene and steps twice before each test, and
 * the tests then read the components directly. UpdateNeighbors deals with the entries in turn, so
 * the checks that need a full round call it in a loop.
 */
#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "characters/targeting/TargetableObject.h"
#include "characters/targeting/TargetableObjectManager.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "tests/characters/CharacterTestSupport.h"
#include "world/doors/Door.h"
#include "world/lights/LightSwitch.h"

using namespace platform;
using vovo::test::Get;

namespace {

class Targeting : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(f.LoadFixture("char-targets"));
        manager = Get<TargetableObjectManager>(f, "Targeting");
        f.Step(2);
    }
    // Null stands both for a name the world does not find and for an object without a target, so a
    // failed check on it does not tell which.
    TargetableObject* TargetOn(const std::string& name) {
        Object* o = f.World().Find(name);
        return o ? o->GetComponent<TargetableObject>() : nullptr;
    }
    vovo::test::SceneFixture f;
    TargetableObjectManager* manager = nullptr;
};

TEST_F(Targeting, AtLevelStartEveryCharacterDoorSwitchVaseAndBeakerGetsATargetInThatOrder) {
    std::vector<std::string> names;
    for (const auto& t : manager->TargetableObjects)
        names.push_back(t->GetObject().Name());
    // Comparing whole vectors checks order, count and duplicates at once: a tenth entry, or the
    // beaker ahead of a vase, fails. Two of the nine start inactive.
    EXPECT_EQ(names, (std::vector<std::string>{"Alien", "Sleeping Alien", "door: Office", "Hidden Door",
                                               "Light Switch", "Vase On Table", "Vase On Floor",
                                               "Vase On Shelf", "Beaker"}));
    for (const auto& t : manager->TargetableObjects) {
        EXPECT_EQ(t->collider.Get(), t->GetObject().GetComponent<Collider>()) << t->GetObject().Name();
        EXPECT_TRUE(t->IsTargetable);
    }

    auto* alien = Get<BaseCharacter>(f, "Alien");
    TargetableObject* alienTarget = TargetOn("Alien");
    ASSERT_NE(alienTarget, nullptr);
    EXPECT_EQ(alienTarget->BaseCharacter.Get(), alien);
    EXPECT_EQ(alien->TargetableObject.Get(), alienTarget);
    EXPECT_EQ(TargetOn("door: Office")->Door.Get(), Get<Door>(f, "door: Office"));
    EXPECT_EQ(TargetOn("Light Switch")->LightSwitch.Get(), Get<LightSwitch>(f, "Light Switch"));
    TargetableObject* beaker = TargetOn("Beaker");
    // A target may link to none of the three kinds and still be a full entry with its collider, as
    // checked above.
    EXPECT_FALSE(beaker->BaseCharacter || beaker->Door || beaker->LightSwitch);
}

TEST_F(Targeting, ObjectsInactiveAtLevelStartGetTheirTargetAndHaveItOnceTheyAreActivated) {
    Object* sleeper = nullptr;
    Object* hidden = nullptr;
    // Matches by name among the root objects, so both objects have to be roots of the scene.
    for (const auto& root : f.World().Roots()) {
        if (root->Name() == "Sleeping Alien") sleeper = root.get();
        if (root->Name() == "Hidden Door") hidden = root.get();
    }
    ASSERT_NE(sleeper, nullptr);
    ASSERT_NE(hidden, nullptr);
    sleeper->SetActive(true);
    hidden->SetActive(true);
    f.Step(2);
    auto* sleeperTarget = sleeper->GetComponent<TargetableObject>();
    ASSERT_NE(sleeperTarget, nullptr);
    EXPECT_EQ(sleeper->GetComponent<BaseCharacter>()->TargetableObject.Get(), sleeperTarget);
    EXPECT_EQ(sleeperTarget->BaseCharacter.Get(), sleeper->GetComponent<BaseCharacter>());
    EXPECT_EQ(sleeperTarget->collider.Get(), sleeper->GetComponent<Collider>());
    EXPECT_NEAR(glm::distance(sleeperTarget->MarkerPosition, sleeper->GetTransform().Position()), 0, 1e-3);
    ASSERT_NE(hidden->GetComponent<TargetableObject>(), nullptr);
    EXPECT_EQ(hidden->GetComponent<TargetableObject>()->Door.Get(), hidden->GetComponent<Door>());
    // Still the nine entries of the start: activating an object that has its target adds no second
    // one.
    EXPECT_EQ(manager->TargetableObjects.size(), 9u);
}

TEST_F(Targeting, AVasesMarkerLiesJustAboveTheFloorSurfaceUnderItOtherTargetsMarkTheirOwnPosition) {
    struct Case {
        const char* Name;
        Vec3 Marker;
    } cases[] = {
        {"Vase On Table", {8, 0.05f, 0}},  // the table is no floor surface: the floor under it is
        {"Vase On Floor", {4, 0.05f, 0}},
        {"Vase On Shelf", {0, 12, 10}},  // no floor surface within 5 units below
        {"Beaker", {2, 1, 3}},
        {"Alien", {0, 0, 0}},
        {"door: Office", {-6, 1, 5}},
    };
    // The 0.05 lift belongs to the two vases over a floor. The alien's marker stays at height 0
    // and the shelf vase's at its own 12.
    for (const auto& c : cases) {
        TargetableObject* t = TargetOn(c.Name);
        ASSERT_NE(t, nullptr) << c.Name;
        EXPECT_NEAR(glm::distance(t->MarkerPosition, c.Marker), 0, 1e-3) << c.Name;
    }
}

TEST_F(Targeting, TheNeighbourStepFindsTheNearestSelectableTargetAndABrokenVaseStaysListedButUnselectable) {
    // From the alien's collider centre (0, 1, 0): the beaker is 3.6 away, the floor vase 4.
    TargetableObject* alien = TargetOn("Alien");
    manager->UpdateNeighbors();
    EXPECT_EQ(alien->ClosestNeighbor.Get(), TargetOn("Beaker"));

    // This bars the beaker from being chosen but keeps it listed: nine entries less the two
    // inactive ones leave the seven counted below.
    TargetOn("Beaker")->IsTargetable = false;
    alien->ClosestNeighbor = nullptr;
    // The size is read again before each call, so the loop gets shorter as entries leave.
    for (size_t i = 0; i < manager->TargetableObjects.size(); ++i)
        manager->UpdateNeighbors();
    EXPECT_EQ(alien->ClosestNeighbor.Get(), TargetOn("Vase On Floor"));
    // An entry whose object is inactive leaves the list when its turn comes: the sleeping alien's and
    // the hidden door's went on this round.
    EXPECT_EQ(manager->TargetableObjects.size(), 7u);

    f.Find("Vase On Shelf")->SetActive(false);
    // Eight calls for seven entries, so the shelf vase has its turn wherever the round stands.
    for (size_t i = 0; i < 8; ++i)
        manager->UpdateNeighbors();
    EXPECT_EQ(manager->TargetableObjects.size(), 6u);
}

}  // namespace
