#include "tests/story/levels/Levels.h"

#include <gtest/gtest.h>

#include "core/save/KeyColor.h"
#include "interface/inventory/Inventory.h"
#include "platform/core/Object.h"
#include "tests/story/levels/Checks.h"

using platform::Vec3;

namespace vovo::story {

namespace {

const char* const kPiece = "area-room: Room_21/Blue Key Piece 3";
const char* const kPieceName = "Blue Key Piece 3";
const char* const kVent = "Vents/vent: Zone5 Hall";
const char* const kVentKey = "Vent Marker(Clone)161";  // (100, -20, 125) lies 161 from the origin
const char* const kGate = "Gates/gate: Blue";
const char* const kGateName = "gate: Blue";

// The blue key pieces the hero holds, as the HUD's key image shows them.
int BluePieces() {
    auto held = Inventory::KeyCounts.find(KeyColor::Blue);
    return held == Inventory::KeyCounts.end() ? 0 : held->second;
}

Condition HoldsBluePieces(int count) {
    return [count](PlayerBot&) { return BluePieces() >= count; };
}

// The hero stands within reach of the point.
Condition Near(Vec3 point, float reach) {
    return [point, reach](PlayerBot& bot) {
        Vec3 d = bot.HeroPosition() - point;
        d.y = 0;
        return glm::length(d) <= reach;
    };
}

// The blue pieces the inventory record holds.
int RecordedBluePieces(const Records& r) {
    if (!r.Inventory) return 0;
    for (const ConsumableItemCount& c : r.Inventory->ConsumableItemCounts)
        if (c.Type == ConsumableItemType::Key && c.KeyColor == KeyColor::Blue) return c.Count;
    return 0;
}

bool GateStands(const Records& r) {
    const SceneState* zone5 = r.Scene("HighSchool_Zone5");
    return !zone5 || Listed(zone5->EnabledBarricades, kGateName);
}

bool BothZone4BossesDead(const Records& r) {
    const SceneState* zone4 = r.Scene("HighSchool_Zone4");
    return RecordedDead(zone4, "Odysseus") && RecordedDead(zone4, "Telemonian Aias");
}

}  // namespace

// In from zone 4: the kids in Room_20 and Room_21, the third blue piece, the hall's vent, and back
// to zone 4 for the two pieces its beaten bosses leave.
Level Zone5() {
    return {
        "zone 5",
        "HighSchool_Zone5",
        {
            WaitFor("zone 5's arrival hands over the controls", 60, CanMove),
            SprintUntil("a sprint west along the north hall to the zone's hall", 15, {Vec3(101, -20, 141)},
                        Near(Vec3(101, -20, 141), 1)),
            BeamAt("the kid in Room_20 freed by the gadget", 25, "Cages/Cage 20", CageOpen("Cages/Cage 20")),
            BeamAt("the kid in Room_21 freed by the gadget", 25, "Cages/Cage 21", CageOpen("Cages/Cage 21")),
            TapObject("the blue piece in Room_21", 15, kPiece, HoldsBluePieces(1)),
            TapObject("the hall's vent, whose discovery the prompt announces", 25, kVent, VentKnown(kVent)),
            PressPromptOk("the prompt's OK opens the map's vent screen", 10),
            CloseMap("the map's close button puts it away", 10),
            SprintUntil("a sprint back up the hall and east along the north hall to zone 4", 30,
                        {Vec3(101, -20, 138), Vec3(106, -20, 145), Vec3(130, -20, 145)},
                        InScene("HighSchool_Zone4")),
            WaitFor("zone 4 saves the arrival", 5, SavedIn("HighSchool_Zone4")),
        },
        [](const Records& r) {
            ASSERT_TRUE(r.Save && r.Inventory);
            EXPECT_EQ(r.Save->LastSceneName, "HighSchool_Zone4");
            EXPECT_EQ(RecordedBluePieces(r), 1) << "the third blue piece is carried";
            EXPECT_FALSE(Lying(r.Scene("HighSchool_Zone5"), kPieceName)) << "the carried piece still lies";
            EXPECT_TRUE(Listed(r.Inventory->EnabledVents, kVentKey)) << "zone 5's vent";
            EXPECT_EQ(r.Inventory->Zone5KidsSaved, 2);
        },
        // Played once the piece is carried away (a continued game finds it in the record).
        [](const Records& r) { return RecordedBluePieces(r) > 0 || !GateStands(r); }};
}

// Back in zone 4, whose beaten bosses leave the two other blue pieces, and out to zone 5 again.
Level Zone4Visit2() {
    return {"zone 4, for the blue pieces",
            "HighSchool_Zone4",
            {
                WaitFor("zone 4 hands over the controls by the west hall's end", 30, CanMove),
                WaitFor("the beaten bosses leave two blue pieces with the hero", 10, HoldsBluePieces(3)),
                WalkUntil("west into the trigger to zone 5", 10, Vec3(130.4f, -20, 146),
                          InScene("HighSchool_Zone5")),
                WaitFor("zone 5 saves the arrival", 5, SavedIn("HighSchool_Zone5")),
            },
            [](const Records& r) {
                ASSERT_TRUE(r.Save && r.Inventory);
                EXPECT_EQ(r.Save->LastSceneName, "HighSchool_Zone5");
                EXPECT_EQ(RecordedBluePieces(r), 3) << "zone 5's piece and zone 4's two";
                EXPECT_TRUE(BothZone4BossesDead(r)) << "zone 4's bosses stay beaten";
            },
            // Played once the pieces are carried out of zone 4 or the gate is broken.
            [](const Records& r) { return RecordedBluePieces(r) >= 3 || !GateStands(r); }};
}

// Through the blue gate, broken by the three pieces, and west to zone 6.
Level Zone5Visit2() {
    return {"zone 5, through the blue gate",
            "HighSchool_Zone5",
            {
                WaitFor("zone 5's arrival hands over the controls", 30, CanMove),
                SprintUntil("a sprint west along the north hall to the blue gate", 15, {Vec3(92, -20, 145)},
                            Near(Vec3(92, -20, 145), 1)),
                TapFrom("the blue gate broken by the three pieces", 15, kGate, Vec3(89, -20, 145),
                        GateBroken(kGate)),
                WalkUntil("through the exit lobby to zone 6", 12, Vec3(80.4f, -20, 145),
                          InScene("HighSchool_Zone6")),
                WaitFor("zone 6 saves the arrival", 5, SavedIn("HighSchool_Zone6")),
            },
            [](const Records& r) {
                ASSERT_TRUE(r.Save && r.Inventory);
                EXPECT_EQ(r.Save->LastSceneName, "HighSchool_Zone6");
                EXPECT_FALSE(GateStands(r)) << "the blue gate stays broken";
                EXPECT_FALSE(Lying(r.Scene("HighSchool_Zone5"), kPieceName))
                    << "the carried piece still lies";
                EXPECT_EQ(r.Inventory->Zone5KidsSaved, 2) << "zone 5's kids are counted once";
            },
            [](const Records& r) { return r.Scene("HighSchool_Zone6") != nullptr; }};
}

}  // namespace vovo::story
