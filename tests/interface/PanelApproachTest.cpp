#include <gtest/gtest.h>

#include "interface/easing/PanelApproach.h"
#include "tests/support/SceneFixture.h"

using namespace platform;

namespace vovo::test {
namespace {

using Law = PanelApproach::Law;

// A panel under a parent that is moved, turned and scaled, so that local and world positions differ.
class Panels : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(f.LoadText(
            R"([{"name": "Parent", "position": [100, 50, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2],
            "children": [{"name": "Panel"}]}])"))
            << f.LastError();
        panel = &f.Find("Parent/Panel")->GetTransform();
    }
    // Shown at the origin, hidden 20 up, starting at `from` on its way to `to`.
    PanelApproach Approach(Law law, bool showing, Vec3 from, Vec3 to) {
        PanelApproach a{law};
        a.enabledPosition = Vec3(0);
        a.disabledPosition = Vec3(0, 20, 0);
        a.targetPosition = to;
        a.isShowing = showing;
        panel->SetLocalPosition(from);
        return a;
    }
    SceneFixture f;
    Transform* panel = nullptr;
};

TEST_F(Panels, EachLawTakesItsOwnFirstStep) {
    const float dt = 0.01f;
    struct Case {
        const char* Name;
        Law L;
        bool Showing;
        Vec3 From, To;
        float Step;  // length of the first step
    } cases[] = {
        {"prompt shows: a tenth of the gap per tenth of a second",
         Law::OkPrompt,
         true,
         {0, 20, 0},
         {0, 0, 0},
         2},
        {"backpack shows the same way", Law::InventoryManager, true, {0, 20, 0}, {0, 0, 0}, 2},
        {"prompt leaves its place slowly", Law::OkPrompt, false, {0, 0, 0}, {0, 20, 0}, 0.05f},
        {"and faster the farther it has come", Law::OkPrompt, false, {0, 10, 0}, {0, 20, 0}, 1.05f},
        {"the backpack leaves the same way", Law::InventoryManager, false, {0, 10, 0}, {0, 20, 0}, 1.05f},
        {"notebook both ways", Law::Notebook, false, {5, 0, 0}, {0, 0, 0}, 5 / 1.1f * 0.05f},
        {"notebook shown", Law::Notebook, true, {0, 0, 0}, {5, 0, 0}, 5 / 1.1f * 0.05f},
        {"quick slot both ways", Law::QuickSlot, false, {0, 0, 0}, {0, 30, 0}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PanelApproach a = Approach(c.L, c.Showing, c.From, c.To);
        a.Step(*panel, dt);
        Vec3 moved = panel->LocalPosition() - c.From;
        EXPECT_NEAR(glm::length(moved), c.Step, 1e-4f);
        EXPECT_NEAR(glm::dot(glm::normalize(moved), glm::normalize(c.To - c.From)), 1, 1e-5f);
    }
}

TEST_F(Panels, AStepNeverOvershootsAndTheLastGapSnapsOnlyWithinTheLawsDistance) {
    // A long frame lands exactly on the target, never past it.
    PanelApproach hiding = Approach(Law::OkPrompt, false, {0, 15, 0}, {0, 20, 0});
    hiding.Step(*panel, 1);
    EXPECT_EQ(panel->LocalPosition(), Vec3(0, 20, 0));

    struct Case {
        Law L;
        float Gap;
        bool Snaps;
    } cases[] = {
        {Law::QuickSlot, 0.009f, true}, {Law::QuickSlot, 0.02f, false},
        {Law::OkPrompt, 0.0009f, true}, {Law::OkPrompt, 0.009f, false},
        {Law::Notebook, 0.009f, false}, {Law::InventoryManager, 0.009f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.L));
        SCOPED_TRACE(c.Gap);
        PanelApproach a = Approach(c.L, true, {c.Gap, 0, 0}, {0, 0, 0});
        a.Step(*panel, 1.0f / 60);
        EXPECT_EQ(panel->LocalPosition() == Vec3(0), c.Snaps);
    }
}

TEST_F(Panels, AHiddenPromptReachesItsPlaceTwentyUnitsAwayInAboutAThirdOfASecond) {
    PanelApproach a = Approach(Law::OkPrompt, false, {0, 0, 0}, {0, 20, 0});
    Vec3 world = panel->Position();
    // Fine steps follow the law itself (at 60 frames a second the coarser steps take 0.42 s).
    float t = 0;
    while (panel->LocalPosition() != a.targetPosition && t < 2) {
        a.Step(*panel, 0.001f);
        t += 0.001f;
    }
    EXPECT_NEAR(t, 0.37f, 0.01f);
    // Twenty in the parent's space, which is scaled by two.
    EXPECT_NEAR(glm::length(panel->Position() - world), 40, 1e-3f);
    // Shown again, it closes in at ten times the gap per second: about 1/e^10 of it left after a second.
    a.isShowing = true;
    a.targetPosition = a.enabledPosition;
    for (int i = 0; i < 30; ++i)
        a.Step(*panel, 1.0f / 60);
    EXPECT_NEAR(panel->LocalPosition().y, 20 * std::pow(1 - 10.0f / 60, 30), 1e-3f);
}

}  // namespace
}  // namespace vovo::test
