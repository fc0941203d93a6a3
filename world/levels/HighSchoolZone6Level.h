// PLACEHOLDER: only the final path's entry point that the scepter calls and the conversation hook that the
// conversation manager calls; the zone 6 level script builds the rest. HighSchoolZone6Level: the story script
// of the last school zone. So far it only counts the calls that start its final camera path and logs a debug
// line when a conversation ends.
#pragma once

#include <string>

#include "platform/core/Log.h"
#include "platform/core/TypeInfo.h"

class HighSchoolZone6Level final : public platform::Component {
public:
    int StartFinalPathCalls = 0;

    void StartFinalPath() { ++StartFinalPathCalls; }
    void HandleConversationFinished(const std::string& conversationName) {
        platform::Log::Debug("HighSchoolZone6Level heard the end of " + conversationName);
    }

    static void Describe(platform::TypeInfo<HighSchoolZone6Level>& t) {
        t.Method("StartFinalPath", &HighSchoolZone6Level::StartFinalPath);
        t.Method("HandleConversationFinished", &HighSchoolZone6Level::HandleConversationFinished);
    }
};
