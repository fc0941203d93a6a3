// PLACEHOLDER: only the members that built code calls; the items screens' issue builds the rest.
// ItemsScreen: the items grid of the backpack screen. Only the quick-slot refresh that pickups call
// is here so far; it only counts its calls.
#pragma once

#include "platform/core/TypeInfo.h"

class ItemsScreen final : public platform::Component {
public:
    void AutoSetQuickslot() { ++quickslotRefreshes; }

    int quickslotRefreshes = 0;
};
