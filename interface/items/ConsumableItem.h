// PLACEHOLDER: only the members that built code calls; its own issue builds the rest.
// ConsumableItem: an item in the world or in the inventory. Only its presence and visibility are
// used so far (a character's held items, the scepter's item form); the items' issue builds it whole.
#pragma once

#include "platform/core/TypeInfo.h"

class ConsumableItem final : public platform::Component {
public:
    bool IsVisible = true;

    static void Describe(platform::TypeInfo<ConsumableItem>& t) {
        t.Field("IsVisible", &ConsumableItem::IsVisible);
    }
};
