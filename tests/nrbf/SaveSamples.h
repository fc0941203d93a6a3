// Sample save records shared by the save tests: the records of the serializer's sample streams.
#pragma once

#include "core/GameSettings.h"
#include "core/InventoryState.h"
#include "core/SaveState.h"
#include "core/SceneState.h"

namespace nrbftest {

inline SaveState SampleSaveState() {
    SaveState s;
    s.LastSceneName = "HighSchool_Zone1";
    s.LastPosition = {12.5f, 0.25f, -3.75f};
    return s;
}

inline const char* const kQuest =
    "Find the \xF0\x9F\x8E\x92 \xE2\x80\x94 caf\xC3\xA9";  // 4-, 3- and 2-byte characters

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
inline const char* const kGuard = "Crossing_Guard_J\xC3\xBCrgen";

inline SceneState SampleScene() {
    SceneState s;
    s.SceneName = "HighSchool_Zone1";
    CharacterState coach;
    coach.CharacterName = "Coach";
    coach.Position = {1, 2, 3};
    coach.Rotation = {0, 90, 0};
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
    s.LockedDoors = {kCafe};
    s.EnabledCages = {"Cage_Lab"};
    s.PlayedOpeningPath = true;
    s.CurrentConversationIndex = 2;
    s.PlayedIntroConversation1 = true;
    return s;
}

}  // namespace nrbftest
