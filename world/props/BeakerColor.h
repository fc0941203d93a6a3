// BeakerColor: the colour of beakers and crystals, and the colour their bursts take.
#pragma once

#include <array>

#include "platform/core/Math.h"
#include "platform/core/TypeInfo.h"

enum class BeakerColor { Green = 0, Yellow = 1, Purple = 2, Blue = 3, Red = 4 };
inline constexpr std::array<platform::EnumEntry<BeakerColor>, 5> EnumEntries(BeakerColor) {
    return {{{BeakerColor::Green, "Green"},
             {BeakerColor::Yellow, "Yellow"},
             {BeakerColor::Purple, "Purple"},
             {BeakerColor::Blue, "Blue"},
             {BeakerColor::Red, "Red"}}};
}

// The colour's base colour mixed half and half with white; false for a value outside the table.
inline bool BurstColor(BeakerColor color, platform::Color& out) {
    platform::Color base;
    switch (color) {
        case BeakerColor::Green:
            base = {0, 1, 0};
            break;
        case BeakerColor::Yellow:
            base = {1, 0.92f, 0.016f};
            break;
        case BeakerColor::Purple:
            base = {1, 0, 1};
            break;
        case BeakerColor::Blue:
            base = {0, 0, 1};
            break;
        case BeakerColor::Red:
            base = {1, 0, 0};
            break;
        default:
            return false;
    }
    out = platform::Lerp(base, platform::Color::White(), 0.5f);
    out.a = 1;
    return true;
}
