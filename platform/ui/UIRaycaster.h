// UIRaycaster: lets pointers reach the UI elements of the canvas on its object. Switched off (the
// component disabled), presses pass through that canvas to whatever lies below it.
#pragma once

#include "platform/core/TypeInfo.h"

namespace platform {

class UIRaycaster : public Component {
public:
    static void Describe(TypeInfo<UIRaycaster>& t) {
        t.Summary("Lets pointers reach the UI elements of the canvas on its object.");
    }
};

}  // namespace platform
