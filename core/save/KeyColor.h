// KeyColor: the colour of key pieces and of the gates they open; saved by value.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/TypeInfo.h"

enum class KeyColor : int32_t {
    Red = 0,
    Orange = 1,
    Pink = 2,
    Yellow = 3,
    Green = 4,
    Blue = 5,
    Purple = 6,
};

// The pieces of one colour that break its gate. A colour's pieces are never used up, and the levels
// hold no more of a colour than its gate needs, so nobody ever holds more.
inline constexpr int kKeyPiecesNeeded = 3;

inline constexpr std::array<platform::EnumEntry<KeyColor>, 7> kKeyColorEntries{{
    {KeyColor::Red, "Red"},
    {KeyColor::Orange, "Orange"},
    {KeyColor::Pink, "Pink"},
    {KeyColor::Yellow, "Yellow"},
    {KeyColor::Green, "Green"},
    {KeyColor::Blue, "Blue"},
    {KeyColor::Purple, "Purple"},
}};

// Found by the scene loader, which reads enumerations by name.
constexpr const auto& EnumEntries(KeyColor) {
    return kKeyColorEntries;
}

// The enumerator's name, or its number when it has none.
inline std::string ToString(KeyColor value) {
    return platform::EnumName(value);
}
