#include <gtest/gtest.h>

#include "platform/core/Files.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/ContentFolder.h"
#include "tests/support/SceneFixture.h"
#include "world/areas/Area.h"
#include "world/areas/SceneWiring.h"
#include "world/doors/Door.h"

using namespace platform;
using vovo::test::ContentFolder;
using vovo::test::Get;
using vovo::test::SceneFixture;

namespace {

// A hall with a door into a room (hall floor nearer), a closet floor that also lies within reach of
// that door, a door to the outside over the hall's slab alone, and a door up to a loft whose floor
// is higher than the door's centre. The hall lists the closet as a neighbour by hand.
class Wiring : public ::testing::Test {
protected:
    void SetUp() override { content.AddFixture("Wired", "areas-wiring"); }
    std::string FileText() { return *Files::ReadText(content.Path() + "/scenes/Wired.scene.json"); }
    void Wire() {
        SceneFixture f(1.0f / 60.0f, content.Path());
        std::string error;
        ASSERT_TRUE(SceneWiring::WireSceneFile(f.World(), "Wired", &error)) << error;
    }
    static std::vector<std::string> Names(const std::vector<Ref<Area>>& list) {
        std::vector<std::string> out;
        for (const auto& a : list)
            out.push_back(a ? a->GetObject().Name() : "(missing)");
        return out;
    }
    ContentFolder content;
};

TEST_F(Wiring, DoorsJoinTheTwoNearestLowerFloorsAndTheWiredSceneLoadsWithThem) {
    Wire();
    SceneFixture f(1.0f / 60.0f, content.Path());
    std::string error;
    ASSERT_TRUE(f.World().LoadScene("Wired", &error)) << error;
    using V = std::vector<std::string>;
    EXPECT_EQ(Names(Get<Door>(f, "Doors/door: hall to room")->ConnectingAreas),
              (V{"area-room: Hall", "area-room: Room"}));  // the closet is the third floor
    EXPECT_TRUE(Get<Door>(f, "Doors/door: hall to outside")->ConnectingAreas.empty());
    EXPECT_TRUE(Get<Door>(f, "Doors/door: hall to loft")->ConnectingAreas.empty());  // a step up
    EXPECT_EQ(Names(Get<Area>(f, "area-room: Hall")->Neighbors), (V{"area-room: Closet", "area-room: Room"}));
    EXPECT_EQ(Names(Get<Area>(f, "area-room: Room")->Neighbors), (V{"area-room: Hall"}));
    EXPECT_TRUE(Get<Area>(f, "area-room: Loft")->Neighbors.empty());

    Area* hall = Get<Area>(f, "area-room: Hall");
    EXPECT_EQ(hall->AreaLids.size(), 1u);
    EXPECT_EQ(hall->CeilingSurfaces.size(), 1u);
    ASSERT_EQ(hall->WallSurfaces.size(), 1u);
    ASSERT_EQ(hall->FloorSurfaces.size(), 1u);
    // The mean of the floor's and the wall's box centres.
    EXPECT_NEAR(hall->CenterPosition.x, -2.45f, 1e-3f);
    EXPECT_NEAR(hall->CenterPosition.y, 0.5f, 1e-3f);
    EXPECT_NEAR(hall->CenterPosition.z, 0.0f, 1e-3f);
}

TEST_F(Wiring, ASecondRunLeavesAWiredSceneUnchanged) {
    Wire();
    std::string once = FileText();
    Wire();
    EXPECT_EQ(FileText(), once);
}

TEST(SceneWiringNames, OnlyPlainSceneNamesAreWired) {
    for (const char* bad : {"", "../x", "a/b", ".hidden", "a b"})
        EXPECT_FALSE(SceneWiring::IsSceneName(bad)) << bad;
    EXPECT_TRUE(SceneWiring::IsSceneName("HighSchool_Zone1"));
}

}  // namespace
