// The scene flow as a player meets it: the title, a new game, walk-in scene changes with the arrival
// poses, a death and the reload, the exit to the title and continue; the death panel's tiles; the
// credits scene's way back to the title.
#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "characters/hero/GameCam.h"
#include "core/flow/GameManager.h"
#include "core/flow/SceneTrigger.h"
#include "core/save/InventoryState.h"
#include "core/save/SaveState.h"
#include "core/save/SceneState.h"
#include "interface/screens/DeathPanel.h"
#include "interface/title/StartScreenCam.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/ContentFolder.h"
#include "tests/support/SceneFixture.h"

using namespace platform;
using vovo::test::ContentFolder;

namespace {

ContentFolder& WithFlowScenes(ContentFolder& c) {
    c.AddGameScene("StartScreen");
    c.AddGameScene("Credits");
    c.AddFixture("HighSchool_Zone1", "flow-zone1");
    c.AddFixture("HighSchool_Zone2", "flow-zone2");
    c.AddEmptyScene("HighSchool_Basement");
    return c;
}

struct Flow {
    ContentFolder content;
    vovo::test::SceneFixture f{1.0f / 60, WithFlowScenes(content).Path()};

    std::string Scene() { return f.World().ActiveSceneName(); }
    void Load(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(f.World().LoadScene(scene, &error)) << error;
    }
    // Steps until the named scene is the active one; false when it does not come within the time.
    bool StepUntilScene(const std::string& scene, float limit = 4) {
        double start = f.World().GetTime().Now;
        while (Scene() != scene && f.World().GetTime().Now - start < limit)
            f.Step();
        return Scene() == scene;
    }
    void Tap(const Vec2& at) {
        f.Input().TouchDown(0, at);
        f.Step();
        f.Input().TouchUp(0);
        f.Step();
    }
    void Press(const std::string& buttonPath) {
        Object* o = f.Find(buttonPath);
        ASSERT_NE(o, nullptr) << buttonPath;
        Vec3 at = o->GetComponent<RectTransform>()->PivotWorldPosition();
        Tap(Vec2(at.x, at.y));
    }
    // The intro, cut short by a tap before the music reaches the break; the buttons are up 2 s later.
    void SkipIntro() {
        f.StepSeconds(0.5f);
        Tap({60, 60});
        f.StepSeconds(2.5f);
    }
    BaseCharacter& Hero() { return *GameManager::CurrentPlayerCharacter.Get(); }
    Vec3 HeroAt() { return Hero().GetTransform().Position(); }
    float HeroYaw() { return Hero().GetTransform().EulerAngles().y; }
    float CameraAngle() { return Camera::Main()->GetComponent<GameCam>()->TargetAngle; }
    void WalkInto(const Vec3& at) {
        Hero().GetTransform().SetPosition(at);
        f.Step();
    }
};

// Heights within a navigation cell of the floor.
void ExpectNear(const Vec3& got, const Vec3& want, float tolerance = 0.05f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, 0.15f);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

TEST(SceneFlow, TitleNewGameWalkInChangesDeathReloadExitAndContinue) {
    Flow g;
    g.Load("StartScreen");
    g.SkipIntro();
    auto* list = g.f.Find("Title Canvas/Level Select")->GetComponent<Dropdown>();
    auto entry = std::find(list->Options.begin(), list->Options.end(), "HighSchool_Zone1");
    ASSERT_NE(entry, list->Options.end());
    list->SetValue(static_cast<int>(entry - list->Options.begin()));
    g.Press("Title Canvas/New Game");
    ASSERT_TRUE(g.StepUntilScene("HighSchool_Zone1"));
    ExpectNear(g.HeroAt(), {2, 0, 3});  // where the level puts him

    // A walk-in trigger with a pose of its own: the game is saved in the scene being left.
    g.f.StepSeconds(3);
    g.WalkInto({10, 0, 0});
    ASSERT_TRUE(g.StepUntilScene("HighSchool_Zone2"));
    std::optional<SaveState> save = SaveState::LoadSaveState();
    ASSERT_TRUE(save);
    EXPECT_EQ(save->LastSceneName, "HighSchool_Zone1");
    ExpectNear(save->LastPosition.ToVector3(), {10, 0, 0});
    EXPECT_TRUE(SceneState::LoadSceneState("HighSchool_Zone1"));
    EXPECT_TRUE(InventoryState::LoadInventoryState());
    g.f.Step();
    ExpectNear(g.HeroAt(), {5, 0, -5});
    EXPECT_NEAR(g.HeroYaw(), 180, 0.5f);
    EXPECT_EQ(g.CameraAngle(), 90);
    g.f.StepSeconds(3);
    EXPECT_EQ(SaveState::LoadSaveState()->LastSceneName, "HighSchool_Zone2");

    // A trigger without one: he arrives at the very coordinates and heading at which he left.
    g.Hero().GetTransform().SetEulerAngles({0, 30, 0});
    Camera::Main()->GetComponent<GameCam>()->TargetAngle = 45;
    g.WalkInto({-10, 0, 0.5f});
    ASSERT_TRUE(g.StepUntilScene("HighSchool_Zone1"));
    g.f.Step();
    ExpectNear(g.HeroAt(), {-10, 0, 0.5f});
    EXPECT_NEAR(g.HeroYaw(), 30, 0.5f);
    EXPECT_EQ(g.CameraAngle(), 45);

    // A death: the level comes back 5.538 s later, from its start.
    g.f.StepSeconds(1);
    BaseCharacter* dead = &g.Hero();
    dead->Die();
    g.f.StepSeconds(5.4f);
    EXPECT_EQ(GameManager::CurrentPlayerCharacter.Get(), dead);
    g.f.StepSeconds(0.2f);
    ASSERT_EQ(g.Scene(), "HighSchool_Zone1");
    ASSERT_NE(GameManager::CurrentPlayerCharacter.Get(), dead);
    ExpectNear(g.HeroAt(), {2, 0, 3});

    // A checkpoint somewhere else, a death, and the death panel's exit to the title (it shows with
    // the tiles), then continue.
    g.f.StepSeconds(3);
    g.Hero().GetTransform().SetPosition({4, 0, -6});
    g.f.Step();
    GameManager::SaveGameState();
    g.Hero().Die();
    g.f.StepSeconds(2.5f);
    g.Press("Canvas/Death Panel/Exit");
    ASSERT_TRUE(g.StepUntilScene("StartScreen", 0.1f));
    g.SkipIntro();
    ASSERT_TRUE(g.f.Find("Title Canvas/Continue"));
    g.Press("Title Canvas/Continue");
    ASSERT_TRUE(g.StepUntilScene("HighSchool_Zone1"));
    g.f.Step();
    ExpectNear(g.HeroAt(), {4, 0, -6});
}

TEST(SceneFlow, OnlyTheHerosFirstEntryIntoASceneTriggerCounts) {
    Flow g;
    g.Load("HighSchool_Zone1");
    g.f.StepSeconds(3);
    auto* trigger = g.f.Find("Exits/To Zone 2")->GetComponent<SceneTrigger>();
    EXPECT_FALSE(trigger->GetComponent<MeshRenderer>()->Enabled());  // invisible in play
    g.WalkInto({10, 0, 0});
    EXPECT_TRUE(trigger->triggered);
    EXPECT_TRUE(g.Hero().CanMove);
    g.f.StepSeconds(0.55f);
    EXPECT_FALSE(g.Hero().CanMove);  // stopped when the delay is over
    g.WalkInto({0, 0, 0});
    g.WalkInto({10, 0, 0});
    EXPECT_EQ(g.f.Log().Count("cannot load"), 0u);
    ASSERT_TRUE(g.StepUntilScene("HighSchool_Zone2"));
    ExpectNear(g.HeroAt(), {5, 0, -5});  // the first entry's pose, not the second
}

TEST(SceneFlow, TheDeathPanelCoversTheScreenAlongAnInwardSpiralEndingOnTheCentre) {
    Flow g;
    g.Load("HighSchool_Zone1");
    g.f.StepSeconds(1);
    auto* panel = g.f.Find("Canvas/Death Panel")->GetComponent<DeathPanel>();
    g.Hero().Die();
    g.f.StepSeconds(1.99f);
    EXPECT_FALSE(panel->gridBuilt);
    g.f.Step();
    ASSERT_TRUE(panel->gridBuilt);
    auto shown = [&] {
        int n = 0;
        for (auto& column : panel->images)
            for (auto& tile : column)
                if (tile && tile->GetTransform().LocalScale().x == 1) ++n;
        return n;
    };
    EXPECT_EQ(shown(), 0);
    Image* first = panel->images[0][0].Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetComponent<RectTransform>()->AnchoredPosition(), Vec2(-910, -1000));
    EXPECT_NE(&first->GetObject(), &panel->GetObject());
    EXPECT_EQ(panel->images[20][20]->GetComponent<RectTransform>()->AnchoredPosition(), Vec2(1090, 1000));
    g.f.Step();
    EXPECT_EQ(shown(), 11);  // the outer ring, 11 a frame
    EXPECT_EQ(panel->images[10][0]->GetTransform().LocalScale().x, 1);
    int frames = 1;
    while (shown() < 441 && frames < 200) {
        g.f.Step();
        ++frames;
    }
    EXPECT_EQ(frames, 71);
    EXPECT_EQ(panel->currentX, 10);
    EXPECT_EQ(panel->currentY, 10);
    g.f.Step(5);
    EXPECT_EQ(panel->currentX, 10);
    EXPECT_EQ(panel->currentY, 10);
}

