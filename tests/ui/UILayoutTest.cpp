/*
 * Checks how anchors, pivot, size and parent scale combine into world positions, and how writes to
 * one of them show up in the others. Most tests load PanelScene with a single child rectangle and
 * compare it with positions worked out by hand. The last test uses a bare canvas instead, to see
 * an anchored element follow a change of screen size.
 */
#include <gtest/gtest.h>

#include "platform/ui/RectTransform.h"
#include "tests/support/SceneFixture.h"

using namespace platform;

namespace vovo::test {
namespace {

// A panel 400 x 200 centred on a 1280 x 720 screen canvas, scaled by 2 about its centre, with
// one child per case.
std::string PanelScene(const std::string& child) {
    // The panel's 400 x 200 units double to 800 x 400 pixels around (640, 360), so it covers x
    // 240-1040 and y 160-560. The expected numbers in the tests below start from these edges.
    return R"({"objects": [{"name": "Canvas", "layer": "UI",
      "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [{"name": "Panel", "layer": "UI", "scale": [2, 2, 1],
        "components": [{"type": "RectTransform", "SizeDelta": [400, 200]}],
        "children": [{"name": "Child", "layer": "UI", "components": [)" +
           child + R"(]}]}]}]})";
}

// Compares x and y only; z is left unchecked.
void ExpectNear(const Vec3& got, const Vec2& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

// World position is the anchor point plus twice the anchored offset, and sizes double too. For
// "centre" the pivot is 640 + 2 * 10 = 660 by 360 + 2 * 5 = 370, and 50 x 20 becomes 100 x 40
// around it. For "stretched" the anchors span 200 x 200 units, the size delta leaves 180 x 180,
// and doubling gives 360 x 360 around (840, 360). For "top right" the pivot is (1040 - 10, 560 -
// 10).
TEST(RectTransformLayout, WorldCornersAndPivotFollowAnchorsUnderAScaledParent) {
    struct Case {
        const char* Name;
        const char* Rect;
        Vec2 Pivot;                   // world
        std::array<Vec2, 4> Corners;  // bottom-left, top-left, top-right, bottom-right
    } cases[] = {
        // Anchored to the panel's centre: 50 x 20, offset (10, 5) in the panel's units.
        {"centre",
         R"({"type": "RectTransform", "SizeDelta": [50, 20], "AnchoredPosition": [10, 5]})",
         {660, 370},
         {{{610, 350}, {610, 390}, {710, 390}, {710, 350}}}},
        // Anchored to the panel's bottom-left corner, pivot at its own bottom-left.
        {"corner",
         R"({"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [0, 0], "Pivot": [0, 0], "SizeDelta": [30, 10]})",
         {240, 160},
         {{{240, 160}, {240, 180}, {300, 180}, {300, 160}}}},
        // Stretched over the panel's right half, inset by 10 on each side.
        {"stretched",
         R"({"type": "RectTransform", "AnchorMin": [0.5, 0], "AnchorMax": [1, 1], "SizeDelta": [-20, -20]})",
         {840, 360},
         {{{660, 180}, {660, 540}, {1020, 540}, {1020, 180}}}},
        // Top-right anchor with a pivot at its own top-right, pushed out by (-5, -5).
        {"top right",
         R"({"type": "RectTransform", "AnchorMin": [1, 1], "AnchorMax": [1, 1], "Pivot": [1, 1], "SizeDelta": [40, 40], "AnchoredPosition": [-5, -5]})",
         {1030, 550},
         {{{950, 470}, {950, 550}, {1030, 550}, {1030, 470}}}},
    };
    for (const Case& c : cases) {
        // Each case gets a new world, since the child's rectangle is part of the scene text.
        SceneFixture f;
        ASSERT_TRUE(f.LoadText(PanelScene(c.Rect)));
        auto* rt = f.Find("Canvas/Panel/Child")->GetComponent<RectTransform>();
        ExpectNear(rt->PivotWorldPosition(), c.Pivot, std::string(c.Name) + " pivot");
        auto corners = rt->WorldCorners();
        for (size_t i = 0; i < 4; ++i)
            ExpectNear(corners[i], c.Corners[i], std::string(c.Name) + " corner " + std::to_string(i));
    }
}

TEST(RectTransformLayout, MovingTheTransformMovesTheAnchoredPosition) {
    SceneFixture f;
    ASSERT_TRUE(f.LoadText(PanelScene(R"({"type": "RectTransform", "SizeDelta": [50, 20]})")));
    auto* rt = f.Find("Canvas/Panel/Child")->GetComponent<RectTransform>();
    f.Step();
    // A tween moves the world position by 100 pixels: 50 in the scaled panel's units.
    Transform& t = rt->GetTransform();
    // The pivot starts at x 640, the panel's centre, so the write takes it to 740. The anchored
    // position has to absorb the move, or the next layout would put the child back.
    t.SetPosition(t.Position() + Vec3(100, 0, 0));
    f.Step();
    EXPECT_NEAR(rt->AnchoredPosition().x, 50, 1e-3f);
    EXPECT_NEAR(rt->PivotWorldPosition().x, 740, 1e-3f);
    // Read back with no step in between, so the setter has to take effect at once: 360 + 2 * 10 =
    // 380.
    rt->SetAnchoredPosition({0, 10});
    ExpectNear(rt->PivotWorldPosition(), {640, 380}, "after setting the anchored position");
}

TEST(RectTransformLayout, SetSizeWithCurrentAnchorsSizesAStretchedRectangle) {
    SceneFixture f;
    ASSERT_TRUE(f.LoadText(PanelScene(
        R"({"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [0.5, 1], "SizeDelta": [0, 0]})")));
    auto* rt = f.Find("Canvas/Panel/Child")->GetComponent<RectTransform>();
    // The anchors span half of the panel's 400 units, and a zero size delta adds nothing.
    EXPECT_NEAR(rt->Size().x, 200, 1e-3f);
    rt->SetSizeWithCurrentAnchors(Axis::Horizontal, 120);
    EXPECT_NEAR(rt->Size().x, 120, 1e-3f);
    // The size delta is what the anchors' span does not supply: 120 - 200 = -80. The height keeps
    // its 200 because only the horizontal axis was set.
    EXPECT_NEAR(rt->SizeDelta().x, -80, 1e-3f);
    EXPECT_NEAR(rt->Size().y, 200, 1e-3f);
}

TEST(RectTransformLayout, AScreenCanvasFollowsTheScreenSize) {
    SceneFixture f;
    ASSERT_TRUE(f.LoadText(R"({"objects": [{"name": "Canvas", "layer": "UI",
      "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [{"name": "TopRight", "layer": "UI", "components": [
        {"type": "RectTransform", "AnchorMin": [1, 1], "AnchorMax": [1, 1], "Pivot": [1, 1], "SizeDelta": [10, 10]}]}]}]})"));
    auto* rt = f.Find("Canvas/TopRight")->GetComponent<RectTransform>();
    // Anchor and pivot are both at the top right, so the pivot lies on the screen's corner
    // whatever the element's size.
    ExpectNear(rt->PivotWorldPosition(), {1280, 720}, "1280 x 720");
    // The cast holds because SceneFixture creates its world on a HeadlessBackend.
    static_cast<HeadlessBackend&>(f.World().GetBackend()).SetScreenSize(800, 600);
    f.Step();
    ExpectNear(rt->PivotWorldPosition(), {800, 600}, "800 x 600");
}

}  // namespace
}  // namespace vovo::test
