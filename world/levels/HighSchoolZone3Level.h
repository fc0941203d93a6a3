// PLACEHOLDER: only the members that built code calls; its own issue builds the rest.
// HighSchoolZone3Level: zone 3's level script. Only the meeting point is used so far (freed kids
// walk near it); the zone-3 level's issue builds it whole.
#pragma once

#include "platform/core/TypeInfo.h"

class HighSchoolZone3Level final : public platform::Component {
public:
    platform::Ref<platform::Object> ReleasedKidTarget;

    static void Describe(platform::TypeInfo<HighSchoolZone3Level>& t) {
        t.Field("ReleasedKidTarget", &HighSchoolZone3Level::ReleasedKidTarget);
    }
};
