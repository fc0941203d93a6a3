// PLACEHOLDER: the map, its markers and vent travel are not built yet; only the discovered vents are kept,
// keyed by the vent door's object name.
// LevelMap: the level map with vent travel. Offers the keys of the discovered vents.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/save/InventoryState.h"
#include "platform/core/TypeInfo.h"
#include "world/doors/Door.h"

class LevelMap final : public platform::Component {
public:
    std::vector<std::string> enabledVentNames;

    bool IsVentEnabled(const Door& door) const {
        return std::find(enabledVentNames.begin(), enabledVentNames.end(), door.GetObject().Name()) !=
               enabledVentNames.end();
    }
    void AddEnabledVent(const Door& door) { enabledVentNames.push_back(door.GetObject().Name()); }
    const std::vector<std::string>& GetEnabledVentNames() const { return enabledVentNames; }

    void OnStart() override {
        if (std::optional<InventoryState> record = InventoryState::LoadInventoryState())
            enabledVentNames = record->EnabledVents;
    }
};
