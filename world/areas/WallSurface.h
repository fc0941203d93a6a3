// WallSurface: tags a wall. Its renderer is no prop of its area, and a wall hit first blocks a tap
// on an item behind it.
#pragma once

#include "platform/core/TypeInfo.h"

class WallSurface final : public platform::Component {
public:
    static void Describe(platform::TypeInfo<WallSurface>& t) { t.Summary("Tags a wall."); }
};
