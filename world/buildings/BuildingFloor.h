// BuildingFloor: the root of one storey of a building. When it starts it lists the active areas
// below it.
// Offers: Areas.
#pragma once

#include <vector>

#include "platform/core/TypeInfo.h"

class Area;

class BuildingFloor final : public platform::Component {
public:
    static void Describe(platform::TypeInfo<BuildingFloor>& t) {
        t.Summary("The root of one storey of a building.");
    }

    const std::vector<platform::Ref<Area>>& Areas() const { return areas; }
    void SetAreas(std::vector<platform::Ref<Area>> value) { areas = std::move(value); }

    void OnStart() override;

private:
    std::vector<platform::Ref<Area>> areas;
};
