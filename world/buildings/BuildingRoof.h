// BuildingRoof: tags a roof mesh. Nothing uses it.
#pragma once

#include "platform/core/TypeInfo.h"

class BuildingRoof final : public platform::Component {
public:
    static void Describe(platform::TypeInfo<BuildingRoof>& t) { t.Summary("Tags a roof mesh."); }
};
