/*
 * Checks that UIGeometry rebuilds its cached draw lists when something visible changed and leaves
 * them alone otherwise. Each test steps the world, calls Update and reads its result, which is
 * true when the lists were rebuilt. The lists are then compared with a build from scratch, so a
 * cache that reports a rebuild but keeps stale data is caught too. Step has to come between a
 * change and the Update that is to show it, as it does in a running game.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/headless/HeadlessBackend.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIGeometry.h"
#include "tests/support/SceneFixture.h"

using namespace platform;

namespace vovo::test {
namespace {

// A screen canvas with a badge and a label, an overlay canvas above it, a world-space canvas
// carried by a plain object, a raw image showing a camera, and a box that is no UI at all.
constexpr const char* kScene = R"({"objects": [
  {"name": "Box", "components": [{"type": "MeshRenderer", "Mesh": "Box"}]},
  {"name": "Mirror", "components": [{"type": "Camera"}]},
  {"name": "Canvas", "layer": "UI", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Badge", "layer": "UI", "components": [
      {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [0, 0], "AnchoredPosition": [80, 120], "SizeDelta": [40, 40]},
      {"type": "Image", "Color": [1, 1, 0, 1]}]},
    {"name": "Label", "layer": "UI", "components": [
      {"type": "RectTransform", "SizeDelta": [300, 60]}, {"type": "Text", "Text": "Score 1"}]},
    {"name": "View", "layer": "UI", "components": [
      {"type": "RectTransform", "SizeDelta": [64, 64]}, {"type": "RawImage", "SourceCamera": {"ref": "Mirror"}}]}]},
  {"name": "Overlay", "layer": "UI", "components": [{"type": "RectTransform"}, {"type": "Canvas", "SortingOrder": 1}], "children": [
    {"name": "Veil", "layer": "UI", "components": [{"type": "RectTransform", "SizeDelta": [10, 10]}, {"type": "Image"}]}]},
  {"name": "Carrier", "position": [0, 2, 5], "children": [
    {"name": "Tag", "layer": "UI", "components": [{"type": "RectTransform", "SizeDelta": [2, 1]}, {"type": "Canvas", "RenderMode": "WorldSpace"}], "children": [
      {"name": "Plate", "layer": "UI", "components": [{"type": "RectTransform", "SizeDelta": [2, 1]}, {"type": "Image"}]}]}]}
]})";

// Compares contents, not just counts: lists, vertices and batches must match in order. Sizes are
// checked before the loops, so indexing both sides with one counter stays in range. Values are
// compared exactly, without a tolerance, as both sides come from the same scene state.
bool SameLists(const std::vector<UIDrawList>& a, const std::vector<UIDrawList>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const UIDrawList &x = a[i], &y = b[i];
        if (x.Source != y.Source || x.ScreenSpace != y.ScreenSpace || x.Layer != y.Layer ||
            x.Indices != y.Indices || x.Vertices.size() != y.Vertices.size() ||
            x.Batches.size() != y.Batches.size())
            return false;
        for (size_t v = 0; v < x.Vertices.size(); ++v)
            if (x.Vertices[v].Position != y.Vertices[v].Position || x.Vertices[v].Uv != y.Vertices[v].Uv ||
                x.Vertices[v].Tint != y.Vertices[v].Tint)
                return false;
        for (size_t n = 0; n < x.Batches.size(); ++n)
            if (x.Batches[n].Kind != y.Batches[n].Kind || x.Batches[n].Asset != y.Batches[n].Asset ||
                x.Batches[n].Source != y.Batches[n].Source ||
                x.Batches[n].FirstIndex != y.Batches[n].FirstIndex ||
                x.Batches[n].IndexCount != y.Batches[n].IndexCount)
                return false;
    }
    return true;
}

// Builds the lists from nothing, without a UIGeometry, as the reference for what the cache should
// hold.
std::vector<UIDrawList> Fresh(World& world) {
    std::vector<UIDrawList> lists;
    BuildUIGeometry(world, lists);
    return lists;
}

template <class T>
T* Get(SceneFixture& f, const char* path) {
    // Gives null for a path that finds nothing. The cases below use the result directly, so their
    // paths must match kScene.
    Object* o = f.Find(path);
    return o ? o->GetComponent<T>() : nullptr;
}

// Each case makes one change to a world whose cache is already steady. Some go through setters and
// some write a public field, such as the text's Value or the camera's TargetTexture, where no
// setter runs to announce the change; both must lead to a rebuild.
TEST(UIRedraw, AChangeAfterASteadyFrameIsRebuiltAndASteadyFrameIsNot) {
    struct Case {
        const char* Name;
        std::function<void(SceneFixture&)> Change;
    } cases[] = {
        {"text set", [](SceneFixture& f) { Get<Text>(f, "Canvas/Label")->SetText("Score 2"); }},
        {"text written straight into its field",
         [](SceneFixture& f) { Get<Text>(f, "Canvas/Label")->Value = "Score 3"; }},
        {"font size set", [](SceneFixture& f) { Get<Text>(f, "Canvas/Label")->SetFontSize(40); }},
        {"colour set",
         [](SceneFixture& f) {
             // The badge is yellow in the scene, so blue is a real change of tint.
             Get<Image>(f, "Canvas/Badge")->SetColor({0, 0, 1, 1});
         }},
        {"alpha set", [](SceneFixture& f) { Get<Image>(f, "Canvas/Badge")->SetAlpha(0.5f); }},
        {"sprite set", [](SceneFixture& f) { Get<Image>(f, "Canvas/Badge")->SetSprite("ui/badge.png"); }},
        {"image moved by its anchored position",
         [](SceneFixture& f) {
             // Only x differs from the scene's (80, 120).
             Get<RectTransform>(f, "Canvas/Badge")->SetAnchoredPosition({200, 120});
         }},
        {"image moved by its transform",
         [](SceneFixture& f) {
             // This goes round the RectTransform's own setters, so the move has to be noticed from
             // the transform's side.
             f.Find("Canvas/Badge")->GetTransform().SetLocalPosition({300, 300, 0});
         }},
        {"image resized",
         [](SceneFixture& f) {
             Get<RectTransform>(f, "Canvas/Badge")->SetSizeDelta({90, 40});
         }},
        {"pivot set",
         [](SceneFixture& f) {
             Get<RectTransform>(f, "Canvas/Label")->SetPivot({0, 0});
         }},
        {"anchors set",
         [](SceneFixture& f) {
             // The lower anchors stay at the centre, so the label now stretches over the canvas's
             // upper right quarter: its width goes from 300 to 640 + 300 = 940.
             Get<RectTransform>(f, "Canvas/Label")->SetAnchorMax({1, 1});
         }},
        {"image disabled", [](SceneFixture& f) { Get<Image>(f, "Canvas/Badge")->SetEnabled(false); }},
        {"object deactivated", [](SceneFixture& f) { f.Find("Canvas/Label")->SetActive(false); }},
        {"element added",
         [](SceneFixture& f) { f.World().Instantiate(*f.Find("Canvas/Badge"), f.Find("Canvas")); }},
        {"element destroyed", [](SceneFixture& f) { f.World().Destroy(f.Find("Canvas/Label")); }},
        {"canvas order set", [](SceneFixture& f) { Get<Canvas>(f, "Overlay")->SetSortingOrder(-1); }},
        {"world canvas's carrier moved",
         [](SceneFixture& f) {
             // The carrier is no UI object, but the world-space canvas hangs below it, so moving
             // it by 1 in x moves the plate's vertices.
             f.Find("Carrier")->GetTransform().SetPosition({1, 2, 5});
         }},
        {"world canvas's layer set", [](SceneFixture& f) { f.Find("Carrier/Tag")->SetLayer(0); }},
        {"shown camera draws into a texture",
         [](SceneFixture& f) { Get<Camera>(f, "Mirror")->TargetTexture = "mirror"; }},
        {"screen resized",
         [](SceneFixture& f) {
             // The screen canvases take their size from the screen, so elements anchored to them
             // move.
             static_cast<HeadlessBackend&>(f.World().GetBackend()).SetScreenSize(800, 600);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new world and a new cache for each case, so no change carries over into the next.
        SceneFixture f;
        ASSERT_TRUE(f.LoadText(kScene)) << f.LastError();
        UIGeometry ui;
        f.Step();
        // The first Update has nothing cached and must build.
        EXPECT_TRUE(ui.Update(f.World()));
        f.Step();
        EXPECT_FALSE(ui.Update(f.World())) << "a steady frame";
        // A copy, because the next Update replaces what Lists returns.
        std::vector<UIDrawList> before = ui.Lists();
        uint64_t version = ui.Version();

        c.Change(f);
        f.Step();
        EXPECT_TRUE(ui.Update(f.World()));
        EXPECT_NE(ui.Version(), version);
        // Two checks are needed: the lists must differ from the old ones, and must equal a full
        // build. The first alone would accept a partly updated list, the second alone a change
        // that has no visible effect.
        EXPECT_FALSE(SameLists(ui.Lists(), before)) << "the change shows";
        EXPECT_TRUE(SameLists(ui.Lists(), Fresh(f.World()))) << "as a fresh build draws it";
        f.Step();
        // The change must be taken in once; a cache that kept seeing it would rebuild every frame.
        EXPECT_FALSE(ui.Update(f.World())) << "steady again";
    }
}

TEST(UIRedraw, MovesOutsideTheUIAndValuesSetAsTheyWereDoNotRebuild) {
    SceneFixture f;
    ASSERT_TRUE(f.LoadText(kScene)) << f.LastError();
    UIGeometry ui;
    f.Step();
    ui.Update(f.World());
    f.Find("Box")->GetTransform().SetPosition({3, 0, 3});
    // The raw image shows this camera, but the UI geometry holds only the quad, not what the
    // camera sees, so moving it needs no rebuild.
    f.Find("Mirror")->GetTransform().SetPosition({0, 5, 0});
    // The next three calls repeat the values in kScene: "Score 1", yellow and (80, 120). A setter
    // that flagged a change without comparing would cause a rebuild here.
    Get<Text>(f, "Canvas/Label")->SetText("Score 1");
    Get<Image>(f, "Canvas/Badge")->SetColor({1, 1, 0, 1});
    Get<RectTransform>(f, "Canvas/Badge")->SetAnchoredPosition({80, 120});
    // Three frames pass with no Update in between, so the one below answers for all of them.
    f.Step(3);
    EXPECT_FALSE(ui.Update(f.World()));
    EXPECT_TRUE(SameLists(ui.Lists(), Fresh(f.World())));
}

TEST(UIRedraw, AnOpenDropdownListIsRebuiltEveryFrameAndAClosedOneIsNot) {
    SceneFixture f;
    ASSERT_TRUE(f.LoadText(R"({"objects": [
      {"name": "Canvas", "layer": "UI", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"name": "Choice", "layer": "UI", "components": [
          {"type": "RectTransform", "SizeDelta": [200, 40]}, {"type": "Image"},
          {"type": "Dropdown", "Options": ["Alpha", "Beta"]}]}]}]})"))
        << f.LastError();
    UIGeometry ui;
    f.Step();
    ui.Update(f.World());
    auto* choice = Get<Dropdown>(f, "Canvas/Choice");
    choice->Show();
    f.Step();
    // Opening the list adds its entries to the geometry.
    EXPECT_TRUE(ui.Update(f.World()));
    // The entry is added while the list is open, and the rebuilt lists must include it, as the
    // comparison with a fresh build shows.
    choice->Options.push_back("Gamma");  // a plain list: no setter tells of it
    f.Step();
    EXPECT_TRUE(ui.Update(f.World()));
    EXPECT_TRUE(SameLists(ui.Lists(), Fresh(f.World())));
    choice->Hide();
    f.Step();
    // The first frame after Hide still rebuilds, because the entries have to disappear. Only the
    // frame after that is steady.
    EXPECT_TRUE(ui.Update(f.World()));
    f.Step();
    EXPECT_FALSE(ui.Update(f.World()));
}

}  // namespace
}  // namespace vovo::test
