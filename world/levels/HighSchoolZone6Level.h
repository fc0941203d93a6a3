// PLACEHOLDER: only the final path's entry point that the scepter calls; the zone 6 level script builds the
// rest. HighSchoolZone6Level: the story script of the last school zone. So far it only counts the calls that
// start its final camera path.
#pragma once

#include "platform/core/TypeInfo.h"

class HighSchoolZone6Level final : public platform::Component {
public:
    int StartFinalPathCalls = 0;

    void StartFinalPath() { ++StartFinalPathCalls; }

    static void Describe(platform::TypeInfo<HighSchoolZone6Level>& t) {
        t.Method("StartFinalPath", &HighSchoolZone6Level::StartFinalPath);
    }
};
