/*
 * Builds the house level, from the opening to the saved arrival in the gym, and the check of what
 * it leaves on disk. The goals follow the order in which the house opens up: gadget, sword and
 * backpack, then the yard's squirrels, then the dog's cage, which needs the gadget, then the
 * street. The small conditions read the live game, while CheckHouse reads the records after the
 * last goal.
 */
#include "tests/story/levels/Levels.h"

#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "characters/targeting/TargetableObject.h"
#include "interface/controls/ButtonPad.h"
#include "platform/core/Object.h"
#include "tests/story/levels/Checks.h"
#include "world/cages/Cage.h"

using platform::Vec3;

namespace vovo::story {

namespace {

// Asks the button pad and not the item, so the goal is reached when the hero can use the gadget;
// with no pad it is not yet reached.
bool HasGadget(PlayerBot&) {
    ButtonPad* pad = Pad();
    return pad && pad->CanUseDuveru();
}

bool HasSword(PlayerBot&) {
    ButtonPad* pad = Pad();
    return pad && pad->CanUseSword();
}

bool WearsBackpack(PlayerBot& bot) {
    BaseCharacter* hero = bot.Hero();
    return hero && hero->WearingBackpack;
}

bool DogFree(PlayerBot& bot) {
    platform::Object* o = bot.Find("House Characters/Rerevoro Cage");
    Cage* cage = o ? o->GetComponent<Cage>() : nullptr;
    return !cage || cage->IsOpening();
}

void CheckHouse(const Records& r) {
    // ASSERT returns from the function, so the optionals below are dereferenced only when both
    // records loaded.
    ASSERT_TRUE(r.Save && r.Inventory);
    EXPECT_EQ(r.Save->LastSceneName, "HighSchool_Zone1");
    EXPECT_TRUE(r.Inventory->UnlockedDuveru);
    EXPECT_TRUE(r.Inventory->UnlockedSword);
    EXPECT_TRUE(r.Inventory->WearingBackpack);
    const SceneState* house = r.Scene("PetesHouse");
    // Needed before the item checks too: Lying gives false for a null scene and they would pass
    // without a record.
    ASSERT_NE(house, nullptr);
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(RecordedDead(house, "Squirrel " + std::to_string(i))) << i;
    EXPECT_FALSE(Listed(house->EnabledCages, "Rerevoro Cage")) << "the dog's cage stays open";
    for (const char* item : {"Duveru Item", "Sword Item", "Backpack Item"})
        EXPECT_FALSE(Lying(house, item)) << item << " is carried and still lies in the house";
}

}  // namespace

Level House() {
    std::vector<Goal> goals = {
        WaitFor("the opening plays and hands over the controls", 60, CanMove),
        TapObject("the gadget in the cabin", 60, "Items/Duveru Item", HasGadget),
        TapObject("the sword in the cabin", 30, "Items/Sword Item", HasSword),
        TapObject("the backpack upstairs", 90, "building-floor: Second Floor/Backpack Item", WearsBackpack),
        WalkTo("out into the back yard", 60, Vec3(10, 0, 13.5), 0.8f),
        WaitFor("the back yard's cut scene", 40,
                [](PlayerBot& bot) {
                    // The squirrels turn on him as the cut scene ends.
                    BaseCharacter* first = Character(bot, "House Characters/Squirrel 1");
                    // A squirrel already gone or dead also passes, so the goal does not hang when
                    // the fight is behind him.
                    return bot.HeroCanMove() && (!first || first->Dead || first->CombatTarget);
                }),
    };
    for (int i = 1; i <= 4; ++i)
        goals.push_back(FightUntilDead("squirrel " + std::to_string(i), 60,
                                       "House Characters/Squirrel " + std::to_string(i)));
    goals.push_back(
        BeamAt("the dog's cage opened by the gadget", 40, "House Characters/Rerevoro Cage", DogFree));
    goals.push_back(WalkTo("through the back fence to the street", 60, Vec3(30, 0, 20), 1));
    goals.push_back(
        WalkUntil("the street's end walks into the gym", 60, Vec3(40, 0, 2), InScene("HighSchool_Zone1")));
    // CheckHouse reads the disk right after the last goal, so the level ends only once the save
    // names the gym.
    goals.push_back(
        WaitFor("the gym saves the arrival", 5, [](PlayerBot&) { return ArrivalSaved("HighSchool_Zone1"); }));
    return {"the house", "PetesHouse", std::move(goals), CheckHouse};
}

}  // namespace vovo::story
