/*
 * Moves a hero through the volumes of a fixture scene and checks what entering them does to the
 * quest log, the camera and his freedom to move. Each test starts from a freshly loaded scene,
 * sets him at a point, steps frames and reads the outcome from the scene's components. A used
 * trigger switches its collider off, so walking into the same volume again has no effect.
 */
#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "characters/hero/GameCam.h"
#include "core/flow/BlackOutScreen.h"
#include "core/flow/GameManager.h"
#include "interface/screens/QuestLog.h"
#include "platform/camerapath/CameraPathAnimator.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"
#include "world/triggers/CameraPathTrigger.h"
#include "world/triggers/QuestItemTrigger.h"

using namespace platform;

namespace vovo::test {
namespace {

using Strings = std::vector<std::string>;

class Triggers : public ::testing::Test {
protected:
    // A failed assertion here also keeps the test body from running, so the tests use hero without
    // a null check.
    void SetUp() override {
        ASSERT_TRUE(f.LoadFixture("world-triggers")) << f.LastError();
        f.Step(2);
        hero = GameManager::CurrentPlayerCharacter.Get();
        ASSERT_NE(hero, nullptr);
    }
    // Sets him at the point in one move, then runs two frames because some effects of an entry,
    // such as the hold on the hero, show only in the second.
    void WalkHeroTo(const Vec3& at) {
        hero->GetTransform().SetPosition(at);
        f.Step(2);
    }
    GameCam* Cam() { return Camera::Main()->GetComponent<GameCam>(); }

    SceneFixture f;
    BaseCharacter* hero = nullptr;
};

TEST_F(Triggers, QuestItemTriggersAddAndCompleteTheirEntryOnTheHerosFirstEntryOnly) {
    WalkHeroTo({5, 0, 0});
    auto* add = Get<QuestItemTrigger>(f, "Quest Add Volume");
    EXPECT_TRUE(add->triggered);
    EXPECT_FALSE(add->GetComponent<Collider>()->Enabled());
    EXPECT_EQ(QuestLog::GetNewItems(), Strings{"Find the key"});
    EXPECT_EQ(Get<Text>(f, "Quest Log/Line 0")->GetText(), "Find the key");

    WalkHeroTo({10, 0, 0});
    EXPECT_EQ(QuestLog::GetCompletedItems(), Strings{"Find the key"});
    EXPECT_EQ(Get<Text>(f, "Quest Log/Line 0")->GetColor(), (Color{0.5f, 0.5f, 0.5f, 1}));

    // Back through the first volume: the entry is not added again as open.
    WalkHeroTo({0, 0, 0});
    // He was set outside the volume first, so this is a new entry and not a continued stay.
    WalkHeroTo({5, 0, 0});
    EXPECT_TRUE(QuestLog::GetNewItems().empty());
}

TEST_F(Triggers, ACameraPathHoldsTheHeroUntilItsEndEventAndASecondAfter) {
    EXPECT_FALSE(Get<MeshRenderer>(f, "Path Volume")->Enabled());
    auto* trigger = Get<CameraPathTrigger>(f, "Path Volume");
    auto* path = Get<CameraPathAnimator>(f, "Intro Path");
    hero->GetTransform().SetPosition({-5, 0, 0});
    f.Step();  // the frame of the entry: the path starts, the hero is stopped a moment later
    EXPECT_TRUE(trigger->Triggered());
    EXPECT_TRUE(path->Playing());
    EXPECT_TRUE(Cam()->AutoMove);
    EXPECT_TRUE(hero->CanMove);
    f.Step();
    EXPECT_FALSE(hero->CanMove);
    EXPECT_FALSE(trigger->GetComponent<Collider>()->Enabled());

    // With the two frames above this stops just short of the path's end at about 2 s; the next 0.2
    // s passes it. The hand-back then falls between 2.9 s and 3.2 s after the entry.
    f.StepSeconds(1.9f);
    EXPECT_FALSE(hero->CanMove);
    EXPECT_TRUE(Cam()->AutoMove);
    f.StepSeconds(0.2f);  // the end event: black-out, and the hand-back a second later
    EXPECT_FALSE(path->Playing());
    // The opening cleared the screen at 2 s; the path's end blacks it again.
    EXPECT_EQ(Get<BlackOutScreen>(f, "Black Out")->targetAlpha, 1);
    f.StepSeconds(0.8f);
    EXPECT_FALSE(hero->CanMove);
    f.StepSeconds(0.3f);
    EXPECT_TRUE(hero->CanMove);
    EXPECT_FALSE(Cam()->AutoMove);
}

TEST_F(Triggers, AfterResetOnlyACallPlaysThePathAgainAndDisableUsesItUpUnplayed) {
    auto* trigger = Get<CameraPathTrigger>(f, "Path Volume");
    auto* path = Get<CameraPathAnimator>(f, "Intro Path");
    WalkHeroTo({-5, 0, 0});
    WalkHeroTo({0, 0, 0});
    f.StepSeconds(3.5f);
    ASSERT_TRUE(trigger->Triggered());
    ASSERT_FALSE(path->Playing());
    trigger->Trigger();  // used: nothing
    EXPECT_FALSE(path->Playing());

    trigger->Reset();
    EXPECT_FALSE(trigger->Triggered());
    WalkHeroTo({-5, 0, 0});  // walking in does not start it: the collider stays off
    EXPECT_FALSE(path->Playing());
    // Out of the volume again, so the start below can come only from the call.
    WalkHeroTo({0, 0, 0});
    trigger->Trigger();
    EXPECT_TRUE(path->Playing());
    f.StepSeconds(3.5f);

    trigger->Reset();
    // Reset has just cleared the earlier use, so the refusal below is the work of Disable alone.
    trigger->Disable();
    trigger->Trigger();
    EXPECT_FALSE(path->Playing());
}

TEST_F(Triggers, ATriggerWithoutAPathLogsAndLeavesTheCameraAndTheHeroFree) {
    WalkHeroTo({-10, 0, 0});
    // A hold would begin one frame after the entry, so this third frame leaves it time to show.
    f.Step();
    EXPECT_TRUE(Get<CameraPathTrigger>(f, "Broken Path Volume")->Triggered());
    EXPECT_TRUE(f.Log().Contains("no camera path to play", LogLevel::Error));
    EXPECT_FALSE(Cam()->AutoMove);
    EXPECT_TRUE(hero->CanMove);
}

}  // namespace
}  // namespace vovo::test
