// RangedAmmoType: the kinds of shot the slingshot fires; saved by value.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/TypeInfo.h"

enum class RangedAmmoType : int32_t {
    Marbles = 0,
    BBs = 1,
    BouncyBalls = 2,
    Pencils = 3,
    CherryBombs = 4,
};

inline constexpr std::array<platform::EnumEntry<RangedAmmoType>, 5> kRangedAmmoTypeEntries{{
    {RangedAmmoType::Marbles, "Marbles"},
    {RangedAmmoType::BBs, "BBs"},
    {RangedAmmoType::BouncyBalls, "BouncyBalls"},
    {RangedAmmoType::Pencils, "Pencils"},
    {RangedAmmoType::CherryBombs, "CherryBombs"},
}};

// Found by the scene loader, which reads enumerations by name.
constexpr const auto& EnumEntries(RangedAmmoType) {
    return kRangedAmmoTypeEntries;
}

// The enumerator's name, or its number when it has none.
inline std::string ToString(RangedAmmoType value) {
    return platform::EnumName(value);
}
