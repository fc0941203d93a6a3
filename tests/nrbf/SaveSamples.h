// Sample save records shared by the save tests: the records of the serializer's sample streams.
#pragma once

#include <string>
#include <vector>

#include "core/save/GameSettings.h"
#include "core/save/InventoryState.h"
#include "core/save/SaveState.h"
#include "core/save/SceneState.h"

namespace nrbftest {

inline SaveState SampleSaveState() {
    SaveState s;
    s.LastSceneName = "HighSchool_Zone1";
    s.LastPosition = {12.5f, 0.25f, -3.75f};
    return s;
}

// The hex escapes fix the UTF-8 bytes whatever encoding the source is read in. The text is 17
// characters but 23 bytes (9 + 4 + 1 + 3 + 1 + 3 + 2), and std::string's size counts the bytes.
inline const char* const kQuest =
    "Find the \xF0\x9F\x8E\x92 \xE2\x80\x94 caf\xC3\xA9";  // 4-, 3- and 2-byte characters

// FullInventory starts from this record and replaces only some fields, so a change to the money,
// hearts, weapon or the first five zone counts shows up there too.
inline InventoryState SampleInventory() {
    InventoryState s;
    s.ConsumableItemCounts = {{ConsumableItemType::Key, KeyColor::Yellow, 3},
                              {ConsumableItemType::Banana, KeyColor::Red, 1}};
    s.AmmoItemCounts = {{RangedAmmoType::BBs, 12}};
    s.MoneyBalance = 12.75f;
    s.NewQuestItems = {kQuest, "Free the kids"};
    s.EnabledVents = {"Vent_Gym"};
    s.NumberOfHearts = 4;
    s.SelectedWeapon = "SwordButton";
    s.DuveruPushPullPowerUnlocked = true;
    s.WearingBackpack = true;
    s.UnlockedSword = true;
    s.UnlockedDuveru = true;
    s.Zone1KidsSaved = 5;
    s.Zone2KidsSaved = 4;
    s.Zone3KidsSaved = 3;
    s.Zone4KidsSaved = 2;
    s.Zone5KidsSaved = 1;
    return s;
}

inline const char* const kCafe = "Door_Caf\xC3\xA9";
// A hex escape takes in every hex digit that follows, so \xBC ends here only because r is not one.
// A name going on with a to f would need its literal split.
inline const char* const kGuard = "Crossing_Guard_J\xC3\xBCrgen";

inline SceneState SampleScene() {
    SceneState s;
    s.SceneName = "HighSchool_Zone1";
    CharacterState coach;
    coach.CharacterName = "Coach";
    coach.Position = {1, 2, 3};
    coach.Rotation = {0, 90, 0};
    // Only the coach gets a destination; the guard's stays unset, so one record covers both cases.
    // Tests pick these two by index, so their order in CharacterStates matters.
    coach.Destination = SVector3{4, 0, 6};
    coach.Health = 100;
    CharacterState guard;
    guard.CharacterName = kGuard;
    guard.Position = {-7.5f, 0, 2};
    guard.Rotation = {0, 270, 0};
    guard.Health = 0;
    s.CharacterStates = {coach, guard};
    s.EnabledBarricades = {"Gate_Gym"};
    s.OpenDoors = {"Door_Office"};
    s.ClosedDoors = {kCafe};
    // The same name stands in two lists, so equal text occurs twice in one record.
    s.LockedDoors = {kCafe};
    s.EnabledCages = {"Cage_Lab"};
    s.PlayedOpeningPath = true;
    s.CurrentConversationIndex = 2;
    s.PlayedIntroConversation1 = true;
    return s;
}

// Numbers run from 0 to count - 1: Names("Door_", 2) gives Door_0 and Door_1. A count of zero or
// less gives an empty list.
inline std::vector<std::string> Names(const std::string& stem, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(stem + std::to_string(i));
    return names;
}

// Many characters, and names filling three of the lists: 3/5 in one, 1/5 in each of two others.
inline SceneState CrowdedScene(int characters, int names) {
    SceneState s;
    s.SceneName = "HighSchool_Zone3";
    for (int i = 0; i < characters; ++i) {
        CharacterState c;
        c.CharacterName = "Student_" + std::to_string(i);
        // The minus applies to the int, so character 0 gets a plain 0.0 and not -0.0.
        c.Position = {i * 0.5f, 0, -i * 0.25f};
        c.Rotation = {0, static_cast<float>(i % 360), 0};
        // Indices 0, 7, 14 and so on have no destination: 29 of 200 characters.
        if (i % 7 != 0) c.Destination = SVector3{static_cast<float>(i), 1, 2};
        c.Health = i % 5 == 0 ? 0 : 90;
        s.CharacterStates.push_back(c);
    }
    // Integer division drops the remainder, so multiplying first matters: 500 names give 300, 100
    // and 100, while 4 names give 2, 0 and 0.
    s.EnabledConsumableItems = Names("Item_", names * 3 / 5);
    s.OpenDoors = Names("Door_", names / 5);
    s.LockedDoors = Names("Locked_", names / 5);
    s.PlayedOpeningPath = true;
    return s;
}

// Every key colour, every item type, every ammunition kind, quests and vents.
inline InventoryState FullInventory() {
    InventoryState s = SampleInventory();
    // The sample's own entries must go first, or its yellow key and banana would stay beside the
    // ones added below.
    s.ConsumableItemCounts.clear();
    for (const auto& color : kKeyColorEntries)
        s.ConsumableItemCounts.push_back({ConsumableItemType::Key, color.Value, 2});
    for (const auto& type : kConsumableItemTypeEntries)
        s.ConsumableItemCounts.push_back({type.Value, KeyColor::Red, 1});
    s.AmmoItemCounts.clear();
    for (const auto& ammo : kRangedAmmoTypeEntries)
        s.AmmoItemCounts.push_back({ammo.Value, 25});
    s.NewQuestItems = Names("Save all kids in Zone ", 6);
    s.CompletedQuestItems = Names("Stop boss ", 6);
    s.EnabledVents = Names("Vent Marker(Clone)", 20);
    s.UnlockedSlingshot = s.UnlockedScepter = s.BasementUnlocked = s.DuveruMindControlPowerUnlocked = true;
    s.Zone6KidsSaved = 40;
    return s;
}

}  // namespace nrbftest
