// PLACEHOLDER: only the members that built code calls; the house level's issue builds the rest.
// PetesHouseLevel: the house level's script. Only the upper-storey flag that the storey trigger
// writes, the conversation hook that the conversation manager calls (a debug line) and what the
// dog's cage calls are here so far.
#pragma once

#include <string>

#include "platform/core/Log.h"
#include "platform/core/TypeInfo.h"

class PetesHouseLevel final : public platform::Component {
public:
    // Process-wide, true at start-up and never reset.
    static inline bool SecondFloorVisible = true;
    bool RerevoroFree = false;

    void HandleConversationFinished(const std::string& conversationName) {
        platform::Log::Debug("PetesHouseLevel heard the end of " + conversationName);
    }
    void DuveruDoorCheck() {}
    void PlayNormalLevelMusic() {}

    static void Describe(platform::TypeInfo<PetesHouseLevel>& t) {
        t.Method("HandleConversationFinished", &PetesHouseLevel::HandleConversationFinished);
    }
};
