// The zone 5 level as it ships: it loads and runs clean, its navigation joins the arrivals to the exits,
// the vent, the cages and the blue piece, and the blue gate holds the way to zone 6 until the third
// blue piece is found.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "interface/inventory/Inventory.h"
#include "interface/screens/KidsSavedPage.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/Navigation.h"
#include "platform/render/Camera.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"
#include "tests/world/LevelScene.h"
#include "world/cages/Cage.h"

using namespace platform;
using namespace vovo::test;

namespace {

const Vec3 kFromZone4{126, -20, 145};
const Vec3 kFromZone6{86, -20, 146};  // in the blue gate's doorway
const Vec3 kToZone4{129.3f, -20, 145};
const Vec3 kToZone6{80.7f, -20, 145};
const Vec3 kBluePiece{124, -20, 114};

TEST(Zone5Scene, TheZoneLoadsAndRunsAMinuteWithoutAnErrorAndItsMeshJoinsTheArrivalToEveryGoalButPastTheGate) {
    SceneFixture f;
    LoadLevel(f, "HighSchool_Zone5");
    ASSERT_TRUE(Navigation::HasMesh());
    f.StepSeconds(1);
    const Vec3 goals[] = {kToZone4, {100.4f, -20, 126}, {86, -20, 120}, {116, -20, 122}, kBluePiece};
    for (const Vec3& to : goals)
        EXPECT_TRUE(Walkable(kFromZone4, to)) << to.x << "," << to.z;
    EXPECT_FALSE(Walkable(kFromZone4, kToZone6));
    f.StepSeconds(60);
    ExpectNoErrors(f);
    EXPECT_NEAR(math::Distance(f.Find("Vovo")->GetTransform().Position(), kFromZone4), 0, 0.5f);
}

TEST(Zone5Scene, TheCagedKidsAreCountedForTheZoneWhenTheirCagesOpen) {
    SceneFixture f;
    LoadLevel(f, "HighSchool_Zone5");
    f.StepSeconds(1);
    int before = KidsSavedPage::Zone5KidsSaved;
    Get<Cage>(f, "Cages/Cage 20")->Open();
    Get<Cage>(f, "Cages/Cage 21")->Open();
    f.StepSeconds(4);
    EXPECT_EQ(KidsSavedPage::Zone5KidsSaved, before + 2);
    ExpectNoErrors(f);
}

// Two blue pieces come from zone 4; the third lies in Room_21. Short of three the gate stands.
TEST(Zone5Scene, WithTheZonesBluePieceAddedToTheTwoCarriedTheBlueGateBreaksAndOpensTheWayToZone6) {
    struct Case {
        int carried;
        bool opens;
    } cases[] = {{2, true}, {1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.carried);
        SceneFixture f;
        LoadLevel(f, "HighSchool_Zone5");
        Inventory::KeyCounts[KeyColor::Blue] = c.carried;
        f.StepSeconds(1);
        PutHeroAt(f, kBluePiece + Vec3(-6, 0, 2));
        f.StepSeconds(2);  // the camera catches up
        Get<BaseCharacter>(f, "Vovo")->WearingBackpack = true;
        TapAt(f, kBluePiece + Vec3(0, 0.5f, 0));
        EXPECT_EQ(Inventory::KeyCounts[KeyColor::Blue], c.carried + 1);
        EXPECT_FALSE(Walkable(kFromZone4, kToZone6));

        PutHeroAt(f, {92, -20, 145});
        f.StepSeconds(2);
        TapAt(f, {86, -19, 145});  // the gate
        f.StepSeconds(2);
        EXPECT_EQ(Walkable(kFromZone4, kToZone6), c.opens);
        EXPECT_EQ(Walkable(kBluePiece, kToZone6), c.opens);
        if (c.opens) {
            EXPECT_TRUE(Walkable(kFromZone6, kToZone4));
        }
        ExpectNoErrors(f);
    }
}

}  // namespace
