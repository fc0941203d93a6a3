// ConversationTrigger: a volume that starts a conversation when the hero first walks in, or offers
// it through the chat button when it is optional; level scripts and the chat button also start it
// directly. Starting it consumes and wakes other triggers; the end of its conversation wakes more
// and adds and completes quest-log entries.
// Reads from the scene: ConversationName, StartDelaySeconds, Optional, the five lists; its own
// collider and mesh renderer. Offers: StartConversation, HandleConversationFinished, triggered,
// HasBeenTriggered, Disable, Reset.
#pragma once

#include <string>
#include <vector>

#include "core/audio/AudioTrigger.h"
#include "platform/core/TypeInfo.h"

class ConversationTrigger final : public platform::Component {
public:
    ::TriggerType TriggerType = ::TriggerType::OnCollision;  // no effect on conversations
    std::string ConversationName;
    float StartDelaySeconds = 0;
    std::string Event;  // no effect
    bool Optional = false;
    std::vector<platform::Ref<ConversationTrigger>> DisableOnTrigger;
    std::vector<platform::Ref<ConversationTrigger>> EnableOnTrigger;
    std::vector<platform::Ref<ConversationTrigger>> EnableOnTriggerEnd;
    std::vector<std::string> QuestItemsAdd;
    std::vector<std::string> QuestItemsComplete;
    bool triggered = false;  // used up; level scripts also write it

    void StartConversation();
    void HandleConversationFinished();
    bool HasBeenTriggered() const { return triggered; }
    void Disable() { triggered = true; }
    void Reset();

    void OnCreate() override;
    void OnStart() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

    static void Describe(platform::TypeInfo<ConversationTrigger>& t);

private:
    void SetColliderEnabled(bool enabled);

    bool refusalLogged = false;
};
