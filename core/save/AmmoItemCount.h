// AmmoItemCount: one ammunition entry of the saved inventory.
#pragma once

#include "core/save/RangedAmmoType.h"

class AmmoItemCount {
public:
    RangedAmmoType Type = RangedAmmoType::Marbles;
    int Count = 0;  // shots held

    bool operator==(const AmmoItemCount&) const = default;
};
