// Shield: marks a shield model in the scene; it has no fields and no behaviour.
#pragma once

#include "platform/core/TypeInfo.h"

class Shield final : public platform::Component {
public:
    static void Describe(platform::TypeInfo<Shield>& t) { t.Summary("Marks a shield model in the scene."); }
};
