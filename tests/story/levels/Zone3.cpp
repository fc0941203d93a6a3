/*
 * Plays zone 3 as a list of goals, each with a time limit and a condition that ends it, and pairs
 * the list with a check of the saved records. The small helpers turn a cage name or piece number
 * into a scene path, so a goal and its condition look at the same object. The check expects zone 4
 * as the last saved scene, so it holds only after the closing goals have run.
 */
#include "tests/story/levels/Levels.h"

#include <gtest/gtest.h>

#include "tests/story/levels/Checks.h"

using platform::Vec3;

namespace vovo::story {

namespace {

// Both the tap and the broken-gate condition use this full path; the saved record lists the gate
// without the "Gates/" prefix.
const char* const kGate = "Gates/gate: Red";

// The number is part of the object's name, not the order of pickup: rooms 33, 32 and 34 give
// pieces 2, 1 and 3.
Condition PieceTaken(int n) {
    return ObjectGone("Key Pieces/Red Key Piece " + std::to_string(n));
}

// The beam opens a cage; the kid walks out to the meeting point in the hall.
Goal FreeKid(const std::string& cage) {
    return BeamAt("the kid in " + cage + " freed by the gadget", 30, "Prisoners/" + cage,
                  CageOpen("Prisoners/" + cage));
}

void CheckZone3(const Records& r) {
    // A failed ASSERT returns from this function at once, so the null records are not dereferenced
    // below.
    ASSERT_TRUE(r.Save && r.Inventory);
    EXPECT_EQ(r.Save->LastSceneName, "HighSchool_Zone4");
    // Matches the five FreeKid goals: cages 33.1, 33.2, 31.1, 31.2 and 32.1.
    EXPECT_EQ(r.Inventory->Zone3KidsSaved, 5) << "every caged kid of zone 3 is counted once";
    EXPECT_TRUE(Listed(r.Inventory->EnabledVents, "Vent Marker(Clone)207")) << "zone 3's vent";
    const SceneState* zone3 = r.Scene("HighSchool_Zone3");
    ASSERT_NE(zone3, nullptr);
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(Lying(zone3, "Red Key Piece " + std::to_string(i)))
            << i << " is used and still lies there";
    EXPECT_FALSE(Listed(zone3->EnabledBarricades, "gate: Red")) << "the red gate stays broken";
    EXPECT_TRUE(r.Inventory->UnlockedSlingshot) << "the slingshot taken from the desk";
    EXPECT_FALSE(Lying(zone3, "Slingshot Item")) << "the slingshot is carried and still lies there";
}

}  // namespace

// The classrooms: the kids freed and the red pieces gathered room by room, the slingshot taken
// from room 31's desk and the vent found on the way, the red gate broken and the stairs north to
// zone 4.
Level Zone3() {
    // The gate goal follows all three piece goals because the gate takes three pieces to break.
    return {"zone 3",
            "HighSchool_Zone3",
            {
                WaitFor("zone 3's arrival hands over the controls", 60, CanMove),
                FreeKid("Cage 33.1"),
                FreeKid("Cage 33.2"),
                TapObject("the red piece in room 33", 40, "Key Pieces/Red Key Piece 2", PieceTaken(2)),
                FreeKid("Cage 31.1"),
                FreeKid("Cage 31.2"),
                TapObject("the slingshot on room 31's teacher's desk", 10, "Items/Slingshot Item",
                          ObjectGone("Items/Slingshot Item")),
                TapObject("the hall's vent found", 40, "Vents/vent: Zone3 Hall",
                          VentKnown("Vents/vent: Zone3 Hall")),
                PressPromptOk("the prompt's OK opens the map's vent screen", 10),
                CloseMap("the map's close button puts it away", 10),
                TapObject("the red piece in room 32", 40, "Key Pieces/Red Key Piece 1", PieceTaken(1)),
                FreeKid("Cage 32.1"),
                TapObject("the red piece in room 34", 40, "Key Pieces/Red Key Piece 3", PieceTaken(3)),
                TapFrom("the red gate broken with three pieces", 40, kGate, Vec3(200, -20, 76),
                        GateBroken(kGate)),
                WalkUntil("up the stairs beyond the gate to zone 4", 40, Vec3(200, -20, 86),
                          InScene("HighSchool_Zone4")),
                WaitFor("zone 4 saves the arrival", 5, SavedIn("HighSchool_Zone4")),
            },
            CheckZone3};
}

}  // namespace vovo::story
