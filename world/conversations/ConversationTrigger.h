// PLACEHOLDER: only the members that built code calls; its own issue builds the rest.
// ConversationTrigger: a volume that starts a conversation, or offers it through the chat button
// when it is optional. Only the start that the chat button calls is here so far; the
// conversations' issue builds it whole.
#pragma once

#include "platform/core/TypeInfo.h"

class ConversationTrigger final : public platform::Component {
public:
    void StartConversation() { ++startCount; }
    int StartCount() const { return startCount; }

    static void Describe(platform::TypeInfo<ConversationTrigger>& t) {
        t.Method("StartConversation", &ConversationTrigger::StartConversation);
    }

private:
    int startCount = 0;
};
