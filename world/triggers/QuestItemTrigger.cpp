#include "world/triggers/QuestItemTrigger.h"

#include "characters/hero/Vovo.h"
#include "interface/controls/UIManager.h"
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
    if (triggered || !other.GetObject().GetComponent<Vovo>()) return;
    if (auto* collider = GetComponent<platform::Collider>()) collider->SetEnabled(false);
    triggered = true;
    UIManager* ui = UIManager::Current();
    QuestLog* log = ui ? ui->QuestLog.Get() : nullptr;
    // Without a quest page the entry still counts; the record and the next page show it.
    if (CompleteQuestItem)
        log ? log->CompleteItem(ItemText) : static_cast<void>(QuestLog::CompleteEntry(ItemText));
    else
        log ? log->AddItem(ItemText) : static_cast<void>(QuestLog::AddEntry(ItemText));
}
