// PatrolPoint: tags a waypoint of a character's patrol. A waypoint is a child object of the
// character; BaseCharacter collects the tagged children in hierarchy order and visits them in turn.
#pragma once

#include "platform/core/TypeInfo.h"

class PatrolPoint final : public platform::Component {
public:
    static void Describe(platform::TypeInfo<PatrolPoint>& t) {
        t.Summary("Tags a waypoint of a character's patrol.");
    }
};