TEST(SceneFlow, AfterTheBasementIsUnlockedADeathAnywhereLeadsToTheBasement) {
    Flow g;
    g.Load("HighSchool_Zone2");
    g.f.StepSeconds(1);
    GameManager::Current()->BasementUnlocked = true;
    g.Hero().Die();
    EXPECT_TRUE(g.StepUntilScene("HighSchool_Basement", 6));
}

TEST(SceneFlow, TheDeathPanelsExitLeavesForTheTitleAtOnceAndTheReloadNeverComes) {
    Flow g;
    g.Load("HighSchool_Zone1");
    g.f.StepSeconds(3);
    g.Hero().Die();
    g.f.StepSeconds(3);
    g.Press("Canvas/Death Panel/Exit");
    ASSERT_EQ(g.Scene(), "StartScreen");
    g.f.StepSeconds(4);
    EXPECT_EQ(g.Scene(), "StartScreen");
}

TEST(SceneFlow, TheCreditsSceneReturnsToTheTitleAfterEightSeconds) {
    Flow g;
    g.Load("Credits");
    g.f.StepSeconds(7.9f);
    EXPECT_EQ(g.Scene(), "Credits");
    EXPECT_TRUE(g.StepUntilScene("StartScreen", 0.2f));
}

}  // namespace
