/*
 * Starts its named conversation once the hero enters its volume, and works as one link in a chain
 * of triggers. An ordinary trigger schedules StartConversation on entry; an optional one hands
 * itself to the button pad instead. The start marks it as triggered, switches other triggers off
 * or on through its lists, and calls the manager, which calls HandleConversationFinished back at
 * the end to wake the followers and update the quest log. The flag triggered blocks further
 * entries until Reset.
 */
#include "world/conversations/ConversationTrigger.h"

#include "core/flow/GameUtils.h"
#include "interface/controls/ButtonPad.h"
#include "interface/screens/QuestLog.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "world/conversations/ConversationManager.h"
#include "world/levels/HighSchoolBasementLevel.h"

namespace {
bool IsHero(platform::Collider& other) {
    return GameUtils::IsHero(other.GetObject());
}

void Wake(const platform::Ref<ConversationTrigger>& trigger) {
    if (ConversationTrigger* t = trigger.Get()) t->GetObject().SetActive(true);
}
}  // namespace

void ConversationTrigger::Describe(platform::TypeInfo<ConversationTrigger>& t) {
    t.Summary(
        "A volume that starts a conversation when the hero first walks in, or offers it through the chat "
        "button when it is optional.");
    t.Field("TriggerType", &ConversationTrigger::TriggerType);
    t.Field("ConversationName", &ConversationTrigger::ConversationName);
    t.Field("StartDelaySeconds", &ConversationTrigger::StartDelaySeconds);
    t.Field("Event", &ConversationTrigger::Event);
    t.Field("Optional", &ConversationTrigger::Optional);
    t.Field("DisableOnTrigger", &ConversationTrigger::DisableOnTrigger);
    t.Field("EnableOnTrigger", &ConversationTrigger::EnableOnTrigger);
    t.Field("EnableOnTriggerEnd", &ConversationTrigger::EnableOnTriggerEnd);
    t.Field("QuestItemsAdd", &ConversationTrigger::QuestItemsAdd);
    t.Field("QuestItemsComplete", &ConversationTrigger::QuestItemsComplete);
    t.Field("triggered", &ConversationTrigger::triggered);
    t.Method("StartConversation", &ConversationTrigger::StartConversation);
    t.Method("HandleConversationFinished", &ConversationTrigger::HandleConversationFinished);
    t.Method("Disable", &ConversationTrigger::Disable);
    t.Method("Reset", &ConversationTrigger::Reset);
}

void ConversationTrigger::OnCreate() {
    // Hides the volume in play; the collider stays on, so the hero is still noticed.
    if (auto* mesh = GetComponent<platform::MeshRenderer>()) mesh->SetEnabled(false);
}

void ConversationTrigger::OnStart() {
    // The followers sleep from the start of the scene until HandleConversationFinished wakes them.
    // Those in EnableOnTrigger are not put to sleep here, so they must be set inactive in the
    // scene if they are to wait.
    for (const auto& trigger : EnableOnTriggerEnd)
        if (ConversationTrigger* t = trigger.Get()) t->GetObject().SetActive(false);
}

void ConversationTrigger::SetColliderEnabled(bool enabled) {
    if (auto* collider = GetComponent<platform::Collider>()) collider->SetEnabled(enabled);
}

void ConversationTrigger::OnTriggerEnter(platform::Collider& other) {
    if (!IsHero(other) || triggered) return;
    if (Optional) {
        if (ButtonPad* pad = platform::FindObjectOfType<ButtonPad>()) {
            // Nothing is scheduled for an optional trigger, and its collider stays on, so the
            // offer comes back each time the hero walks in until the conversation has been
            // started.
            pad->OptionalConversationTrigger = this;
            pad->ShowChatButton();
        }
        return;
    }
    Schedule(&ConversationTrigger::StartConversation, StartDelaySeconds);
    // triggered is set only when the delay is over, so without this the hero could leave, come
    // back and schedule a second start.
    SetColliderEnabled(false);
}

void ConversationTrigger::OnTriggerExit(platform::Collider& other) {
    if (!Optional || !IsHero(other)) return;
    if (ButtonPad* pad = platform::FindObjectOfType<ButtonPad>()) pad->HideChatButton();
}

void ConversationTrigger::StartConversation() {
    ConversationManager* manager = ConversationManager::Current();
    // While another conversation runs this one stays armed, so the hero can still have it.
    if (ConversationManager::ConversationRunning) {
        // Logged once per wait, however often the start is refused; the flag is cleared when a
        // start goes through.
        if (!refusalLogged)
            platform::Log::Warning("Conversation trigger " + GetObject().Name() + ": \"" + ConversationName +
                                   "\" waits, another conversation is running");
        refusalLogged = true;
        // Entry had switched the collider off, so it must come back on for a later entry to try
        // again. An optional trigger never lost its collider.
        if (!Optional) SetColliderEnabled(true);
        return;
    }
    refusalLogged = false;
    // Set before the manager is called, since an error there ends the conversation within that
    // call and HandleConversationFinished runs before the lists below are worked through.
    triggered = true;
    if (manager)
        manager->StartConversation(ConversationName, this, 0);
    else
        platform::Log::Error("Conversation trigger " + GetObject().Name() +
                             ": the scene has no ConversationManager");
    for (const auto& trigger : DisableOnTrigger)
        if (ConversationTrigger* t = trigger.Get()) {
            // Marked as well as switched off, so that it stays spent even if another trigger's
            // list wakes its object later.
            t->triggered = true;
            t->GetObject().SetActive(false);
        }
    for (const auto& trigger : EnableOnTrigger)
        Wake(trigger);
    if (auto* basement = platform::FindObjectOfType<HighSchoolBasementLevel>())
        basement->HandleConversationStart(ConversationName);
}

void ConversationTrigger::HandleConversationFinished() {
    for (const auto& trigger : EnableOnTriggerEnd)
        Wake(trigger);
    for (const std::string& item : QuestItemsAdd)
        QuestLog::Add(item);
    for (const std::string& item : QuestItemsComplete)
        QuestLog::Complete(item);
}

void ConversationTrigger::Reset() {
    // Both steps are needed to arm it again: the flag refuses entries, and an ordinary start
    // leaves the collider off. The object itself is not switched on, so a trigger put to sleep by
    // a list still needs waking.
    triggered = false;
    SetColliderEnabled(true);
}
