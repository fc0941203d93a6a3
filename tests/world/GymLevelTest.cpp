#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "characters/enemies/CoachBrackett.h"
#include "characters/targeting/TargetableObject.h"
#include "core/events/GameEvents.h"
#include "core/save/SceneState.h"
#include "interface/controls/ButtonPad.h"
#include "interface/screens/KidsSavedPage.h"
#include "interface/screens/QuestLog.h"
#include "platform/core/Services.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"
#include "tests/world/LevelScene.h"
#include "world/conversations/ConversationManager.h"
#include "world/doors/Door.h"
#include "world/levels/GymLevel.h"
#include "world/triggers/CameraPathTrigger.h"

using namespace platform;
using vovo::test::EventLog;
using vovo::test::ExpectNoErrors;
using vovo::test::Get;
using vovo::test::PutHeroAt;
using vovo::test::SceneFixture;
using vovo::test::TapAt;

namespace {

// LockedGymDoors counts over this table, so the expected 12 in the tests is its length and has to
// change with it.
const char* const kGymDoors[] = {"door: Gym_4.1",    "door: Gym_4.2",     "door: Gym_7.1",
                                 "door: Gym_7.2",    "door: Gym_8.1",     "door: Gym_8.2",
                                 "door: Gym_9.1",    "door: Gym_9.2",     "door: Boy_Gym_01",
                                 "door: Boy_Gym_02", "door: Girl_Gym_01", "door: Girl_Gym_02"};

int LockedGymDoors(SceneFixture& f) {
    int locked = 0;
    for (const char* name : kGymDoors)
        locked += Get<Door>(f, std::string("Doors/") + name)->Locked ? 1 : 0;
    return locked;
}

// The fatal assertion needs a function returning void, and it ends this helper, not the test that
// called it.
void Load(SceneFixture& f) {
    std::string error;
    ASSERT_TRUE(f.World().LoadScene("HighSchool_Zone1", &error)) << error;
}

// Plays the first visit up to the coach's fight: the opening, then Milo's talk and the coach's.
void PlayToTheFight(SceneFixture& f) {
    f.StepSeconds(18);  // the opening path and the fade that hands control back
    PutHeroAt(f, {134, -20, -53});
    CoachBrackett* coach = Get<CoachBrackett>(f, "Gym Characters/Coach Brackett");
    // Polls for up to 120 x 0.5 = 60 s and stops as soon as the coach attacks. Running out of time
    // is not reported here; a caller that needs the fight must check attack itself.
    for (int i = 0; i < 120 && !coach->attack; ++i)
        f.StepSeconds(0.5f);
}

void KillTheCoach(SceneFixture& f) {
    auto* coach = Get<BaseCharacter>(f, "Gym Characters/Coach Brackett");
    // Health goes to zero first, so the hit that follows finds him with none left and sets off his
    // death.
    coach->Health = 0;
    coach->SetHit(Vec3(134, -20, -53), false, false, false);
    f.Step();
}

TEST(GymLevel, TheZoneLoadsBuildsItsNavigationMeshAndRunsAMinuteWithoutAnError) {
    SceneFixture f;
    Load(f);
    EXPECT_TRUE(f.World().GetModule<NavigationWorld>()->HasMesh());
    f.StepSeconds(60);
    ExpectNoErrors(f);
    // The opening played and gave control back; the gym stays locked while the coach lives.
    EXPECT_TRUE(Get<CameraPathTrigger>(f, "Camera Path Triggers/Opening Path Trigger")->Triggered());
    EXPECT_TRUE(Get<BaseCharacter>(f, "Vovo")->CanMove);
    EXPECT_EQ(LockedGymDoors(f), 12);
}

TEST(GymLevel, TheTwoTalksLeadToTheFightAndTheCoachsDeathFreesAndCountsTheKidsOnceAndOpensTheDoors) {
    SceneFixture f;
    Load(f);
    PlayToTheFight(f);
    auto* coach = Get<BaseCharacter>(f, "Gym Characters/Coach Brackett");
    ASSERT_TRUE(Get<CoachBrackett>(f, "Gym Characters/Coach Brackett")->attack);
    EXPECT_TRUE(coach->IsEnemy);
    EXPECT_EQ(coach->Health, 40);
    EXPECT_EQ(LockedGymDoors(f), 12);

    int savedBefore = KidsSavedPage::Zone1KidsSaved;
    KillTheCoach(f);
    EXPECT_EQ(KidsSavedPage::Zone1KidsSaved, savedBefore + 6);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.25f);
    EXPECT_FALSE(Get<Door>(f, "Doors/door: Gym_9.2")->Locked);
    bool questDone = false;
    for (const auto& [text, done] : QuestLog::questItems)
        questDone = questDone || (text == "Stop Coach Brackett" && done);
    EXPECT_TRUE(questDone);

