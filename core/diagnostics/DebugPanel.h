// DebugPanel: marks the debug panel's object, which the UI manager shows and hides and the game
// manager tests for being shown.
#pragma once

#include "platform/core/TypeInfo.h"

class DebugPanel final : public platform::Component {
public:
    static void Describe(platform::TypeInfo<DebugPanel>& t) {
        t.Summary(
            "Marks the debug panel's object, which the UI manager shows and hides and the game manager tests "
            "for being shown.");
    }
};
