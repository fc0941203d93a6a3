// PLACEHOLDER: the prompt's motion, its vent picture and the discovery event are not built yet; a known vent
// opens the map. OkPrompt: the prompt that leads to the level map. A known vent's tap opens the map's vent
// screen; a new vent only marks the prompt shown (and remembers how it was asked) until the prompt's own
// issue builds its motion and announcement.
#pragma once

#include "platform/core/TypeInfo.h"

class OkPrompt final : public platform::Component {
public:
    bool isShowing = false;
    bool shownForNewVent = false;

    void Show(bool newVent);
    void OkPress();

    static void Describe(platform::TypeInfo<OkPrompt>& t) {
        t.Method("Show", &OkPrompt::Show, true);
        t.Method("OkPress", &OkPrompt::OkPress);
    }
};
