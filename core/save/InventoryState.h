// InventoryState: the hero's inventory and progress (keys, items, ammunition, money, quests, vents,
// hearts, weapon, unlocks, kids saved per zone). Kept in "/inventory.txt" in the data folder.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/save/AmmoItemCount.h"
#include "core/save/ConsumableItemCount.h"

class InventoryState {
public:
    std::vector<ConsumableItemCount> ConsumableItemCounts;
    std::vector<AmmoItemCount> AmmoItemCounts;
    float MoneyBalance = 0;
    std::vector<std::string> NewQuestItems;
    std::vector<std::string> CompletedQuestItems;
    std::vector<std::string> EnabledVents;
    int NumberOfHearts = 0;
    std::string SelectedWeapon;
    bool DuveruMindControlPowerUnlocked = false;
    bool DuveruPushPullPowerUnlocked = false;
    bool WearingBackpack = false;
    bool UnlockedSword = false;
    bool UnlockedDuveru = false;
    bool UnlockedSlingshot = false;
    bool UnlockedScepter = false;
    bool BasementUnlocked = false;
    int Zone1KidsSaved = 0;
    int Zone2KidsSaved = 0;
    int Zone3KidsSaved = 0;
    int Zone4KidsSaved = 0;
    int Zone5KidsSaved = 0;
    int Zone6KidsSaved = 0;

    // Replaces the file atomically. When it cannot be written the reason is logged and the old file
    // is left as it was.
    static void SaveInventoryState(const InventoryState& state);
    // None when there is no file. A file that cannot be read is moved aside and logged.
    static std::optional<InventoryState> LoadInventoryState();
    static void DeleteSavedInventoryState();
    static std::string FilePath();

    // The hero's inventory and the progress values of the running level.
    static InventoryState GatherCurrentInventoryState();
    // Writes the active scene's record, then the gathered inventory record: a pickup is then
    // either in both or in neither, so a reload can never hand it out twice.
    static void SaveCurrentInventoryState();

    bool operator==(const InventoryState&) const = default;
};

// The record's six zone counts, zone 1 first.
inline constexpr std::array<int InventoryState::*, 6> kZoneKidsSaved{
    &InventoryState::Zone1KidsSaved, &InventoryState::Zone2KidsSaved, &InventoryState::Zone3KidsSaved,
    &InventoryState::Zone4KidsSaved, &InventoryState::Zone5KidsSaved, &InventoryState::Zone6KidsSaved};
