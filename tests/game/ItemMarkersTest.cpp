/*
 * These tests move items around the hero in a loaded level and check which of the manager's pooled
 * markers become active and where. What gets marked depends on the backpack, on the item's
 * visibility, on its distance and on the size of the pool. Markers follow changes with a short
 * delay, so each test lets 0.2 s pass before it reads them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "core/flow/GameManager.h"
#include "interface/items/ConsumableItem.h"
#include "platform/navigation/NavAgent.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"

using namespace platform;

namespace {

class ItemMarkers : public ::testing::Test {
protected:
    void SetUp() override {
        // The fatal assertion ends the setup when the level fails to load, before the lines below
        // use the manager and hero it provides.
        ASSERT_TRUE(f.LoadFixture("items-level")) << f.LastError();
        gm = GameManager::Current();
        hero = GameManager::CurrentPlayerCharacter.Get();
        // Only what a test brings near the hero lies within reach.
        Object* alien = f.Find("Alien");
        alien->GetComponent<NavAgent>()->Warp(Vec3(-25, 0, -25));
        f.StepSeconds(1.2f);
    }
    void Bring(const std::string& path, const Vec3& at) { f.Find(path)->GetTransform().SetPosition(at); }
    // Inactive markers are left out, so the size of the result is the number of items marked at
    // this moment.
    std::vector<Vec3> Shown() {
        std::vector<Vec3> out;
        for (const auto& m : gm->BasicSelectorMarkers())
            if (m->ActiveSelf()) out.push_back(m->GetTransform().Position());
        return out;
    }

    vovo::test::SceneFixture f;
    GameManager* gm = nullptr;
    BaseCharacter* hero = nullptr;
};

// The banana is as near as the other two but stays unmarked. The accepted points are the items'
// places raised by 0.01, from 0.3 to 0.31, and either may come first.
TEST_F(ItemMarkers, WithoutTheBackpackOnlyTheBackpackAndTheHandHeldThingsAreMarked) {
    Bring("Items/Banana 1", {3, 0.3f, 0});
    Bring("Items/Sword Item", {0, 0.3f, 3});
    Bring("Items/Backpack Item", {-3, 0.3f, 0});
    f.StepSeconds(0.2f);
    std::vector<Vec3> shown = Shown();
    ASSERT_EQ(shown.size(), 2u);
    for (const Vec3& at : shown)
        EXPECT_TRUE(at == Vec3(0, 0.31f, 3) || at == Vec3(-3, 0.31f, 0));
}

TEST_F(ItemMarkers, WithTheBackpackEveryVisibleItemWithinTwelveIsMarkedTenAtMost) {
    hero->WearingBackpack = true;
    const char* names[] = {"Banana 1", "Banana 2",  "Apple 1",   "Mind Chip",   "Battery Bug 1", "Money 1",
                           "Money 2",  "BBs Box 1", "BBs Box 2", "Pencils Box", "Key Blue 1",    "Key Red 1"};
    // The items stand in a row from x = -4 to 3.5, all close to the hero.
    for (int i = 0; i < 6; ++i)
        Bring(std::string("Items/") + names[i], {1.5f * i - 4, 0.3f, 2});
    f.StepSeconds(0.2f);
    EXPECT_EQ(Shown().size(), 6u);
    vovo::test::Get<ConsumableItem>(f, "Items/Banana 1")->IsVisible = false;
    f.StepSeconds(0.2f);
    EXPECT_EQ(Shown().size(), 5u);
    // Five visible items plus six more make eleven candidates in reach, one more than there are
    // markers, so the count stops at 10.
    for (int i = 6; i < 12; ++i)
        Bring(std::string("Items/") + names[i], {1.5f * (i - 6) - 4, 0.3f, -2});
    Bring("Items/Scepter Item", {0, 0.3f, 13});  // beyond the reach
    f.StepSeconds(0.2f);
    EXPECT_EQ(Shown().size(), 10u);
}

TEST_F(ItemMarkers, AnItemInAContainerIsMarkedOnTheFloorUnderTheContainer) {
    hero->WearingBackpack = true;
    // The hero goes to the container, since it is out of reach from his start. From (12, -12) to
    // (15, -15) is about 4.2 units. The marker lies at height 0.01, on the floor, not at the
    // item's own height.
    hero->GetComponent<NavAgent>()->Warp(Vec3(12, 0, -12));
    f.StepSeconds(0.2f);
    std::vector<Vec3> shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NEAR(shown[0].x, 15, 1e-3);
    EXPECT_NEAR(shown[0].y, 0.01f, 1e-3);
    EXPECT_NEAR(shown[0].z, -15, 1e-3);
}

}  // namespace
