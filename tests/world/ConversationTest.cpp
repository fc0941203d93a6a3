/*
 * Plays conversations in a stepped scene, started either by walking the hero into a trigger volume
 * or by calling StartConversation() directly, and checks the manager, dialog box, hero, triggers
 * and quest log after set stretches of time. The step lengths are chosen to land just before or
 * just after a line's end, a pause or a start delay, so changing a duration in the scene data
 * means changing them too. An EventLog counts the events of a test, which shows that a
 * conversation ends exactly once. The last two tests need another setting: the optional chat runs
 * in the UIGame scene, and the speaker list needs no scene.
 */
#include <gtest/gtest.h>

#include "characters/hero/GameCam.h"
#include "core/events/GameEvents.h"
#include "interface/screens/QuestLog.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/interface/UIGameFixture.h"
#include "tests/world/ConversationFixture.h"

using namespace platform;

namespace vovo::test {
namespace {

using Strings = std::vector<std::string>;

// Each axis is compared on its own, so with the default tolerance two points may lie up to about
// 0.035 apart (0.02 times the root of 3) and still pass.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 0.02f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(ConversationScene, AWalkInConversationPlaysEveryLineHoldsTheHeroAndEndsOnce) {
    EventLog events;
    hero->GetTransform().SetEulerAngles({0, 180, 0});
    ASSERT_FALSE(Trigger("Coach Volume")->GetObject().ActiveSelf());  // asleep until Milo's talk ends
    EXPECT_FALSE(Get<MeshRenderer>("Milo Volume")->Enabled());

    WalkHeroTo({0, 0, 3});
    auto* milo = Trigger("Milo Volume");
    // The collider goes off on entry, before the start delay has run out, so the volume cannot be
    // entered a second time while the talk is pending.
    EXPECT_FALSE(milo->GetComponent<Collider>()->Enabled());
    EXPECT_FALSE(milo->HasBeenTriggered());  // 0.5 s start delay
    EXPECT_FALSE(ConversationManager::ConversationRunning);
    f.StepSeconds(0.5f);

    // Line 1: Milo, typed letter by letter; both turn to each other.
    EXPECT_TRUE(milo->HasBeenTriggered());
    EXPECT_TRUE(ConversationManager::ConversationRunning);
    // The two flags have different spans: CanMove stays false until the conversation ends, while
    // SlowMove falls back as soon as the box hides between two lines.
    EXPECT_FALSE(hero->CanMove);
    EXPECT_TRUE(hero->SlowMove);
    EXPECT_TRUE(manager->IsDialogBoxShowing());
    EXPECT_EQ(Get<Text>("Canvas/Dialog Box/Name Plate/Name")->GetText(), "Milo");
    EXPECT_LT(Shown().size(), std::string("Hi Vovo!").size());
    ExpectNear(hero->GetTransform().Forward(), {0, 0, 1});
    ExpectNear(Character("Milo")->GetTransform().Forward(), {0, 0, -1});
    EXPECT_TRUE(f.Log().Contains("Vovo is looking at Milo", LogLevel::Debug));
    // Used up, the spare is consumed and the woken one is up.
    EXPECT_TRUE(Trigger("Spare Volume")->HasBeenTriggered());
    EXPECT_FALSE(Trigger("Spare Volume")->GetObject().ActiveSelf());
    EXPECT_TRUE(Trigger("Woken Volume")->GetObject().ActiveSelf());
    f.StepSeconds(0.5f);
    EXPECT_EQ(Shown(), "Hi Vovo!");
    EXPECT_EQ(events.Count(GameEvents::ConversationsTappingLettersStop), 1u);

    // Line 2 follows at once (no delay): the hero speaks, the plate fits his name.
    f.StepSeconds(0.52f);
    EXPECT_EQ(manager->CurrentLineIndex(), 1);
    EXPECT_EQ(Get<Text>("Canvas/Dialog Box/Name Plate/Name")->GetText(), "Vovo");
    // 24 for each of the 4 letters of "Vovo" plus 32 makes 128, so the width follows the length of
    // the name.
    EXPECT_FLOAT_EQ(Get<RectTransform>("Canvas/Dialog Box/Name Plate")->Size().x, 24 * 4 + 32);
    EXPECT_FLOAT_EQ(Get<RectTransform>("Canvas/Dialog Box/Name Plate")->Size().y, 50);

