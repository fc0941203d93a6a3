// LevelRoot: marks the root object of a level; the area manager takes the zone from its name.
#pragma once

#include "platform/core/TypeInfo.h"

class LevelRoot final : public platform::Component {
public:
    static void Describe(platform::TypeInfo<LevelRoot>& t) { t.Summary("Marks the root object of a level."); }
};