    f.StepSeconds(6);  // the kids are sent off (time runs again) and the squads are let loose
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(LockedGymDoors(f), 0);
    EXPECT_TRUE(f.Find("Gym Characters/Scout 1") != nullptr);  // active again
    // A released alien can be tapped: once it has come into the gym it becomes the hero's target. Its
    // squad mates, who walk ahead of it, are put away so that the tap meets the scout alone.
    for (const char* mate : {"Operator 1", "Tunneler 1", "Surveyor 1"})
        f.Find(std::string("Gym Characters/") + mate)->SetActive(false);
    auto* scout = Get<BaseCharacter>(f, "Gym Characters/Scout 1");
    ASSERT_NE(scout->TargetableObject.Get(), nullptr);
    for (int i = 0; i < 40 && scout->GetTransform().Position().z > -36; ++i)
        f.StepSeconds(0.5f);
    TapAt(f, scout->GetTransform().Position() + Vec3(0, 1, 0));
    EXPECT_EQ(Get<BaseCharacter>(f, "Vovo")->CombatTarget.Get(), scout->TargetableObject.Get());
    EXPECT_TRUE(f.Find("Gym Characters/Scout 2") == nullptr);   // squads 2 and 4 stay put
    EXPECT_EQ(KidsSavedPage::Zone1KidsSaved, savedBefore + 6);  // counted once
    f.StepSeconds(30);
    ExpectNoErrors(f);
}

TEST(GymLevel, AKidsChatPressedJustAfterMilosTalkGivesWayToTheCoachsFightTalk) {
    SceneFixture f;
    Load(f);
    f.StepSeconds(18);
    EventLog events;
    PutHeroAt(f, {134, -20, -53});
    for (int i = 0; i < 2400 && events.Count(GameEvents::ConversationsEndConversation) == 0; ++i)
        f.Step();
    ASSERT_EQ(ConversationManager::Current()->CurrentConversation()->ConversationName,
              "Milo Ferrant Conversation");
    ASSERT_EQ(events.Count(GameEvents::ConversationsEndConversation), 1u);

    // Half a second later the hero stands in the kids' optional trigger and presses the chat button.
    PutHeroAt(f, {124, -20, -52});
    f.StepSeconds(0.5f);
    auto* pad = FindObjectOfType<ButtonPad>();
    ASSERT_TRUE(pad->IsChatButtonShowing());
    pad->ChatButtonPress();
    f.Step();
    EXPECT_EQ(ConversationManager::Current()->CurrentConversation()->ConversationName, "Gym Kids");

    f.StepSeconds(0.6f);  // one second after Milo's end the gym script starts the fight talk
    EXPECT_EQ(ConversationManager::Current()->CurrentConversation()->ConversationName,
              "Coach Brackett Fight");
    CoachBrackett* coach = Get<CoachBrackett>(f, "Gym Characters/Coach Brackett");
    for (int i = 0; i < 60 && !coach->attack; ++i)
        f.StepSeconds(0.5f);
    EXPECT_TRUE(coach->attack);
    EXPECT_TRUE(Get<BaseCharacter>(f, "Gym Characters/Coach Brackett")->IsEnemy);
    ExpectNoErrors(f);
}

TEST(GymLevel, AVisitAfterTheCoachsDeathStartsAfterTheFightWithoutTheOpeningOrCountingTheKidsAgain) {
    SceneFixture f;
    Load(f);
    PlayToTheFight(f);
    KillTheCoach(f);
    // Leaves the death sequence time to finish, so the number read next already includes the freed
    // kids.
    f.StepSeconds(8);
    int saved = KidsSavedPage::Zone1KidsSaved;

    // Loads the zone again in the same fixture. Objects fetched during the first visit must not be
    // used after this, so they are looked up anew.
    Load(f);
    f.StepSeconds(2);
    // Every camera-path trigger is switched off, the opening's among them; the hero keeps control.
    EXPECT_EQ(f.Find("Camera Path Triggers/Opening Path Trigger"), nullptr);
    EXPECT_EQ(f.Find("Camera Path Triggers/Brackett Dead Trigger"), nullptr);
    EXPECT_TRUE(Get<BaseCharacter>(f, "Vovo")->CanMove);
    EXPECT_TRUE(Get<BaseCharacter>(f, "Gym Characters/Coach Brackett")->Dead);
    EXPECT_EQ(LockedGymDoors(f), 0);
    EXPECT_EQ(f.Find("Gym Characters/Scout 3"), nullptr);  // no alien release on a later visit
    EXPECT_EQ(KidsSavedPage::Zone1KidsSaved, saved);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    ExpectNoErrors(f);
}

TEST(GymLevel, AStepOfTheDeathSequenceThatFailsIsReportedWithHowFarTheSequenceGot) {
    SceneFixture f;
    Load(f);
    f.StepSeconds(1);
    // Taking away the trigger makes one step of the sequence fail. The second stepped before lets
    // the level start up with it still in place.
    Get<GymLevel>(f, "Gym Level")->CoachBrackettConversationTrigger = nullptr;
    KillTheCoach(f);
    bool reported = false;
    // The message is matched with its progress number, so this text has to follow if the sequence
    // reports a different one.
    for (const auto& l : f.Log().Lines())
        reported =
            reported || (l.Level == LogLevel::Error && l.Text.find(" LINE NUMBER: 233") != std::string::npos);
    EXPECT_TRUE(reported);
    // The gates were already down when it failed, so the sequence does not start again.
    int errors = 0;
    // Ten more steps give a restarted sequence the chance to fail again. The count covers the
    // earlier lines too, so one error means the first failure alone.
    f.Step(10);
    for (const auto& l : f.Log().Lines())
        errors += l.Level == LogLevel::Error ? 1 : 0;
    EXPECT_EQ(errors, 1);
}

}  // namespace
