// Backpack: tags the backpack model on the hero. Its object's mesh renderer is off until the hero
// wears the backpack (BaseCharacter::ShowBackpack, and the inventory's restore).
#pragma once

#include "platform/core/TypeInfo.h"

class Backpack final : public platform::Component {
public:
    static void Describe(platform::TypeInfo<Backpack>& t) {
        t.Summary("Tags the backpack model on the hero.");
    }
};
