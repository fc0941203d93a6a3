// ShieldGenerator: marks a shield generator model in the scene; it has no fields and no behaviour.
#pragma once

#include "platform/core/TypeInfo.h"

class ShieldGenerator final : public platform::Component {
public:
    static void Describe(platform::TypeInfo<ShieldGenerator>& t) {
        t.Summary("Marks a shield generator model in the scene.");
    }
};
