// QuestItemTrigger: a volume that adds an entry to the quest log, or completes one, the first time
// the hero walks into it.
// Reads from the scene: CompleteQuestItem, ItemText; its own collider.
#pragma once

#include <string>

#include "platform/core/TypeInfo.h"

class QuestItemTrigger final : public platform::Component {
public:
    bool CompleteQuestItem = false;
    std::string ItemText;
    bool triggered = false;

    void OnTriggerEnter(platform::Collider& other) override;

    static void Describe(platform::TypeInfo<QuestItemTrigger>& t);
};
