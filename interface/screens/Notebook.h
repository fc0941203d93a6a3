// PLACEHOLDER: only the members that built code calls; its own issue builds the rest.
// Notebook: the game's menu book. Only the shown state that the controls test and its show and
// hide are here so far; the notebook's issue builds it whole.
#pragma once

#include "platform/core/TypeInfo.h"

class Notebook final : public platform::Component {
public:
    void Show() { isShowing = true; }
    void Hide() { isShowing = false; }
    bool IsShowing() const { return isShowing; }

private:
    bool isShowing = false;
};
