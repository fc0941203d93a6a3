// LightPanelPodium: tags the auditorium's lighting podium; a tap on it opens the light-drop view.
#pragma once

#include "platform/core/TypeInfo.h"

class LightPanelPodium final : public platform::Component {
public:
    static void Describe(platform::TypeInfo<LightPanelPodium>& t) {
        t.Summary("Tags the auditorium's lighting podium.");
    }
};
