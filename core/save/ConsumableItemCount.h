// ConsumableItemCount: one entry of the saved inventory: a colour's key pieces, or one carried item.
#pragma once

#include "core/save/ConsumableItemType.h"
#include "core/save/KeyColor.h"

class ConsumableItemCount {
public:
    ConsumableItemType Type = ConsumableItemType::SynthadeDrink;  // Key for key pieces
    ::KeyColor KeyColor = ::KeyColor::Red;                        // Red (0) for other items
    int Count = 0;  // pieces for a key entry, 1 for an item entry

    bool operator==(const ConsumableItemCount&) const = default;
};
