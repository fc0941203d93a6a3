// PLACEHOLDER: the map, its markers and vent travel are not built yet; only the discovered vents are kept.
// LevelMap: the level map with vent travel. Offers the keys of the discovered vents.
#pragma once

#include <string>
#include <vector>

#include "core/save/InventoryState.h"
#include "platform/core/TypeInfo.h"

class LevelMap final : public platform::Component {
public:
    std::vector<std::string> enabledVentNames;

    void OnStart() override {
        if (std::optional<InventoryState> record = InventoryState::LoadInventoryState())
            enabledVentNames = record->EnabledVents;
    }
};
