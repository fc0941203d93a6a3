// PLACEHOLDER: zone 4's story script; only the conversation hooks that the conversation manager calls, which
// log a debug line. HighSchoolZone4Level: zone 4's story script. Its own issue builds the story; the
// conversations already tell it when one ends.
#pragma once

#include <string>

#include "platform/core/Log.h"
#include "platform/core/TypeInfo.h"

class HighSchoolZone4Level final : public platform::Component {
public:
    void HandleConversationFinished(const std::string& conversationName) {
        platform::Log::Debug("HighSchoolZone4Level heard the end of " + conversationName);
    }

    static void Describe(platform::TypeInfo<HighSchoolZone4Level>& t) {
        t.Method("HandleConversationFinished", &HighSchoolZone4Level::HandleConversationFinished);
    }
};
