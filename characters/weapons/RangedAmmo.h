// PLACEHOLDER: only the kind and the infinite flag are here; the ammunition's own issue builds shots and
// sprites. RangedAmmo: the template of one kind of slingshot ammunition. Items and the inventory's ammunition
// entries point at it to say which kind they hold.
#pragma once

#include "core/save/RangedAmmoType.h"
#include "platform/core/TypeInfo.h"

class RangedAmmo final : public platform::Component {
public:
    RangedAmmoType Type = RangedAmmoType::Marbles;
    bool Infinite = false;

    static void Describe(platform::TypeInfo<RangedAmmo>& t) {
        t.Field("Type", &RangedAmmo::Type);
        t.Field("Infinite", &RangedAmmo::Infinite);
    }
};
