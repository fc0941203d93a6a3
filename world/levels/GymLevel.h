// PLACEHOLDER: the gym's story script; only the conversation hooks that the conversation manager calls, which
// log a debug line, and the kids' rooms that freed prisoners walk to. GymLevel: the gym's story script. Its
// own issue builds the story; the conversations already tell it when one ends.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/core/TypeInfo.h"

class GymLevel final : public platform::Component {
public:
    std::vector<platform::Ref<platform::Object>> GymKidRootTransforms;

    void HandleConversationFinished(const std::string& conversationName) {
        platform::Log::Debug("GymLevel heard the end of " + conversationName);
    }

    // A random room, never the last of the list; none without rooms.
    platform::Object* GetAndIncrementGymKidRootTransform() {
        if (GymKidRootTransforms.empty()) return nullptr;
        int count = static_cast<int>(GymKidRootTransforms.size());
        gymKidRootTransformIndex = platform::Random::Range(0, count - 1);
        if (gymKidRootTransformIndex >= count) gymKidRootTransformIndex = 0;
        return GymKidRootTransforms[static_cast<size_t>(gymKidRootTransformIndex)].Get();
    }

    static void Describe(platform::TypeInfo<GymLevel>& t) {
        t.Field("GymKidRootTransforms", &GymLevel::GymKidRootTransforms);
        t.Method("HandleConversationFinished", &GymLevel::HandleConversationFinished);
    }

private:
    int gymKidRootTransformIndex = 0;
};
