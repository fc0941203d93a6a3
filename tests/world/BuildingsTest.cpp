/*
 * Puts characters into two trigger boxes of a small house scene and reads back which renderers and
 * objects show. The box with ShowOnCollision set brings up the upper storey and its exterior and
 * hides the wall cap; the other box does the opposite, and the dog's entry has no effect. The
 * current choice is kept in the static PetesHouseLevel::SecondFloorVisible, which outlives the
 * scene, so the test that changes it sets it back to true at its end. The second test moves nobody
 * and checks the storey's list of areas and how the shadow plane is drawn.
 */
#include <gtest/gtest.h>

#include "platform/render/MeshRenderer.h"
#include "tests/characters/CharacterTestSupport.h"
#include "world/areas/Area.h"
#include "world/buildings/BuildingFloor.h"
#include "world/levels/PetesHouseLevel.h"

using namespace platform;
using vovo::test::Get;

namespace {

// Each stairs box is 2 units wide and centred at x 10 or -10, so it reaches from 9 to 11 or from
// -11 to -9. The hero at the origin and the dog at z 5 both start outside, and the first move into
// a box is a real entry.
const char* kHouse = R"([
  {"name": "building-floor: Second Floor", "position": [0, 3, 0], "components": [{"type": "BuildingFloor"}],
   "children": [
     {"name": "area-room: Bedroom", "components": [{"type": "Area"}], "children": [
       {"name": "Bed", "components": [{"type": "MeshRenderer"}]},
       {"name": "Boxed Toys", "active": false, "components": [{"type": "MeshRenderer"}]}]},
     {"name": "area-room: Attic", "components": [{"type": "Area"}]}]},
  {"name": "outside: Second Floor Exterior"},
  {"name": "building-floor-wall-cap: First Floor Wall Cap",
   "components": [{"type": "MeshRenderer"}, {"type": "BuildingFloorWallcap"}]},
  {"name": "Stairs Up", "position": [10, 1, 0],
   "components": [{"type": "BoxCollider", "IsTrigger": true, "Size": [2, 2, 2]},
                  {"type": "BuildingFloorTrigger", "ShowOnCollision": true}]},
  {"name": "Stairs Down", "position": [-10, 1, 0],
   "components": [{"type": "BoxCollider", "IsTrigger": true, "Size": [2, 2, 2]},
                  {"type": "BuildingFloorTrigger", "ShowOnCollision": false}]},
  {"name": "Shadow", "components": [{"type": "MeshRenderer"}, {"type": "ShadowPlane"}]},
  {"name": "Vovo", "components": [{"type": "CapsuleCollider", "Center": [0, 1, 0]},
                                  {"type": "BaseCharacter", "IsPlayerControlled": true}, {"type": "Vovo"}]},
  {"name": "Dog", "position": [0, 0, 5], "components": [{"type": "CapsuleCollider", "Center": [0, 1, 0]},
                                                         {"type": "BaseCharacter"}]}
])";

class Storeys : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(f.LoadText(kHouse));
        f.Step(2);
    }
    // The character is set down at the spot without walking there, so going from x -10 to 10
    // touches nothing in between. The steps afterwards let the trigger notice him.
    void Move(const char* who, Vec3 to) {
        f.Find(who)->GetTransform().SetPosition(to);
        f.Step(2);
    }
    // Reads the renderer's own switch, not whether the object is active. A hidden storey keeps its
    // objects active, so this lookup still finds the bed.
    bool Shown(const char* path) { return f.Find(path)->GetComponent<MeshRenderer>()->Enabled(); }
    // The exterior is switched as a whole object, and the world's search passes over inactive
    // ones, so null means hidden.
    bool Exterior() { return f.Find("outside: Second Floor Exterior") != nullptr; }
    vovo::test::SceneFixture f;
};

TEST_F(Storeys, TheStoreyTriggersShowAndHideTheUpperFloorAndSwapTheWallCapOnEveryHeroEntry) {
    const char* bed = "building-floor: Second Floor/area-room: Bedroom/Bed";
    const char* cap = "building-floor-wall-cap: First Floor Wall Cap";
    Move("Vovo", {-10, 0, 0});
    EXPECT_FALSE(PetesHouseLevel::SecondFloorVisible);
    EXPECT_FALSE(Shown(bed));
    EXPECT_TRUE(Shown(cap));
    EXPECT_FALSE(Exterior());

    // Other characters change nothing.
    Move("Dog", {10, 0, 0});
    EXPECT_FALSE(Shown(bed));

    Move("Vovo", {10, 0, 0});
    EXPECT_TRUE(PetesHouseLevel::SecondFloorVisible);
    EXPECT_TRUE(Shown(bed));
    EXPECT_FALSE(Shown(cap));
    EXPECT_TRUE(Exterior());

    // A renderer that was inactive while the storey switched keeps its own state.
    Move("Vovo", {-10, 0, 0});
    // The toys are inactive, so they are reached through the bedroom's transform and not by the
    // world's search.
    Object* toys =
        f.Find("building-floor: Second Floor/area-room: Bedroom")->GetTransform().Find("Boxed Toys");
    toys->SetActive(true);
    // Hiding the storey passed over the toys because they were inactive; once activated they are
    // drawn although the bed beside them is still off.
    EXPECT_TRUE(toys->GetComponent<MeshRenderer>()->Enabled());
    EXPECT_FALSE(Shown(bed));
    // Entering the same trigger again is harmless.
    Move("Vovo", {0, 0, 0});
    // The step out to x 0 comes first because only a fresh entry fires the trigger.
    Move("Vovo", {-10, 0, 0});
    EXPECT_FALSE(Shown(bed));
    EXPECT_TRUE(Shown(cap));
    PetesHouseLevel::SecondFloorVisible = true;
}

TEST_F(Storeys, AStoreyListsItsAreasAndAShadowPlaneOnlyCastsShadows) {
    auto* storey = Get<BuildingFloor>(f, "building-floor: Second Floor");
    ASSERT_EQ(storey->Areas().size(), 2u);
    // Areas come in the order of the storey's children: Bedroom at 0, Attic at 1.
    EXPECT_EQ(storey->Areas()[1].Get(), Get<Area>(f, "building-floor: Second Floor/area-room: Attic"));
    auto* shadow = Get<MeshRenderer>(f, "Shadow");
    EXPECT_EQ(shadow->ShadowMode, ShadowCastingMode::ShadowsOnly);
    EXPECT_FALSE(shadow->Visible());
    EXPECT_TRUE(shadow->CastsShadows());
}

}  // namespace