    // It hides after 1.5 s; 2 s later line 3 comes back, and the hero stays held meanwhile.
    f.StepSeconds(1.5f);
    EXPECT_FALSE(hero->SlowMove);
    EXPECT_FALSE(hero->CanMove);
    f.StepSeconds(1.1f);
    EXPECT_FALSE(manager->IsDialogBoxShowing());  // shrunk and put away after 1 s
    // Together with the 1.1 s before, this makes 2.1 s since the box hid, just past the 2 s pause.
    f.StepSeconds(1.0f);
    EXPECT_EQ(manager->CurrentLineIndex(), 2);
    EXPECT_TRUE(manager->IsDialogBoxShowing());
    // A hidden box is not an end: the pause between two lines must send nothing.
    EXPECT_EQ(events.Count(GameEvents::ConversationsEndConversation), 0u);

    f.StepSeconds(2.0f);
    EXPECT_EQ(events.Count(GameEvents::ConversationsEndConversation), 1u);
    EXPECT_FALSE(ConversationManager::ConversationRunning);
    EXPECT_TRUE(hero->CanMove);
    // The trigger's end: the coach's volume wakes, entries are added, then completed.
    EXPECT_TRUE(Trigger("Coach Volume")->GetObject().ActiveSelf());
    EXPECT_EQ(QuestLog::GetNewItems(), Strings{"Find the coach"});
    EXPECT_EQ(QuestLog::GetCompletedItems(), Strings{"Run a lap"});
    EXPECT_EQ(Get<Text>("Quest Log/Line 0")->GetText(), "Find the coach");
    // Time for a late second end to show itself, if one were still pending.
    f.StepSeconds(3);
    EXPECT_EQ(events.Count(GameEvents::ConversationsEndConversation), 1u);

