// PLACEHOLDER: only the members that built code calls; the store's issue builds the rest.
// VendingMachine: the soda machine. Only the spawn that a tap calls is here so far; it only counts.
#pragma once

#include "platform/core/TypeInfo.h"

class VendingMachine final : public platform::Component {
public:
    void SpawnSoda() { ++sodasSpawned; }

    int sodasSpawned = 0;
};
