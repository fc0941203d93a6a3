// PLACEHOLDER: the basement's story script; only the conversation hooks that the conversation manager calls,
// which log a debug line, and the two values that the scene record keeps. HighSchoolBasementLevel: the
// basement's story script. Its own issue builds the story; the conversations already tell it when one ends.
#pragma once

#include <string>

#include "platform/core/Log.h"
#include "platform/core/TypeInfo.h"

class HighSchoolBasementLevel final : public platform::Component {
public:
    int CurrentConversationIndex = 0;
    bool PlayedGilVarnumIntro = false;

    void HandleConversationFinished(const std::string& conversationName) {
        platform::Log::Debug("HighSchoolBasementLevel heard the end of " + conversationName);
    }
    void HandleConversationStart(const std::string& conversationName) {
        platform::Log::Debug("HighSchoolBasementLevel heard the start of " + conversationName);
    }

    static void Describe(platform::TypeInfo<HighSchoolBasementLevel>& t) {
        t.Field("CurrentConversationIndex", &HighSchoolBasementLevel::CurrentConversationIndex);
        t.Field("PlayedGilVarnumIntro", &HighSchoolBasementLevel::PlayedGilVarnumIntro);
        t.Method("HandleConversationFinished", &HighSchoolBasementLevel::HandleConversationFinished);
    }
};
