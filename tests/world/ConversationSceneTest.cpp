/*
 * Plays the developer scene in one pass, so each stage depends on the state the stage before it
 * left behind. The quest log carries the chain: Milo's talk adds an entry, the coach's talk
 * completes it, and the two volumes visited next leave the crate entry completed behind it. All
 * waits are stepped scene time. The log is searched for errors last, so the search covers the
 * entire run.
 */
#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "interface/controls/ButtonPad.h"
#include "interface/overlays/TutorialScreen.h"
#include "interface/screens/QuestLog.h"
#include "platform/camerapath/CameraPathAnimator.h"
#include "platform/ui/Text.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"
#include "world/conversations/ConversationManager.h"

using namespace platform;

namespace vovo::test {
namespace {

using Strings = std::vector<std::string>;

// The developer scene end to end: Milo's talk on walking in, the coach's through the chat button,
// a quest entry from one volume completed by another, and the tour that ends with the tutorial.
TEST(ConversationTestScene, ItsTalksQuestVolumesAndTourPlayAsAPlayerMeetsThem) {
    SceneFixture f;
    std::string error;
    ASSERT_TRUE(f.World().LoadScene("ConversationTestScene", &error)) << error;
    f.StepSeconds(1);
    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    ASSERT_NE(hero, nullptr);
    // The hero is placed, not walked, and three frames let a volume notice him before the next
    // check.
    auto walkTo = [&](Vec3 at) {
        hero->GetTransform().SetPosition(at);
        f.Step(3);
    };
    EventLog events;

    walkTo({0, 0, 5.5f});
    f.StepSeconds(0.5f);
    EXPECT_TRUE(ConversationManager::ConversationRunning);
    f.StepSeconds(16);
    EXPECT_FALSE(ConversationManager::ConversationRunning);
    EXPECT_EQ(events.Count(GameEvents::ConversationsEndConversation), 1u);
    EXPECT_EQ(QuestLog::GetNewItems(), Strings{"Talk to the coach"});
    EXPECT_EQ(f.Find("Canvas/Quest Page/Line 0")->GetComponent<Text>()->GetText(), "Talk to the coach");

    auto* pad = f.World().FindObjectOfType<ButtonPad>();
    walkTo({-12, 0, -5});
    f.StepSeconds(0.6f);
    ASSERT_TRUE(pad->IsChatButtonShowing());
    pad->ChatButtonPress();
    EXPECT_TRUE(ConversationManager::ConversationRunning);
    f.StepSeconds(9);
    EXPECT_EQ(QuestLog::GetCompletedItems(), Strings{"Talk to the coach"});

    walkTo({12, 0, -10});
    walkTo({-8, 0, 6});
    // Completed entries keep the order in which they were completed, so the crate comes second.
    EXPECT_EQ(QuestLog::GetCompletedItems(), (Strings{"Talk to the coach", "Find the wooden crate"}));

    walkTo({14, 0, 14});
    auto* tour = f.Find("Tour Path")->GetComponent<CameraPathAnimator>();
    EXPECT_TRUE(tour->Playing());
    f.StepSeconds(8.2f);
    auto* tutorial = f.Find("Canvas/Tutorial");
    ASSERT_NE(tutorial, nullptr);
    f.StepSeconds(0.6f);
    // An exact 1 means the fade-in has to be finished by now, 8.8 s after the tour was seen
    // playing.
    EXPECT_EQ(tutorial->GetComponent<TutorialScreen>()->CurrentAlpha(), 1);
    f.StepSeconds(1);
    EXPECT_TRUE(hero->CanMove);
    for (const auto& line : f.Log().Lines())
        EXPECT_NE(line.Level, LogLevel::Error) << line.Text;
}

}  // namespace
}  // namespace vovo::test
