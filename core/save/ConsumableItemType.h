// ConsumableItemType: what a pick-up item is; decides what a pickup does. Saved by value.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/TypeInfo.h"

// Because records hold the numbers, a new item needs an unused value, and renumbering would turn
// items in existing saves into others. The fixed 32-bit base lets a variable hold a number that
// has no enumerator, which is the case the number fallback in ToString covers. Key is the one
// value whose inventory entries use the colour and a piece count; other items are stored one entry
// each.
enum class ConsumableItemType : int32_t {
    SynthadeDrink = 0,
    SweetBread = 1,
    Banana = 2,
    Apple = 3,
    Pear = 4,
    Orange = 5,
    DaredevStimpack = 6,
    Cupcakes = 7,
    ChocolateBar = 8,
    PortugueseBreadLoaf = 9,
    Chips = 10,
    GreenBatteryBug = 11,
    RedBatteryBug = 12,
    YellowBatteryBug = 13,
    Bandage = 14,
    Money = 15,
    Ammo = 16,
    Key = 17,
    TosserSoda = 18,
    Rootbeer = 19,
    Radicola = 20,
    DuveruMindControl = 21,
    DuveruPushPull = 22,
    Backpack = 23,
    Slingshot = 24,
    Sword = 25,
    Duveru = 26,
    AgamemnonScepter = 27,
};

// A new enumerator needs a row here and a larger array size, or it has no name for code that reads
// this table. More rows than the stated 28 do not compile, but fewer can leave unset entries at
// the end. The strings are what scenes refer to, so changing one breaks scenes that use the old
// spelling.
inline constexpr std::array<platform::EnumEntry<ConsumableItemType>, 28> kConsumableItemTypeEntries{{
    {ConsumableItemType::SynthadeDrink, "SynthadeDrink"},
    {ConsumableItemType::SweetBread, "SweetBread"},
    {ConsumableItemType::Banana, "Banana"},
    {ConsumableItemType::Apple, "Apple"},
    {ConsumableItemType::Pear, "Pear"},
    {ConsumableItemType::Orange, "Orange"},
    {ConsumableItemType::DaredevStimpack, "DaredevStimpack"},
    {ConsumableItemType::Cupcakes, "Cupcakes"},
    {ConsumableItemType::ChocolateBar, "ChocolateBar"},
    {ConsumableItemType::PortugueseBreadLoaf, "PortugueseBreadLoaf"},
    {ConsumableItemType::Chips, "Chips"},
    {ConsumableItemType::GreenBatteryBug, "GreenBatteryBug"},
    {ConsumableItemType::RedBatteryBug, "RedBatteryBug"},
    {ConsumableItemType::YellowBatteryBug, "YellowBatteryBug"},
    {ConsumableItemType::Bandage, "Bandage"},
    {ConsumableItemType::Money, "Money"},
    {ConsumableItemType::Ammo, "Ammo"},
    {ConsumableItemType::Key, "Key"},
    {ConsumableItemType::TosserSoda, "TosserSoda"},
    {ConsumableItemType::Rootbeer, "Rootbeer"},
    {ConsumableItemType::Radicola, "Radicola"},
    {ConsumableItemType::DuveruMindControl, "DuveruMindControl"},
    {ConsumableItemType::DuveruPushPull, "DuveruPushPull"},
    {ConsumableItemType::Backpack, "Backpack"},
    {ConsumableItemType::Slingshot, "Slingshot"},
    {ConsumableItemType::Sword, "Sword"},
    {ConsumableItemType::Duveru, "Duveru"},
    {ConsumableItemType::AgamemnonScepter, "AgamemnonScepter"},
}};

// Found by the scene loader, which reads enumerations by name.
constexpr const auto& EnumEntries(ConsumableItemType) {
    // The unnamed argument only selects the overload for this enumeration; its value is ignored.
    // The returned reference is to a constant with static lifetime, so callers may keep it.
    return kConsumableItemTypeEntries;
}

// The enumerator's name, or its number when it has none.
inline std::string ToString(ConsumableItemType value) {
    // For example, 16 gives "Ammo", while 28, which has no row, gives "28".
    return platform::EnumName(value);
}
