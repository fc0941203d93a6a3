#include "tests/story/levels/Levels.h"

#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "characters/targeting/TargetableObject.h"
#include "platform/core/Object.h"
#include "tests/story/levels/Checks.h"
#include "world/doors/Door.h"

using platform::Vec3;

namespace vovo::story {

namespace {

// After the coach's fall his cut scene plays and the gym's doors swing open.
bool GymOpen(PlayerBot& bot) {
    platform::Object* o = bot.Find("Doors/door: Gym_4.1");
    Door* door = o ? o->GetComponent<Door>() : nullptr;
    // A game continued after the fight finds the doors unlocked rather than swung open.
    return bot.HeroCanMove() && door && (door->IsOpen() || !door->Locked);
}

}  // namespace

Level Gym() {
    const std::string coach = "Gym Characters/Coach Brackett";
    return {"the gym",
            "HighSchool_Zone1",
            {
                WaitFor("the gym's opening hands over the controls", 40, CanMove),
                WalkTo("up to Milo", 30, Vec3(134, -20, -53), 1),
                WaitFor("Milo's and the coach's talks turn the coach on the hero", 90, Hostile(coach)),
                FightUntilDead("the coach", 180, coach),
                WaitFor("the coach's fall frees the kids and opens the gym", 40, GymOpen),
                // The released aliens come in from the west; he runs out by Milo's door and room 9
                // to the hall's east doorway before they close in.
                SprintUntil("a sprint past the aliens to the hall's east doorway", 60,
                            {Vec3(147.4f, -20, -58), Vec3(147.4f, -20, -64), Vec3(151, -20, -66.4f),
                             Vec3(157, -20, -66.4f), Vec3(160, -20, -50), Vec3(168, -20, -45)},
                            InScene("HighSchool_Zone2")),
                WaitFor("zone 2 saves the arrival", 5,
                        [](PlayerBot&) { return ArrivalSaved("HighSchool_Zone2"); }),
            },
            [coach](const Records& r) {
                ASSERT_TRUE(r.Save && r.Inventory);
                EXPECT_EQ(r.Save->LastSceneName, "HighSchool_Zone2");
                EXPECT_TRUE(Listed(r.Inventory->CompletedQuestItems, "Stop Coach Brackett"));
                EXPECT_GT(r.Inventory->Zone1KidsSaved, 0);
                EXPECT_TRUE(RecordedDead(r.Scene("HighSchool_Zone1"), "Coach Brackett"));
            }};
}

}  // namespace vovo::story
