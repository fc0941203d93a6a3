// PLACEHOLDER: only the members that built code calls; its own issue builds the rest.
// AmmoInventoryItem: one kind of ammunition the hero carries, with its shot count. Only the count
// that the slingshot button tests is here so far; the inventory's issue builds it whole.
#pragma once

#include "platform/core/TypeInfo.h"

class AmmoInventoryItem final : public platform::Component {
public:
    int Count = 0;

    static void Describe(platform::TypeInfo<AmmoInventoryItem>& t) {
        t.Field("Count", &AmmoInventoryItem::Count);
    }
};
