// GameEventCategory: one entry of the game manager's event catalogue, filled in the scene for the
// sound designers and read nowhere at run time.
#pragma once

#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"

struct GameEventCategory {
    std::string Name;
    std::vector<std::string> Events;

    static void Describe(platform::RecordInfo<GameEventCategory>& r) {
        r.Field("Name", &GameEventCategory::Name);
        r.Field("Events", &GameEventCategory::Events);
    }
};
