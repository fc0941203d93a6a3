// AmmoInventoryItem: one kind of ammunition the hero carries, with its shot count. The scene puts
// one under the hero's inventory object per kind, in the order the ammunition selector shows them;
// a pickup of a kind without an entry adds one.
// Reads from the scene: RangedAmmo (the kind's template), Count.
#pragma once

#include "characters/weapons/RangedAmmo.h"
#include "platform/core/TypeInfo.h"

class AmmoInventoryItem final : public platform::Component {
public:
    platform::Ref<::RangedAmmo> RangedAmmo;
    int Count = 0;  // shots held

    static void Describe(platform::TypeInfo<AmmoInventoryItem>& t) {
        t.Summary("One kind of ammunition the hero carries, with its shot count.");
        t.Field("RangedAmmo", &AmmoInventoryItem::RangedAmmo);
        t.Field("Count", &AmmoInventoryItem::Count);
    }
};
