// Conversation: a named, ordered list of lines, set in the scene. Triggers and level scripts start
// it by name, and the level scripts recognise its end by the same name.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"
#include "world/conversations/ConversationLine.h"

struct Conversation {
    std::string ConversationName;
    std::vector<ConversationLine> Lines;
    // The distinct speakers, built by the first GetSpeakers().
    std::optional<std::vector<std::string>> characters;

    // Speaker names in order of first appearance.
    const std::vector<std::string>& GetSpeakers() {
        if (!characters) {
            characters.emplace();
            for (const ConversationLine& line : Lines)
                if (std::find(characters->begin(), characters->end(), line.Speaker) == characters->end())
                    characters->push_back(line.Speaker);
        }
        return *characters;
    }

    float GetDuration() const {
        float total = 0;
        for (const ConversationLine& line : Lines)
            total += line.DisplayDuration + line.DelayBeforeNextLine;
        return total;
    }

    static void Describe(platform::RecordInfo<Conversation>& t) {
        t.Field("ConversationName", &Conversation::ConversationName);
        t.Field("Lines", &Conversation::Lines);
    }
};
