// PLACEHOLDER: only the members that built code calls; the zone 2 level's issue builds the rest.
// HighSchoolZone2Level: the auditorium level's script. Only the light-drop calls that scene taps
// make are here so far, and they only count their calls; its presence sends freed kids to a seat.
#pragma once

#include "platform/core/TypeInfo.h"

class StageLight;

class HighSchoolZone2Level final : public platform::Component {
public:
    void SetLightDropCamera() { ++lightDropCameraCalls; }
    void ReleaseStageLight(StageLight& light) {
        (void)light;
        ++releasedStageLights;
    }

    int lightDropCameraCalls = 0;
    int releasedStageLights = 0;
};
