// HighSchoolBasementLevel: the hide-out under the school. The teacher talks the hero through a chain of
// conversations, one trigger at a time; the store-keeper introduces himself once and afterwards his store
// trigger is there from the start and re-arms after each visit. The teacher's first talk unlocks the
// basement for good (deaths reload it) and discovers the basement's vent.
// Reads from the scene: the store panel, the conversation triggers, the level music trigger; the scene
// record (conversation progress and the intro flag).
// Offers: HandleConversationFinished, HandleConversationStart, the saved progress fields.
#pragma once

#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"

class AudioTrigger;
class ConversationTrigger;
class StorePanel;

class HighSchoolBasementLevel final : public platform::Component {
public:
    platform::Ref<::StorePanel> StorePanel;
    static inline bool LoadFromDeath = false;  // nothing in the game sets it
    std::vector<platform::Ref<ConversationTrigger>> PembertonTriggers;
    platform::Ref<ConversationTrigger> GilVarnumTrigger;
    platform::Ref<ConversationTrigger> GilVarnumIntroTrigger;
    bool PlayedGilVarnumIntro = false;
    int CurrentConversationIndex = 0;
    platform::Ref<AudioTrigger> LevelMusicTrigger;

    void HandleConversationFinished(const std::string& conversationName);
    void HandleConversationStart(const std::string& conversationName);
    void ConversationCheck();
    void KnockVovoDown();

    void OnCreate() override;
    void OnStart() override;

    static void ResetStatics() { LoadFromDeath = false; }
    static void Describe(platform::TypeInfo<HighSchoolBasementLevel>& t);

    static constexpr const char* kBasementVent = "Vent Marker(Clone)63";

private:
    void SetStorePanelShown(bool shown);
};
