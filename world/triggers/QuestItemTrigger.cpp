/*
 * Changes the quest log once, when the hero enters: CompleteQuestItem chooses whether ItemText is
 * completed or added. Anything else that enters leaves the trigger armed.
 */
#include "world/triggers/QuestItemTrigger.h"

#include "core/flow/GameUtils.h"
#include "interface/screens/QuestLog.h"
#include "platform/physics/Collider.h"

void QuestItemTrigger::Describe(platform::TypeInfo<QuestItemTrigger>& t) {
    t.Summary(
        "A volume that adds an entry to the quest log, or completes one, the first time the hero walks into "
        "it.");
    t.Field("CompleteQuestItem", &QuestItemTrigger::CompleteQuestItem);
    t.Field("ItemText", &QuestItemTrigger::ItemText);
    t.Field("triggered", &QuestItemTrigger::triggered);
}

void QuestItemTrigger::OnTriggerEnter(platform::Collider& other) {
    if (triggered || !GameUtils::IsHero(other.GetObject())) return;
    if (auto* collider = GetComponent<platform::Collider>()) collider->SetEnabled(false);
    // The flag blocks a second entry even where this object has no collider component to switch
    // off.
    triggered = true;
    if (CompleteQuestItem)
        QuestLog::Complete(ItemText);
    else
        QuestLog::Add(ItemText);
}
