// ConversationCameraTarget: tags the pose the portrait camera takes while this character speaks.
// Placed on a speaker's object or below it; it has no behaviour of its own.
#pragma once

#include "platform/core/TypeInfo.h"

class ConversationCameraTarget final : public platform::Component {
public:
    static void Describe(platform::TypeInfo<ConversationCameraTarget>& t) {
        t.Summary("Tags the pose the portrait camera takes while this character speaks.");
    }
};
