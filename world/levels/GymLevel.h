// PLACEHOLDER: the gym's story script; only the conversation hooks that the conversation manager calls, which
// log a debug line. GymLevel: the gym's story script. Its own issue builds the story; the conversations
// already tell it when one ends.
#pragma once

#include <string>

#include "platform/core/Log.h"
#include "platform/core/TypeInfo.h"

class GymLevel final : public platform::Component {
public:
    void HandleConversationFinished(const std::string& conversationName) {
        platform::Log::Debug("GymLevel heard the end of " + conversationName);
    }

    static void Describe(platform::TypeInfo<GymLevel>& t) {
        t.Method("HandleConversationFinished", &GymLevel::HandleConversationFinished);
    }
};
