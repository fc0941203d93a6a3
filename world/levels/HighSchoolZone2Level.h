// PLACEHOLDER: only the members that built code calls; the zone 2 level's issue builds the rest.
// HighSchoolZone2Level: the auditorium level's script. Only the light-drop calls that scene taps
// make are here so far, and they only count their calls, and the flag that lets stage lights fall; its
// presence sends freed kids to a seat.
#pragma once

#include "platform/core/TypeInfo.h"

class StageLight;

class HighSchoolZone2Level final : public platform::Component {
public:
    bool AllowLightDrop = false;  // stage lights fall only once the script allows it

    void SetLightDropCamera() { ++lightDropCameraCalls; }
    void ReleaseStageLight(StageLight& light) {
        (void)light;
        ++releasedStageLights;
    }

    static void Describe(platform::TypeInfo<HighSchoolZone2Level>& t) {
        t.Field("AllowLightDrop", &HighSchoolZone2Level::AllowLightDrop);
    }

    int lightDropCameraCalls = 0;
    int releasedStageLights = 0;
};
