// Building: tags a building's root. Nothing uses it.
#pragma once

#include "platform/core/TypeInfo.h"

class Building final : public platform::Component {
public:
    void CheckLights() {}

    static void Describe(platform::TypeInfo<Building>& t) {
        t.Summary("Tags a building's root.");
        t.Method("CheckLights", &Building::CheckLights);
    }
};
