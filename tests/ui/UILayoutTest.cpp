/*
 * Checks where rectangles land for given anchors, pivots, sizes and parents, and that laying out
 * only what changed agrees with laying out everything. The earlier tests compare against positions
 * worked out by hand, within a small tolerance. The last two load kNestedScene and install a
 * LayoutCheck, which compares every drawn rectangle after each frame. FullLayoutOf supplies the
 * same reference for a value read between frames, before any layout pass has run.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/SceneFixture.h"

using namespace platform;

namespace vovo::test {
namespace {

// A panel 400 x 200 centred on a 1280 x 720 screen canvas, scaled by 2 about its centre, with
// one child per case.
std::string PanelScene(const std::string& child) {
    // The child text is pasted in as it stands, so it must be valid JSON for an entry of a
    // component list. On screen the scaled panel is 800 x 400 and covers x 240 to 1040 and y 160
    // to 560; the expected numbers in the tests start from these edges.
    return R"({"objects": [{"name": "Canvas", "layer": "UI",
      "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [{"name": "Panel", "layer": "UI", "scale": [2, 2, 1],
        "components": [{"type": "RectTransform", "SizeDelta": [400, 200]}],
        "children": [{"name": "Child", "layer": "UI", "components": [)" +
           child + R"(]}]}]}]})";
}

// Only x and y are compared; z is ignored.
void ExpectNear(const Vec3& got, const Vec2& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

// Offsets and sizes in the panel's units count double on screen. In the "centre" case the pivot is
// 640 + 2 * 10 = 660 across and 360 + 2 * 5 = 370 up, and the 50 x 20 rectangle reaches 50 pixels
// to each side of it and 20 above and below. In "top right" the panel's corner (1040, 560) moves
// by (-10, -10) to (1030, 550), and the rectangle extends 80 pixels left and down from there.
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
        SceneFixture f;
        ASSERT_TRUE(f.LoadText(PanelScene(c.Rect)));
        // No frame is stepped before the reads, so the values must be right without waiting for a
        // frame's layout pass.
        auto* rt = f.Find("Canvas/Panel/Child")->GetComponent<RectTransform>();
        ExpectNear(rt->PivotWorldPosition(), c.Pivot, std::string(c.Name) + " pivot");
        auto corners = rt->WorldCorners();
        for (size_t i = 0; i < 4; ++i)
            ExpectNear(corners[i], c.Corners[i], std::string(c.Name) + " corner " + std::to_string(i));
    }
}

// The transform's position and the anchored position describe one placement, so a write to either
// must show in the other.
TEST(RectTransformLayout, MovingTheTransformMovesTheAnchoredPosition) {
    SceneFixture f;
    ASSERT_TRUE(f.LoadText(PanelScene(R"({"type": "RectTransform", "SizeDelta": [50, 20]})")));
    auto* rt = f.Find("Canvas/Panel/Child")->GetComponent<RectTransform>();
    f.Step();
    // A tween moves the world position by 100 pixels: 50 in the scaled panel's units.
    Transform& t = rt->GetTransform();
    // Written through the Transform, bypassing RectTransform's own setters, so the anchored
    // position has to be derived back from it: 100 / 2 = 50.
    t.SetPosition(t.Position() + Vec3(100, 0, 0));
    f.Step();
    EXPECT_NEAR(rt->AnchoredPosition().x, 50, 1e-3f);
    EXPECT_NEAR(rt->PivotWorldPosition().x, 740, 1e-3f);
    // Read back with no frame between: x returns to the panel's centre at 640, and y is 360 + 2 *
    // 10 = 380.
    rt->SetAnchoredPosition({0, 10});
    ExpectNear(rt->PivotWorldPosition(), {640, 380}, "after setting the anchored position");
}

// A stretched rectangle's size is the span between its anchors plus SizeDelta. The anchors span
// half of the panel's 400, which is 200, so a width of 120 needs a SizeDelta of 120 - 200 = -80.
// The height, on the other axis, must stay at 200.
TEST(RectTransformLayout, SetSizeWithCurrentAnchorsSizesAStretchedRectangle) {
    SceneFixture f;
    ASSERT_TRUE(f.LoadText(PanelScene(
        R"({"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [0.5, 1], "SizeDelta": [0, 0]})")));
    auto* rt = f.Find("Canvas/Panel/Child")->GetComponent<RectTransform>();
    EXPECT_NEAR(rt->Size().x, 200, 1e-3f);
    rt->SetSizeWithCurrentAnchors(Axis::Horizontal, 120);
    EXPECT_NEAR(rt->Size().x, 120, 1e-3f);
    EXPECT_NEAR(rt->SizeDelta().x, -80, 1e-3f);
    EXPECT_NEAR(rt->Size().y, 200, 1e-3f);
}

TEST(RectTransformLayout, AScreenCanvasFollowsTheScreenSize) {
    SceneFixture f;
    ASSERT_TRUE(f.LoadText(R"({"objects": [{"name": "Canvas", "layer": "UI",
      "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [{"name": "TopRight", "layer": "UI", "components": [
        {"type": "RectTransform", "AnchorMin": [1, 1], "AnchorMax": [1, 1], "Pivot": [1, 1], "SizeDelta": [10, 10]}]}]}]})"));
    // With anchors and pivot all at the top right and no offset, the pivot sits on the canvas's
    // corner, so its position reads out the canvas's size.
    auto* rt = f.Find("Canvas/TopRight")->GetComponent<RectTransform>();
    ExpectNear(rt->PivotWorldPosition(), {1280, 720}, "1280 x 720");
    static_cast<HeadlessBackend&>(f.World().GetBackend()).SetScreenSize(800, 600);
    f.Step();
    ExpectNear(rt->PivotWorldPosition(), {800, 600}, "800 x 600");
}

// A screen canvas scaled from 1280 x 720 holding two panels; the first holds a stretched child
// with a cornered grandchild, the second is the child's other home.
const char* kNestedScene = R"({"objects": [{"name": "Canvas", "layer": "UI",
  "components": [{"type": "RectTransform"},
    {"type": "Canvas", "ScaleMode": "ScaleWithScreenSize", "ReferenceResolution": [1280, 720]}],
  "children": [
    {"name": "Panel", "layer": "UI", "components": [{"type": "RectTransform", "AnchorMin": [1, 0],
      "AnchorMax": [1, 0], "AnchoredPosition": [-200, 150], "SizeDelta": [300, 200]}],
     "children": [{"name": "Child", "layer": "UI", "components": [{"type": "RectTransform",
        "AnchorMin": [0, 0], "AnchorMax": [1, 0.5], "SizeDelta": [-20, -10], "AnchoredPosition": [3, 4]}],
       "children": [{"name": "Grandchild", "layer": "UI", "components": [{"type": "RectTransform",
          "AnchorMin": [1, 1], "AnchorMax": [1, 1], "Pivot": [1, 1], "SizeDelta": [40, 30]}]}]}]},
    {"name": "Other", "layer": "UI", "components": [{"type": "RectTransform", "AnchorMin": [0, 1],
      "AnchorMax": [0, 1], "AnchoredPosition": [250, -120], "SizeDelta": [400, 100]}]}]}]})";

// The grandchild as a full layout of every canvas places it now.
ScratchRect FullLayoutOf(World& world, RectTransform& rt) {
    // Covers drawn canvases only. A rectangle under a disabled canvas or an inactive parent is not
    // expected here, which is why the cases that switch something off switch it on again before
    // they return. A miss fails the test and returns an empty record.
    std::vector<ScratchRect> all;
    LayOutFromScratch(world, all);
    for (const ScratchRect& r : all)
        if (r.Rect == &rt) return r;
    ADD_FAILURE() << rt.GetObject().Path() << " is not on a drawn canvas";
    return {};
}

// Dereferences both lookups unchecked, so the path must name an existing object with a
// RectTransform.
RectTransform& RectAt(SceneFixture& f, const std::string& path) {
    return *f.Find(path)->GetComponent<RectTransform>();
}

// Each change a rectangle depends on, made between frames: the grandchild's read right after it
// and every rectangle after the next frame's pass hold what a full layout gives, and the
// grandchild's place did change.
TEST(RectTransformLayout, EveryChangeALayoutDependsOnLaysOutWhatAFullLayoutWould) {
    // Each Change acts on a scene that has already been laid out, and must move the grandchild's
    // corners, directly or through a parent.
    struct Case {
        const char* Name;
        std::function<void(SceneFixture&)> Change;
    } cases[] = {
        {"a size set on the panel",
         [](SceneFixture& f) {
             // Reaches the grandchild through the child, whose anchors span the panel's full width
             // and half its height: the child goes from 280 x 90 to 480 x 120, and the grandchild
             // hangs on its top-right corner.
             RectAt(f, "Canvas/Panel").SetSizeDelta({500, 260});
         }},
        {"an anchor set on the child",
         [](SceneFixture& f) {
             RectAt(f, "Canvas/Panel/Child").SetAnchorMax({0.5f, 1});
         }},
        {"a pivot set on the child",
         [](SceneFixture& f) {
             RectAt(f, "Canvas/Panel/Child").SetPivot({0, 0});
         }},
        {"the panel sized with its anchors",
         [](SceneFixture& f) { RectAt(f, "Canvas/Panel").SetSizeWithCurrentAnchors(Axis::Horizontal, 90); }},
        {"the child moved by a tween",
         [](SceneFixture& f) {
             // Goes through the Transform alone, so the layout has to notice a move that no
             // RectTransform setter announced.
             Transform& t = f.Find("Canvas/Panel/Child")->GetTransform();
             t.SetPosition(t.Position() + Vec3(37, -11, 0));
         }},
        {"the grandchild's local position set",
         [](SceneFixture& f) {
             f.Find("Canvas/Panel/Child/Grandchild")->GetTransform().SetLocalPosition({1, 2, 0});
         }},
        {"the panel's anchored position set",
         [](SceneFixture& f) {
             RectAt(f, "Canvas/Panel").SetAnchoredPosition({-400, 300});
         }},
        {"the screen's size", [](SceneFixture& f) { f.Backend().SetScreenSize(1080, 2400); }},
        {"the canvas's reference resolution",
         [](SceneFixture& f) {
             f.Find("Canvas")->GetComponent<Canvas>()->SetReferenceResolution({800, 600});
         }},
        {"the child given another parent",
         [](SceneFixture& f) {
             // After this the path Canvas/Panel/Child no longer exists; the test body holds on to
             // the grandchild's reference from before the change.
             f.Find("Canvas/Panel/Child")->GetTransform().SetParent(f.Find("Canvas/Other"), false);
         }},
        {"the screen's size while the panel is off, then the panel on",
         [](SceneFixture& f) {
             // The pointer is kept so the panel can be switched back on without looking it up
             // while inactive. The frame between the resize and the reactivation runs its pass
             // without the panel, so the new screen size must still reach it afterwards.
             Object* panel = f.Find("Canvas/Panel");
             panel->SetActive(false);
             f.Step();
             f.Backend().SetScreenSize(700, 700);
             f.Step();
             panel->SetActive(true);
         }},
        {"the panel sized while the canvas is off, then the canvas on",
         [](SceneFixture& f) {
             auto* canvas = f.Find("Canvas")->GetComponent<Canvas>();
             // The same gap one level up: the panel is resized and a frame passes while its canvas
             // is not drawn, and the new size must not be lost when the canvas returns.
             canvas->SetEnabled(false);
             f.Step();
             RectAt(f, "Canvas/Panel").SetSizeDelta({120, 500});
             f.Step();
             canvas->SetEnabled(true);
         }},
    };
    // Read on demand right after the change, or first by the frame's pass alone.
    for (bool readFirst : {true, false})
        for (const Case& c : cases) {
            // The assertions below are shared by twelve cases in two modes, so the trace tells
            // which run failed.
            SCOPED_TRACE(std::string(c.Name) + (readFirst ? ", read at once" : ", read after a frame"));
            SceneFixture f;
            ASSERT_TRUE(f.LoadText(kNestedScene));
            // Declared after the fixture and so destroyed before it, since the check holds a
            // reference to the fixture's world.
            LayoutCheck check(f.World());
            // Lets the layout settle first, so that what follows is due to the change alone.
            f.Step(2);
            RectTransform& rt = RectAt(f, "Canvas/Panel/Child/Grandchild");
            auto before = rt.WorldCorners();
            c.Change(f);
            if (readFirst) {
                // Worked out before the rectangle itself is read. The comparisons are exact, with
                // no tolerance: laying out on demand must give the very same floats as a full
                // layout.
                ScratchRect want = FullLayoutOf(f.World(), rt);
                UIRect read = rt.Rect();
                EXPECT_EQ(read.Min, want.Bounds.Min);
                EXPECT_EQ(read.Max, want.Bounds.Max);
                EXPECT_EQ(rt.AnchoredPosition(), want.AnchoredPosition);
                EXPECT_EQ(rt.GetTransform().LocalPosition(), want.LocalPosition);
            }
            f.Step(2);
            // Guards the next line, since a check that compared nothing would also report no
            // differences.
            EXPECT_GT(check.Rectangles(), 0);
            EXPECT_EQ(check.Differences(), 0) << check.First();
            // A change that left the grandchild in place would pass the other checks without
            // testing anything.
            EXPECT_NE(rt.WorldCorners(), before) << "the change moved nothing";
        }
}

TEST(RectTransformLayout, AFrameLaysOutOnlyTheRectanglesThatChanged) {
    SceneFixture f;
    ASSERT_TRUE(f.LoadText(kNestedScene));
    LayoutCheck check(f.World());
    f.Step(2);
    // LayoutCount is a running total shared by all rectangles, so only the difference between two
    // readings means anything. The installed check lays everything out from scratch each frame,
    // and a count of zero also requires that this work is not included.
    uint64_t at = RectTransform::LayoutCount();
    f.Step(10);
    EXPECT_EQ(RectTransform::LayoutCount() - at, 0u) << "nothing changed";

    // A tween moving the panel leaves its children's rectangles as they are.
    Transform& panel = f.Find("Canvas/Panel")->GetTransform();
    // The count is read anew for each frame, so each move must cost exactly one layout, the
    // panel's own; a total over ten frames could hide an uneven spread.
    for (int frame = 0; frame < 10; ++frame) {
        at = RectTransform::LayoutCount();
        panel.SetPosition(panel.Position() + Vec3(5, 0, 0));
        f.Step();
        EXPECT_EQ(RectTransform::LayoutCount() - at, 1u) << "frame " << frame;
    }
    // A new size reaches the panel and, through its rectangle, the child and the grandchild.
    at = RectTransform::LayoutCount();
    // Widening the panel from 300 to 310 widens the child from 280 to 290 and moves the corner the
    // grandchild is anchored to. That makes three layouts, one for each, while the sibling panel
    // Other is not laid out again.
    RectAt(f, "Canvas/Panel").SetSizeDelta({310, 200});
    f.Step();
    EXPECT_EQ(RectTransform::LayoutCount() - at, 3u);
    // Low counts prove little by themselves; this confirms that the skipped rectangles still held
    // the right values in every frame above.
    EXPECT_EQ(check.Differences(), 0) << check.First();
}

}  // namespace
}  // namespace vovo::test
