// DoorSounds: the door and hatch events, which differ between the school and the house.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "core/events/GameEvents.h"
#include "core/flow/GameUtils.h"
#include "platform/core/Services.h"

namespace DoorSounds {

// Any scene whose name holds "highschool" in any case; the house is not one.
inline bool IsHighSchoolScene() {
    std::string name = platform::Scenes::ActiveName();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find("highschool") != std::string::npos;
}

// The house's doors make no sound when locked.
inline void Locked() {
    if (IsHighSchoolScene()) GameUtils::TriggerEvent(GameEvents::EnvironmentHsDoorLocked);
}
inline void Opened() {
    GameUtils::TriggerEvent(IsHighSchoolScene() ? GameEvents::EnvironmentHsDoorOpen
                                                : GameEvents::EnvironmentDoorOpen);
}
inline void Closed() {
    GameUtils::TriggerEvent(IsHighSchoolScene() ? GameEvents::EnvironmentHsDoorClose
                                                : GameEvents::EnvironmentDoorClose);
}

}  // namespace DoorSounds
