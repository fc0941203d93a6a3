// ConversationLine: one line of a conversation, set in the scene: the text typed into the dialog
// box, its speaker (matched against the manager's speaker table), whether the speaker turns to the
// listener, how long it shows and the pause before the next line.
#pragma once

#include <string>

#include "platform/core/TypeInfo.h"

struct ConversationLine {
    std::string LineText;
    std::string Speaker;
    bool LookAtListener = false;
    float DisplayDuration = 1;
    float DelayBeforeNextLine = 0;

    static void Describe(platform::RecordInfo<ConversationLine>& t) {
        t.Field("LineText", &ConversationLine::LineText);
        t.Field("Speaker", &ConversationLine::Speaker);
        t.Field("LookAtListener", &ConversationLine::LookAtListener);
        t.Field("DisplayDuration", &ConversationLine::DisplayDuration);
        t.Field("DelayBeforeNextLine", &ConversationLine::DelayBeforeNextLine);
    }
};
