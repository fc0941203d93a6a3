// AuditoriumStage: tags the auditorium stage. Nothing uses it.
#pragma once

#include "platform/core/TypeInfo.h"

class AuditoriumStage final : public platform::Component {
public:
    static void Describe(platform::TypeInfo<AuditoriumStage>& t) { t.Summary("Tags the auditorium stage."); }
};
