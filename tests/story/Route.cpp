#include "tests/story/Route.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "characters/targeting/TargetableObject.h"
#include "core/flow/GameManager.h"
#include "interface/controls/ButtonPad.h"
#include "interface/controls/GamePanel.h"
#include "interface/controls/UIManager.h"
#include "platform/core/Object.h"
#include "world/cages/Cage.h"
#include "world/doors/Door.h"

using platform::Vec3;

namespace vovo::story {

// ---- the records --------------------------------------------------------------------------

Records Records::Read() {
    Records r;
    r.Save = SaveState::LoadSaveState();
    r.Inventory = InventoryState::LoadInventoryState();
    for (std::string_view name : SceneState::sceneNames)
        if (auto scene = SceneState::LoadSceneState(name)) r.Scenes.push_back(*scene);
    return r;
}

const SceneState* Records::Scene(const std::string& name) const {
    for (const SceneState& s : Scenes)
        if (s.SceneName == name) return &s;
    return nullptr;
}

bool Records::Carries(ConsumableItemType type) const {
    if (!Inventory) return false;
    return std::any_of(Inventory->ConsumableItemCounts.begin(), Inventory->ConsumableItemCounts.end(),
                       [type](const ConsumableItemCount& c) { return c.Type == type; });
}

namespace {

// ---- what the player sees -----------------------------------------------------------------

ButtonPad* Pad() {
    UIManager* ui = UIManager::Current();
    return ui && ui->GamePanel ? ui->GamePanel->ButtonPad.Get() : nullptr;
}

BaseCharacter* Character(PlayerBot& bot, const std::string& path) {
    platform::Object* o = bot.Find(path);
    return o ? o->GetComponent<BaseCharacter>() : nullptr;
}

bool CanMove(PlayerBot& bot) {
    return bot.HeroCanMove();
}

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

Condition Hostile(std::string path) {
    return [path](PlayerBot& bot) {
        // A continued game after the fight finds him beaten already.
        BaseCharacter* c = Character(bot, path);
        return bot.HeroCanMove() && (!c || c->Dead || c->IsEnemy);
    };
}

// After the coach's fall his cut scene plays and the gym's doors swing open.
bool GymOpen(PlayerBot& bot) {
    platform::Object* o = bot.Find("Doors/door: Gym_4.1");
    Door* door = o ? o->GetComponent<Door>() : nullptr;
    // A game continued after the fight finds the doors unlocked rather than swung open.
    return bot.HeroCanMove() && door && (door->IsOpen() || !door->Locked);
}

bool ArrivalSaved(const std::string& scene) {
    auto save = SaveState::LoadSaveState();
    return save && save->LastSceneName == scene;
}

bool DogFree(PlayerBot& bot) {
    platform::Object* o = bot.Find("House Characters/Rerevoro Cage");
    Cage* cage = o ? o->GetComponent<Cage>() : nullptr;
    return !cage || cage->IsOpening();
}

// A dead character's entry in a scene record.
bool RecordedDead(const SceneState* scene, const std::string& name) {
    if (!scene) return false;
    for (const CharacterState& c : scene->CharacterStates)
        if (c.CharacterName.find(name) != std::string::npos) return c.Health <= 0;
    return false;
}

bool Lying(const SceneState* scene, const std::string& item) {
    return scene && std::find(scene->EnabledConsumableItems.begin(), scene->EnabledConsumableItems.end(),
                              item) != scene->EnabledConsumableItems.end();
}

bool Listed(const std::vector<std::string>& list, const std::string& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

// ---- the levels ---------------------------------------------------------------------------

Level Title() {
    return {"the title",
            "StartScreen",
            {PressButton("New Game starts the story in the house", 40, "Title Canvas/New Game",
                         InScene("PetesHouse"))},
            [](const Records& r) {
                EXPECT_FALSE(r.Save) << "New Game clears the save";
                EXPECT_FALSE(r.Inventory) << "New Game clears the inventory record";
            }};
}

void CheckHouse(const Records& r) {
    ASSERT_TRUE(r.Save && r.Inventory);
    EXPECT_EQ(r.Save->LastSceneName, "HighSchool_Zone1");
    EXPECT_TRUE(r.Inventory->UnlockedDuveru);
    EXPECT_TRUE(r.Inventory->UnlockedSword);
    EXPECT_TRUE(r.Inventory->WearingBackpack);
    const SceneState* house = r.Scene("PetesHouse");
    ASSERT_NE(house, nullptr);
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(RecordedDead(house, "Squirrel " + std::to_string(i))) << i;
    EXPECT_FALSE(Listed(house->EnabledCages, "Rerevoro Cage")) << "the dog's cage stays open";
    for (const char* item : {"Duveru Item", "Sword Item", "Backpack Item"})
        EXPECT_FALSE(Lying(house, item)) << item << " is carried and still lies in the house";
}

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
    goals.push_back(
        WaitFor("the gym saves the arrival", 5, [](PlayerBot&) { return ArrivalSaved("HighSchool_Zone1"); }));
    return {"the house", "PetesHouse", std::move(goals), CheckHouse};
}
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

bool BasementUnlocked(PlayerBot&) {
    GameManager* gm = GameManager::Current();
    return gm && gm->BasementUnlocked;
}

const char* const kPatroclaus = "Auditorium Characters/Patroclaus";

bool HatchOpen(PlayerBot& bot) {
    platform::Object* o = bot.Find("Basement Stairs/Basement Scene Trigger");
    return bot.HeroCanMove() && o && o->ActiveInHierarchy();
}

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
            ASSERT_TRUE(r.Save && r.Inventory);
            EXPECT_TRUE(Listed(r.Inventory->CompletedQuestItems, "Stop Patroclaus in Auditorium"));
            EXPECT_GT(r.Inventory->Zone2KidsSaved, 0);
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
                EXPECT_TRUE(RecordedDead(r.Scene("HighSchool_Zone2"), "Patroclaus"))
                    << "the boss stays beaten";
                EXPECT_EQ(r.Inventory->Zone2KidsSaved, 6) << "the auditorium's kids are counted once";
            }};
}

// Zone 3 so far: its arrival (a continued game in zone 3 goes on here).
Level Zone3() {
    return {"zone 3",
            "HighSchool_Zone3",
            {
                WaitFor("zone 3's arrival hands over the controls", 60, CanMove),
            },
            nullptr};
}

}  // namespace

std::vector<Level> Route() {
    return {Title(), House(), Gym(), Zone2(), Zone2North(), Zone3()};
}

size_t LevelOfScene(const std::vector<Level>& route, const std::string& scene, const Records& records) {
    for (size_t i = 0; i < route.size(); ++i)
        if (route[i].Scene == scene && !(route[i].Behind && route[i].Behind(records))) return i;
    return 0;
}

}  // namespace vovo::story