    // Walking in again does nothing.
    WalkHeroTo({0, 0, -5});
    WalkHeroTo({0, 0, 3});
    f.StepSeconds(1);
    EXPECT_FALSE(ConversationManager::ConversationRunning);
}

TEST_F(ConversationScene, AResetTriggerIsArmedAgainAndItsVolumeStartsTheConversationOnTheNextEntry) {
    auto* milo = Trigger("Milo Volume");
    WalkHeroTo({0, 0, 3});
    // The test above sees this talk end 7.12 s after the walk in (0.5 + 0.5 + 0.52 + 1.5 + 1.1 + 1
    // + 2), start delay included, so 7.2 s is past it.
    f.StepSeconds(7.2f);
    ASSERT_TRUE(milo->HasBeenTriggered());
    ASSERT_FALSE(ConversationManager::ConversationRunning);
    // The hero leaves before the reset, so that his walk back is a fresh entry into the volume.
    WalkHeroTo({0, 0, -5});

    milo->Reset();
    EXPECT_FALSE(milo->HasBeenTriggered());
    EXPECT_TRUE(milo->GetComponent<Collider>()->Enabled());
    WalkHeroTo({0, 0, 3});
    // Longer than the trigger's 0.5 s start delay.
    f.StepSeconds(0.6f);
    EXPECT_TRUE(ConversationManager::ConversationRunning);
    EXPECT_EQ(manager->CurrentConversation()->ConversationName, "Milo Talk");

    // A script's Disable uses it up without playing.
    f.StepSeconds(7.2f);
    WalkHeroTo({0, 0, -5});
    // Armed first, so that Disable() has something to use up. A trigger still spent from the last
    // talk would stay silent in any case and prove nothing.
    milo->Reset();
    milo->Disable();
    WalkHeroTo({0, 0, 3});
    f.StepSeconds(0.6f);
    EXPECT_FALSE(ConversationManager::ConversationRunning);
}

TEST_F(ConversationScene, TheEndIsToldToTheGymThenTheTriggerThenTheOtherScriptsAndThenTheHeroMoves) {
    std::vector<std::string> order;
    bool heroFreeAtEnd = false;
    // The address of the local list serves as the key for Add() and Remove(). The callback holds
    // references to locals, so it must be removed before the test returns.
    GameUtils::EventObserver.Add(&order, [&](std::string_view e, float) {
        if (e != GameEvents::ConversationsEndConversation) return;
        // The scripts' log lines are read at the moment the end event arrives. A script told only
        // after the event would be absent from the list, so the comparison below also proves that
        // the event comes last.
        for (const auto& l : f.Log().Lines())
            if (l.Text.find(" heard the end of Coach Talk") != std::string::npos)
                order.push_back(l.Text.substr(0, l.Text.find(' ')));
        // Sampled inside the callback, because after the step the hero would be free whatever the
        // order had been.
        heroFreeAtEnd = hero->CanMove && !ConversationManager::ConversationRunning;
    });
    manager->StartConversation("Coach Talk", Trigger("Spare Volume"), 0);
    // No frame has passed yet: with a delay of 0 the start takes hold within the call itself.
    EXPECT_FALSE(hero->CanMove);
    f.StepSeconds(1.1f);
    GameUtils::EventObserver.Remove(&order);
    EXPECT_EQ(order, (Strings{"GymLevel", "PetesHouseLevel", "HighSchoolBasementLevel",
                              "HighSchoolZone6Level", "HighSchoolZone4Level"}));
    EXPECT_TRUE(heroFreeAtEnd);
    // The last trigger and the current conversation stay readable after the end; only
    // ConversationRunning tells whether one is playing.
    EXPECT_EQ(manager->LastTrigger(), Trigger("Spare Volume"));
    EXPECT_EQ(manager->CurrentConversation()->ConversationName, "Coach Talk");
}

TEST_F(ConversationScene, ThePortraitCameraFramesTheSpeakersHeadOrTakesItsPortraitPose) {
    auto* cam = Get<Camera>("Conversation Manager/Portrait Camera");
    Transform& camera = cam->GetTransform();

    manager->StartConversation("Milo Talk", nullptr, 0);
    Transform& milo = Character("Milo")->GetTransform();
    EXPECT_TRUE(cam->GetObject().ActiveSelf());
    // Hung under Milo while he speaks, and released again at the end.
    EXPECT_EQ(camera.Parent(), &milo.GetObject());
    Vec3 head = f.Find("Milo/Head")->GetTransform().Position();
    // Seen from the head: 4 in front, 5 up and 1 to the side along Milo's own axes. The camera
    // then aims at his position, not at his head.
    ExpectNear(camera.Position(), head + milo.Forward() * 4.0f + Vec3(0, 5, 0) + milo.Right());
    ExpectNear(camera.Forward(), glm::normalize(milo.Position() - camera.Position()));
    f.StepSeconds(6.6f);
    EXPECT_FALSE(cam->GetObject().ActiveSelf());
    EXPECT_EQ(camera.Parent(), nullptr);

    // The coach's head is "HEAD" inside his body; his portrait pose wins over it.
    manager->StartConversation("Coach Talk", nullptr, 0);
    Transform& pose = f.Find("Coach/Portrait Pose")->GetTransform();
    // With a portrait pose the camera only takes over place and direction and is not hung under
    // the speaker.
    EXPECT_EQ(camera.Parent(), nullptr);
    ExpectNear(camera.Position(), pose.Position());
    ExpectNear(camera.Forward(), pose.Forward());
    // Lets the coach's talk run out, so the position noted next is the one the camera keeps
    // between talks.
    f.StepSeconds(1.1f);

    // The ghost has no head: the camera stays where it was.
    Vec3 before = camera.Position();
    manager->StartConversation("Ghost Talk", nullptr, 0);
    ExpectNear(camera.Position(), before);
}

TEST_F(ConversationScene, ASkipShowsTheWholeLineAndLetsItGoHalfASecondLaterOnlyOnce) {
    EventLog events;
    manager->StartConversation("Coach Talk", nullptr, 0);
    f.Step();
    // The line must still be incomplete, or the skip would have nothing to show.
    ASSERT_NE(Shown(), "Laps, now!");
    Get<Button>("Canvas/Dialog Box/Skip")->Click();
    EXPECT_EQ(Shown(), "Laps, now!");
    EXPECT_EQ(box->NextCharInterval(), 0);
    // Just short of the half second after the skip. The coach's line would last 1 s by itself, so
    // the end found at 0.55 s is the skip's doing.
    f.StepSeconds(0.45f);
    EXPECT_TRUE(ConversationManager::ConversationRunning);
    // If this press started the half second anew, the end would come at 0.95 s and the check after
    // the next 0.1 s would fail.
    box->Skip();  // a second press on the same line does nothing
    f.StepSeconds(0.1f);
    EXPECT_FALSE(ConversationManager::ConversationRunning);
    EXPECT_EQ(events.Count(GameEvents::ConversationsEndConversation), 1u);

    // The box still shrinks on screen: a press now must not end the conversation again.
    ASSERT_TRUE(manager->IsDialogBoxShowing());
    box->Skip();
    // Outlasts both the box's 1 s of shrinking and the half second a press accepted by mistake
    // would take.
    f.StepSeconds(1.5f);
    EXPECT_EQ(events.Count(GameEvents::ConversationsEndConversation), 1u);
}

TEST_F(ConversationScene, ASkipDoesNothingWhileACameraPathPlays) {
    manager->StartConversation("Coach Talk", nullptr, 0);
    // AutoMove is what marks the main camera as being on a path; setting it is enough, no path has
    // to be played.
    Camera::Main()->GetComponent<GameCam>()->AutoMove = true;
    box->Skip();
    // The typing speed is untouched; an accepted skip would have set it to 0.
    EXPECT_EQ(box->NextCharInterval(), 0.05f);
    // Past the half second after which an accepted skip would have ended the talk.
    f.StepSeconds(0.6f);
    EXPECT_TRUE(ConversationManager::ConversationRunning);  // its own 1 s still runs
    f.StepSeconds(0.5f);
    EXPECT_FALSE(ConversationManager::ConversationRunning);
}

TEST_F(ConversationScene, AConversationWithADeadSpeakerDoesNotStartButUsesItsTriggerUp) {
    EventLog events;
    Character("Ghost")->Dead = true;
    WalkHeroTo({-6, 0, 0});
    f.Step();
    // Used up although nothing played, so the trigger does not try again on later frames.
    EXPECT_TRUE(Trigger("Ghost Volume")->HasBeenTriggered());
    EXPECT_FALSE(ConversationManager::ConversationRunning);
    EXPECT_EQ(events.Count(GameEvents::ConversationsTappingLetters), 0u);
    EXPECT_TRUE(hero->CanMove);
    f.StepSeconds(2);
    // No start also means no end: whoever waits for the end event hears nothing of this talk.
    EXPECT_EQ(events.Count(GameEvents::ConversationsEndConversation), 0u);
}

TEST_F(ConversationScene, TheCurrentConversationRestartsWithoutTheDeadSpeakerTest) {
    manager->StartConversation("Ghost Talk", nullptr, 0);
    f.StepSeconds(1.1f);
    Character("Ghost")->Dead = true;
    // The ghost is dead by now, but the name is that of the conversation already current, and for
    // that one the test of the speakers is left out. Compare the test above, where the same talk
    // is new.
    manager->StartConversation("Ghost Talk", nullptr, 0);
    EXPECT_TRUE(ConversationManager::ConversationRunning);
    // The first letter is on the grid right after the call, without a frame in between.
    EXPECT_EQ(Shown().substr(0, 1), "B");
}

TEST_F(ConversationScene, ATriggersStartWaitsForTheRunningTalkButAScriptsStartTakesOver) {
    EventLog events;
    manager->StartConversation("Milo Talk", nullptr, 0);
    auto* ghost = Trigger("Ghost Volume");
    WalkHeroTo({-6, 0, 0});
    f.Step();
    // Waiting does not use the trigger up, which is what lets it start by itself later.
    EXPECT_FALSE(ghost->HasBeenTriggered());
    // Several frames have passed with the hero inside the volume, yet the message is logged a
    // single time.
    EXPECT_EQ(f.Log().Count("\"Ghost Talk\" waits, another conversation is running"), 1u);

    // A level script's literal start is the story moving on: it becomes the current conversation and
    // Milo's pending lines are dropped (his talk never ends).
    manager->StartConversation("Coach Talk", nullptr, 0);
    EXPECT_EQ(manager->CurrentConversation()->ConversationName, "Coach Talk");
    EXPECT_EQ(manager->CurrentLineIndex(), 0);
    EXPECT_EQ(Get<Text>("Canvas/Dialog Box/Name Plate/Name")->GetText(), "Coach");
    EXPECT_TRUE(ConversationManager::ConversationRunning);
    EXPECT_FALSE(hero->CanMove);

    f.StepSeconds(1.1f);
    EXPECT_EQ(events.Count(GameEvents::ConversationsEndConversation), 1u);  // the coach's alone
    EXPECT_NE(manager->CurrentConversation()->ConversationName, "Milo Talk");
    EXPECT_EQ(QuestLog::GetNewItems(), Strings{});  // started by no trigger: no entries
    // The ghost's trigger, still armed, starts once the hero is free.
    f.StepSeconds(0.2f);
    // The hero has not moved since he walked in, so the waiting trigger needs no new entry.
    EXPECT_TRUE(ghost->HasBeenTriggered());
    EXPECT_EQ(manager->CurrentConversation()->ConversationName, "Ghost Talk");
    EXPECT_EQ(f.Log().Count("waits, another conversation is running"), 1u);  // said once
    f.StepSeconds(6);
    // The coach's end and the ghost's; the interrupted talk with Milo adds none.
    EXPECT_EQ(events.Count(GameEvents::ConversationsEndConversation), 2u);
    EXPECT_FALSE(f.Log().Contains("not started"));
}

TEST_F(ConversationScene, BrokenConversationsEndCleanlySoTheStoryGoesOn) {
    // Both cases must reach the normal end, with the event sent and the trigger's quest entries
    // added, because the story hangs on these. The missing conversation ends inside
    // StartConversation() itself, hence 0 s; the unknown speaker's line still takes its time.
    struct Case {
        const char* Name;
        const char* Error;
        float Seconds;  // until the end
    } cases[] = {
        {"No Such Talk", "Conversation \"No Such Talk\" not found", 0},
        {"Stranger Talk", "the speaker \"Stranger\" is not in the speaker table", 1.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EventLog events;
        auto* trigger = Trigger("Spare Volume");
        // The entry carries the case's name, so finding it last in the log proves that this case's
        // trigger was told of the end. Entries of the earlier case are still in the list.
        trigger->QuestItemsAdd = {c.Name};
        manager->StartConversation(c.Name, trigger, 0);
        f.StepSeconds(c.Seconds);
        EXPECT_TRUE(f.Log().Contains(c.Error, LogLevel::Error));
        EXPECT_EQ(events.Count(GameEvents::ConversationsEndConversation), 1u);
        EXPECT_FALSE(ConversationManager::ConversationRunning);
        EXPECT_TRUE(hero->CanMove);
        EXPECT_EQ(QuestLog::GetNewItems().back(), c.Name);
        // Gives the box time to shrink away before the next case starts.
        f.StepSeconds(2);
    }
}

TEST_F(ConversationScene, ASpeakerWithoutACharacterTalksAndAnEmptyLineShowsAnEmptyBox) {
    EventLog events;
    Quat heroTurn = hero->GetTransform().Rotation();
    manager->StartConversation("Narration", nullptr, 0);
    f.StepSeconds(0.5f);
    EXPECT_EQ(Shown(), "Long ago");
    EXPECT_FALSE(f.Log().Contains("Vovo is looking at"));
    // Compared exactly, without a tolerance: with no character to look at, the hero must not be
    // turned at all.
    EXPECT_EQ(hero->GetTransform().Rotation(), heroTurn);
    f.StepSeconds(0.6f);
    EXPECT_EQ(manager->CurrentLineIndex(), 1);
    // An empty line is still a line: the box stays up, cleared of the text before it, until the
    // line's time is over.
    EXPECT_TRUE(manager->IsDialogBoxShowing());
    EXPECT_EQ(Shown(), "");
    f.StepSeconds(1);
    EXPECT_EQ(events.Count(GameEvents::ConversationsEndConversation), 1u);
}

TEST_F(ConversationScene, ASpeakerTalkingAloneTurnsToTheHero) {
    Transform& coach = Character("Coach")->GetTransform();
    coach.SetEulerAngles({0, 0, 0});
    // Index 1 must be "Coach Talk" in the scene's list, as the flag is set by position but the
    // talk is started by name.
    manager->Conversations[1].Lines[0].LookAtListener = true;
    manager->StartConversation("Coach Talk", nullptr, 0);
    // The two directions are opposite, so each faces the other, and they hold at once, before any
    // frame is stepped.
    ExpectNear(coach.Forward(), {-1, 0, 0});
    ExpectNear(hero->GetTransform().Forward(), {1, 0, 0});
    EXPECT_TRUE(f.Log().Contains("Vovo is looking at Coach", LogLevel::Debug));
}

TEST_F(UIGame, AnOptionalConversationsVolumeOffersTheChatButtonWhichStartsItOnce) {
    auto* trigger = Get<ConversationTrigger>("Chat Volume");
    trigger->Optional = true;
    trigger->ConversationName = "Chat";
    hero->GetTransform().SetPosition({20, 0, 20});
    f.StepSeconds(0.6f);
    EXPECT_EQ(pad->OptionalConversationTrigger.Get(), trigger);
    EXPECT_TRUE(pad->IsChatButtonShowing());
    EXPECT_FALSE(trigger->HasBeenTriggered());  // offered, not started
    EXPECT_TRUE(trigger->GetComponent<Collider>()->Enabled());

    hero->GetTransform().SetPosition({0, 0, 0});
    f.StepSeconds(0.6f);
    EXPECT_FALSE(pad->IsChatButtonShowing());
    // The pad keeps the trigger after the hero has left, so a set trigger alone does not mean that
    // the button is showing.
    EXPECT_EQ(pad->OptionalConversationTrigger.Get(), trigger);  // kept

    hero->GetTransform().SetPosition({20, 0, 20});
    f.StepSeconds(0.6f);
    ASSERT_TRUE(pad->IsChatButtonShowing());
    pad->ChatButtonPress();
    EXPECT_TRUE(trigger->HasBeenTriggered());
    EXPECT_FALSE(trigger->GetComponent<Collider>()->Enabled());
    hero->GetTransform().SetPosition({0, 0, 0});
    // Two frames outside, so that the way back counts as a new entry; the spent trigger's collider
    // is off and offers nothing.
    f.Step(2);
    hero->GetTransform().SetPosition({20, 0, 20});
    f.StepSeconds(0.6f);
    EXPECT_FALSE(pad->IsChatButtonShowing());
}

TEST(Conversation, SpeakersAreListedOnceInOrderOfFirstAppearanceAndTheDurationAddsUp) {
    Conversation c;
    // Both numbers of every line count, the last line's second one included: (1 + 0.5) + (2 + 0) +
    // (1 + 1) = 5.5. Milo speaks twice but is listed once, ahead of Vovo.
    c.Lines = {{"a", "Milo", false, 1, 0.5f}, {"b", "Vovo", false, 2, 0}, {"c", "Milo", false, 1, 1}};
    EXPECT_EQ(c.GetSpeakers(), (Strings{"Milo", "Vovo"}));
    EXPECT_FLOAT_EQ(c.GetDuration(), 5.5f);
}

}  // namespace
}  // namespace vovo::test
