// PLACEHOLDER: only the members that built code calls; its own issue builds the rest.
// OkPrompt: the prompt that leads to the level map. Only the show call of a vent tap is here so far;
// it only remembers how it was asked; its own issue builds it whole.
#pragma once

#include "platform/core/TypeInfo.h"

class OkPrompt final : public platform::Component {
public:
    void Show(bool newVent) {
        isShowing = true;
        shownForNewVent = newVent;
    }

    bool isShowing = false;
    bool shownForNewVent = false;
};
