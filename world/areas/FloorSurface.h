// FloorSurface: tags a walkable floor. It sits on the object of the floor's collider, below its Area;
// the area manager, targeting, cages, item containers, stage lights and the large worm cast down
// onto it to find the ground.
// Reads from the scene: AutoTile (kept for the scenes; nothing reads it).
#pragma once

#include "platform/core/TypeInfo.h"

class FloorSurface final : public platform::Component {
public:
    bool AutoTile = false;

    static void Describe(platform::TypeInfo<FloorSurface>& t) {
        t.Summary("Tags a walkable floor.");
        t.Field("AutoTile", &FloorSurface::AutoTile);
    }
};
