/*
 * Scripts zone 2 as two route levels, each a list of goals played in order and then a check of the
 * saved records. The first beats the auditorium's boss, goes down to the basement and comes back
 * up; the second starts beside the hatch where the first ended and walks north to zone 3. Both
 * name the same scene, so the records have to tell a continued game which of them it is in.
 */
#include "tests/story/levels/Levels.h"

#include <gtest/gtest.h>

#include "core/flow/GameManager.h"
#include "platform/core/Object.h"
#include "tests/story/levels/Checks.h"

using platform::Vec3;

namespace vovo::story {

namespace {

// Reads the running game's flag, not the records, so the walk to the teacher can end while his
// talk is still showing; the goal after it waits for that talk. False while there is no game
// manager.
bool BasementUnlocked(PlayerBot&) {
    GameManager* gm = GameManager::Current();
    return gm && gm->BasementUnlocked;
}

// The path in the running scene; the checks on the records look for the bare name instead.
const char* const kPatroclaus = "Auditorium Characters/Patroclaus";

// The trigger has to be active, not merely found, before the walk down the stairs can change the
// scene.
bool HatchOpen(PlayerBot& bot) {
    platform::Object* o = bot.Find("Basement Stairs/Basement Scene Trigger");
    return bot.HeroCanMove() && o && o->ActiveInHierarchy();
}

}  // namespace

// The closing predicate marks this level as played once the inventory record has the basement
// unlocked, so a game saved after the boss's fall but before the teacher's talk still belongs
// here.
Level Zone2() {
    return {
        "zone 2",
        "HighSchool_Zone2",
        {
            WaitFor("zone 2's arrival hands over the controls", 60, CanMove),
            WalkTo("through the auditorium's doors into its opening", 40, Vec3(186, -20, -45), 1),
            WaitFor("the opening changes the student into the boss", 90, Hostile(kPatroclaus)),
            FightUntilDead("Patroclaus", 240, kPatroclaus),
            WaitFor("the boss turns back and the hatch opens", 30, HatchOpen),
            WalkUntil("down the hatch's stairs to the basement", 40, Vec3(216.8f, -20, -40),
                      InScene("HighSchool_Basement")),
            // The basement is no place to continue from until its teacher has unlocked it, so
            // it is played on from zone 2.
            WaitFor("the basement's landing hands over the controls", 30, CanMove),
            WalkUntil("up to the teacher, whose talk unlocks the basement", 90, Vec3(44.5f, 0, -292),
                      BasementUnlocked),
            WaitFor("the teacher's talk ends", 60,
                    [](PlayerBot& bot) { return bot.HeroCanMove() && !bot.DialogShowing(); }),
            WalkUntil("back up the stairs to zone 2", 60, Vec3(44.5f, 0, -322), InScene("HighSchool_Zone2")),
            WaitFor("zone 2 saves the arrival beside the hatch", 5,
                    [](PlayerBot&) { return ArrivalSaved("HighSchool_Zone2"); }),
        },
        [](const Records& r) {
            // Ends the check at once if either record is absent, since the lines below dereference
            // both.
            ASSERT_TRUE(r.Save && r.Inventory);
            EXPECT_TRUE(Listed(r.Inventory->CompletedQuestItems, "Stop Patroclaus in Auditorium"));
            EXPECT_GT(r.Inventory->Zone2KidsSaved, 0);
            // An exact count: the gym's kids added again on a later scene change would push it
            // past 6.
            EXPECT_EQ(r.Inventory->Zone1KidsSaved, 6) << "the gym's kids are counted once";
            EXPECT_TRUE(RecordedDead(r.Scene("HighSchool_Zone2"), "Patroclaus"));
            EXPECT_EQ(r.Save->LastSceneName, "HighSchool_Zone2");
            EXPECT_TRUE(r.Inventory->BasementUnlocked);
            EXPECT_TRUE(Listed(r.Inventory->EnabledVents, "Vent Marker(Clone)63")) << "the basement's vent";
        },
        [](const Records& r) { return r.Inventory && r.Inventory->BasementUnlocked; }};
}

// Back up from the basement, beside the hatch, and north to zone 3.
Level Zone2North() {
    return {"zone 2, north to zone 3",
            "HighSchool_Zone2",
            {
                WaitFor("zone 2 hands over the controls beside the hatch", 30, CanMove),
                // Through the middle of the auditorium's doorway: a walk along the mesh's corner
                // would rub him on the door post.
                WalkTo("out through the auditorium's west doorway", 40, Vec3(182, -20, -45), 0.6f),
                WalkTo("into the west hall", 20, Vec3(175, -20, -45), 0.8f),
                WalkUntil("through the north hall's doorway to zone 3", 90, Vec3(200, -20, -3),
                          InScene("HighSchool_Zone3")),
                WaitFor("zone 3 saves the arrival", 5,
                        [](PlayerBot&) { return ArrivalSaved("HighSchool_Zone3"); }),
            },
            [](const Records& r) {
                ASSERT_TRUE(r.Save && r.Inventory);
                EXPECT_EQ(r.Save->LastSceneName, "HighSchool_Zone3");
                // Zone 2 was left for the basement and entered again after the fight, so the death
                // has to outlast that reload.
                EXPECT_TRUE(RecordedDead(r.Scene("HighSchool_Zone2"), "Patroclaus"))
                    << "the boss stays beaten";
                // The level before asks only for more than zero; the exact total here also catches
                // a second count made on the return from the basement.
                EXPECT_EQ(r.Inventory->Zone2KidsSaved, 40) << "the auditorium's kids are counted once";
            }};
}

}  // namespace vovo::story
