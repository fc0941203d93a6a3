// HighSchoolZone3Level: zone 3's level script. It only holds the spot to which the zone's cages send
// the kids they free; it has no behaviour of its own.
// Reads from the scene: ReleasedKidTarget. Offers: ReleasedKidTarget, read by the cages.
#pragma once

#include "platform/core/TypeInfo.h"

class HighSchoolZone3Level final : public platform::Component {
public:
    platform::Ref<platform::Object> ReleasedKidTarget;

    static void Describe(platform::TypeInfo<HighSchoolZone3Level>& t) {
        t.Summary("Zone 3's level script.");
        t.Field("ReleasedKidTarget", &HighSchoolZone3Level::ReleasedKidTarget);
    }
};
