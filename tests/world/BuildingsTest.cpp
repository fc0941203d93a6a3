// The house's storeys as the game ships them: the storey triggers at both ends of the stair ramp
// agree with the house script's height switch all the way up and down, switch the storey on their
// own at every hero entry and for no one else, and the upper storey lists its area; the shadow plane
// only casts shadows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/world/LevelScene.h"
#include "world/areas/Area.h"
#include "world/buildings/BuildingFloor.h"
#include "world/levels/PetesHouseLevel.h"

using namespace platform;
using vovo::test::Get;

namespace {

const char* const kUpperFloor =
    "building-floor: Second Floor/area-room: Great Room Second Floor/floor: Great Room Second Floor";
const char* const kBackpack = "building-floor: Second Floor/Backpack Item";
const char* const kWallCap = "building-floor-wall-cap: First Floor Wall Cap";
const Vec3 kStairsFoot{-13, 0, -9};      // in the foot trigger, on the stairwell floor
const Vec3 kStairsTop{-13, 3.2f, 1.2f};  // in the top trigger, on the upper storey's floor
const Vec3 kCabin{-8, 0, -5};

// What the player sees of the upper storey, and whether he can stand on it.
struct Storey {
    bool Flag, Shown, Solid, CapShown, Exterior;
    bool Agrees() const { return Shown == Flag && Solid == Flag && CapShown == !Flag && Exterior == Flag; }
};

class Storeys : public ::testing::Test {
protected:
    void SetUp() override {
        vovo::test::LoadLevel(f, "PetesHouse");
        f.StepSeconds(1);
    }
    void TearDown() override { PetesHouseLevel::SecondFloorVisible = true; }

    void Put(const std::string& who, Vec3 at) {
        Object* o = f.Find(who);
        if (auto* agent = o->GetComponent<NavAgent>()) agent->Warp(at);
        o->GetTransform().SetPosition(at);
        f.Step(2);
    }
    Storey Now() {
        return {PetesHouseLevel::SecondFloorVisible,
                Get<MeshRenderer>(f, std::string(kUpperFloor) + "/Mesh")->Enabled(),
                Get<Collider>(f, kUpperFloor)->Enabled(), Get<MeshRenderer>(f, kWallCap)->Enabled(),
                f.Find("outside: Second Floor Exterior") != nullptr};
    }
    vovo::test::SceneFixture f;
};

TEST_F(Storeys, TheStairsTriggersAgreeWithTheHeightSwitchAllTheWayUpAndDown) {
    auto onRamp = [](float z) { return Vec3(-13, std::clamp((z + 8) * 0.4f, 0.0f, 3.2f), z); };
    Put("Vovo", kCabin);
    for (float z = -9.6f; z <= 2.0f; z += 0.2f) {
        Put("Vovo", onRamp(z));
        ASSERT_TRUE(Now().Agrees()) << "up at z " << z;
    }
    EXPECT_TRUE(Now().Flag);
    for (float z = 2.0f; z >= -9.6f; z -= 0.2f) {
        Put("Vovo", onRamp(z));
        ASSERT_TRUE(Now().Agrees()) << "down at z " << z;
    }
    EXPECT_FALSE(Now().Flag);
}

TEST_F(Storeys, EachHeroEntryOfAStairsTriggerSwitchesTheStoreysLookAndNoOneElsesDoes) {
    // The triggers alone: the house script's height switch stands still.
    Get<PetesHouseLevel>(f, "Petes House Level")->SetEnabled(false);
    ASSERT_FALSE(Now().Flag);  // the hero starts downstairs

    Put("House Characters/Mrs Lindqvist", kStairsTop);
    EXPECT_FALSE(Now().Shown);

    Put("Vovo", kStairsTop);
    Storey up = Now();
    EXPECT_TRUE(up.Flag);
    EXPECT_TRUE(up.Shown);
    EXPECT_FALSE(up.CapShown);
    EXPECT_TRUE(up.Exterior);
    EXPECT_FALSE(up.Solid) << "the triggers leave the storey's colliders to the house script";

    // The backpack, put away while the storey switches, keeps its own renderer's state.
    Object* backpack = f.Find(kBackpack);
    backpack->SetActive(false);
    Put("Vovo", kStairsFoot);
    Storey down = Now();
    EXPECT_FALSE(down.Flag);
    EXPECT_FALSE(down.Shown);
    EXPECT_TRUE(down.CapShown);
    EXPECT_FALSE(down.Exterior);
    backpack->SetActive(true);
    EXPECT_TRUE(backpack->GetComponent<MeshRenderer>()->Enabled());

    // Entering the same trigger again changes nothing.
    Put("Vovo", kCabin);
    Put("Vovo", kStairsFoot);
    EXPECT_FALSE(Now().Shown);
    EXPECT_TRUE(Now().CapShown);
}

TEST_F(Storeys, TheUpperStoreyListsItsAreaAndTheShadowPlaneOnlyCastsShadows) {
    auto* storey = Get<BuildingFloor>(f, "building-floor: Second Floor");
    ASSERT_EQ(storey->Areas().size(), 1u);
    EXPECT_EQ(storey->Areas()[0].Get(),
              Get<Area>(f, "building-floor: Second Floor/area-room: Great Room Second Floor"));
    auto* shadow = Get<MeshRenderer>(f, "ShadowPlane1");
    EXPECT_EQ(shadow->ShadowMode, ShadowCastingMode::ShadowsOnly);
    EXPECT_FALSE(shadow->Visible());
    EXPECT_TRUE(shadow->CastsShadows());
}

}  // namespace
