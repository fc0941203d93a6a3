/*
 * Keeps the basement's conversation progress and shows the store panel during store talks.
 * OnCreate may pick another music theme from where the hero stands; OnStart hides the panel and
 * schedules ConversationCheck, which puts the triggers into the state the scene record asks for.
 * From then on the two conversation handlers do the work, choosing by conversation name. The end
 * handler changes the progress fields first and saves afterwards.
 */
#include "world/levels/HighSchoolBasementLevel.h"

#include <optional>

#include "characters/base/BaseCharacter.h"
#include "core/audio/AudioTrigger.h"
#include "core/flow/GameManager.h"
#include "core/save/InventoryState.h"
#include "core/save/SceneState.h"
#include "interface/controls/UIManager.h"
#include "interface/map/LevelMap.h"
#include "interface/store/StorePanel.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "world/conversations/ConversationTrigger.h"
#include "world/levels/LevelScriptHelpers.h"

using platform::Vec3;

namespace {
using level_script::SetActive;
const Vec3 kThemeFourSpot{44.5f, 0, -307.4f};
constexpr float kThemeFourRadius = 5;
constexpr int kThemeFour = 4;
}  // namespace

void HighSchoolBasementLevel::Describe(platform::TypeInfo<HighSchoolBasementLevel>& t) {
    t.Summary("The hide-out under the school.");
    t.Field("StorePanel", &HighSchoolBasementLevel::StorePanel);
    t.Field("PembertonTriggers", &HighSchoolBasementLevel::PembertonTriggers);
    t.Field("GilVarnumTrigger", &HighSchoolBasementLevel::GilVarnumTrigger);
    t.Field("GilVarnumIntroTrigger", &HighSchoolBasementLevel::GilVarnumIntroTrigger);
    t.Field("PlayedGilVarnumIntro", &HighSchoolBasementLevel::PlayedGilVarnumIntro);
    t.Field("CurrentConversationIndex", &HighSchoolBasementLevel::CurrentConversationIndex);
    t.Field("LevelMusicTrigger", &HighSchoolBasementLevel::LevelMusicTrigger);
    t.Method("HandleConversationFinished", &HighSchoolBasementLevel::HandleConversationFinished);
    t.Method("HandleConversationStart", &HighSchoolBasementLevel::HandleConversationStart);
    t.Method("ConversationCheck", &HighSchoolBasementLevel::ConversationCheck);
    t.Method("KnockVovoDown", &HighSchoolBasementLevel::KnockVovoDown);
}

// The game manager places the hero before this runs (it is created first).
void HighSchoolBasementLevel::OnCreate() {
    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    if (!hero || !LevelMusicTrigger) return;
    // The test is strict and measures in all three axes: a hero 3 units from the spot gets theme
    // 4, one exactly 5 away keeps the trigger's own theme.
    if (platform::math::Distance(hero->GetTransform().Position(), kThemeFourSpot) < kThemeFourRadius)
        LevelMusicTrigger->MusicThemeIndex = kThemeFour;
}

void HighSchoolBasementLevel::OnStart() {
    Schedule(&HighSchoolBasementLevel::ConversationCheck, 1);
    SetStorePanelShown(false);
    if (LoadFromDeath) {
        LoadFromDeath = false;
        Schedule(&HighSchoolBasementLevel::KnockVovoDown, 1);
    }
}

void HighSchoolBasementLevel::KnockVovoDown() {
    if (BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get())
        hero->SetHit(Vec3(0), false, false, true);
}

void HighSchoolBasementLevel::ConversationCheck() {
    std::optional<SceneState> record = SceneState::LoadSceneState();
    // With no record the index keeps its present value, 0 by default, so the first trigger is the
    // one woken.
    if (record) CurrentConversationIndex = record->CurrentConversationIndex;
    // The teacher's talks form a chain: each trigger wakes the next when its talk ends. The one due is
    // woken (the one before it put it to sleep as it started); those already heard are used up; those
    // still to come only sleep, so that the chain can wake them in this same visit.
    for (size_t i = 0; i < PembertonTriggers.size(); ++i) {
        ConversationTrigger* trigger = PembertonTriggers[i].Get();
        if (!trigger) continue;
        const int index = static_cast<int>(i);
        // With three triggers and index 1, trigger 0 is marked triggered and put to sleep, 1 is
        // woken, and 2 sleeps with its triggered flag untouched. An index of 3 matches none, so
        // all three end up used and asleep.
        if (index == CurrentConversationIndex) {
            trigger->GetObject().SetActive(true);
            continue;
        }
        if (index < CurrentConversationIndex) trigger->triggered = true;
        trigger->GetObject().SetActive(false);
    }
    if (record) PlayedGilVarnumIntro = record->PlayedIntroConversation1;
    if (PlayedGilVarnumIntro) {
        if (GilVarnumIntroTrigger) GilVarnumIntroTrigger->triggered = true;
        SetActive(GilVarnumTrigger.Get(), true);
    }
}

void HighSchoolBasementLevel::HandleConversationStart(const std::string& conversationName) {
    if (conversationName != "Gil Varnum Store") return;
    SetStorePanelShown(true);
    if (StorePanel) StorePanel->SetButtons();
}

// A talk can pass through two stages: "Mr. Pemberton Part 1" takes its own branch and then also
// the general Pemberton step below, so it unlocks the basement and advances the chain.
void HighSchoolBasementLevel::HandleConversationFinished(const std::string& conversationName) {
    platform::Log::Debug("HighSchoolBasementLevel heard the end of " + conversationName);
    if (conversationName == "Mr. Pemberton Part 1") {
        if (GameManager* gm = GameManager::Current()) gm->BasementUnlocked = true;
        UIManager* ui = UIManager::Current();
        // A missing UI manager and a missing map both end in the warning; the inventory save and
        // the index step still follow.
        if (LevelMap* map = ui ? ui->LevelMap.Get() : nullptr)
            map->AddEnabledVent(kBasementVent);
        else
            platform::Log::Warning("HighSchoolBasementLevel: no level map to discover the basement vent in");
        InventoryState::SaveCurrentInventoryState();
    } else if (conversationName == "Gil Varnum Store") {
        if (GilVarnumTrigger) GilVarnumTrigger->Reset();
        GameManager::SaveGameState();
    } else if (conversationName == "Gil Varnum Intro") {
        PlayedGilVarnumIntro = true;
        GameManager::SaveGameState();
    }
    // This is a substring match, so the teacher's later parts need no branch of their own. The
    // index counts finished talks and does not read the part number from the name.
    if (conversationName.find("Pemberton") != std::string::npos) {
        // Raised before the save, so that the save runs with the new value: after the first talk 0
        // becomes 1.
        ++CurrentConversationIndex;
        GameManager::SaveGameState();
    }
    // Runs after every conversation, whatever its name, so the panel cannot outlast the store talk
    // that opened it.
    SetStorePanelShown(false);
}

void HighSchoolBasementLevel::SetStorePanelShown(bool shown) {
    SetActive(StorePanel.Get(), shown);
}
