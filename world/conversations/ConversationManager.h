// PLACEHOLDER: only the members that built code calls; its own issue builds the rest.
// ConversationManager: runs the scene's conversations. Only the running flag that the touch
// controls test is here so far; the conversations' issue builds it whole.
#pragma once

#include "platform/core/TypeInfo.h"

class ConversationManager final : public platform::Component {
public:
    // From the first line of a conversation to its end; the controls refuse input meanwhile.
    static inline bool ConversationRunning = false;

    static void ResetStatics() { ConversationRunning = false; }
};
