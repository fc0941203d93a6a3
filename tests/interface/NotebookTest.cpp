/*
 * Drives the notebook through one scene built as text: opening and closing, turning to a spread,
 * settings switches and reward codes. The Book fixture loads that scene before each test, and
 * tests then call the notebook or change a switch or field, step time, and read leaves, renderers,
 * statics and stored records. An EventLog counts the events raised on the way. Two leaf tests use
 * a scene with a single Page instead, to check its turning alone.
 */
#include <gtest/gtest.h>

#include <functional>

#include "characters/base/BaseCharacter.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "core/save/GameSettings.h"
#include "core/save/InventoryState.h"
#include "interface/hud/HealthBar.h"
#include "interface/inventory/Inventory.h"
#include "interface/screens/Notebook.h"
#include "interface/screens/Page.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"

using namespace platform;

namespace vovo::test {
namespace {

// A book of nine leaves (the cover, then the spreads), the settings switches bound to the book, the
// code field, a hero with a shadow-casting body, a prop that casts a shadow and one that does not,
// and the HUD hearts (a row of six).
std::string BookScene() {
    // Nine leaves give the cover and four spreads. Each has one child button, which is what the
    // tests use to see whether a leaf can be pressed.
    std::string leaves;
    for (int i = 0; i < 9; ++i) {
        leaves += std::string(i ? "," : "") + R"({"name": "Leaf )" + std::to_string(i) +
                  R"(", "components": [{"type": "Page"}], "children": [
            {"name": "Button", "components": [{"type": "RectTransform"}, {"type": "Button"}]}]})";
    }
    // References are paths of object names, so renaming an object here means changing each "ref"
    // that leads through it. The leaves are spliced in under "Book/Leaves", the notebook's page
    // container.
    return R"([
  {"name": "UI Manager", "components": [{"type": "UIManager",
     "GamePanel": {"ref": "Canvas/GamePanel", "component": "GamePanel"},
     "Notebook": {"ref": "Book", "component": "Notebook"}}]},
  {"name": "Vovo", "components": [{"type": "BaseCharacter", "IsPlayerControlled": true, "Health": 90},
                                   {"type": "Vovo"}, {"type": "MeshRenderer", "Mesh": "Capsule"}],
   "children": [{"name": "Inventory", "components": [{"type": "Inventory"}]}]},
  {"name": "Table", "components": [{"type": "MeshRenderer", "Mesh": "Box"}, {"type": "Prop", "CastShadow": true}]},
  {"name": "Rug", "components": [{"type": "MeshRenderer", "Mesh": "Box"}, {"type": "Prop", "CastShadow": false}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "GamePanel", "components": [{"type": "RectTransform"},
      {"type": "GamePanel", "StatusPanel": {"ref": "Canvas/GamePanel/Status", "component": "StatusPanel"}}],
     "children": [{"name": "Status", "components": [{"type": "RectTransform"}, {"type": "StatusPanel"},
        {"type": "HealthBar", "Hearts": [
          {"ref": "Canvas/GamePanel/Status/H0", "component": "Image"}, {"ref": "Canvas/GamePanel/Status/H1", "component": "Image"},
          {"ref": "Canvas/GamePanel/Status/H2", "component": "Image"}, {"ref": "Canvas/GamePanel/Status/H3", "component": "Image"},
          {"ref": "Canvas/GamePanel/Status/H4", "component": "Image"}, {"ref": "Canvas/GamePanel/Status/H5", "component": "Image"}]}],
       "children": [
        {"name": "H0", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "H1", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "H2", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "H3", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "H4", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "H5", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]},
    {"name": "Shadows", "components": [{"type": "RectTransform"}, {"type": "Toggle"}]},
    {"name": "Streaming", "components": [{"type": "RectTransform"}, {"type": "Toggle"}]},
    {"name": "Swipe", "components": [{"type": "RectTransform"}, {"type": "Toggle"}]},
    {"name": "Code", "components": [{"type": "RectTransform"}, {"type": "InputField",
       "OnValueChanged": [{"target": {"ref": "Book", "component": "Notebook"}, "method": "CheatCodeFieldChange"}]}]}]},
  {"name": "Book", "position": [0, 0, 3], "components": [{"type": "Notebook",
     "PageContainer": {"ref": "Book/Leaves"},
     "ShadowsEnabledToggle": {"ref": "Canvas/Shadows", "component": "Toggle"},
     "StreamingEnabledToggle": {"ref": "Canvas/Streaming", "component": "Toggle"},
     "SwipeToRotateCameraToggle": {"ref": "Canvas/Swipe", "component": "Toggle"},
     "CheatCodeField": {"ref": "Canvas/Code", "component": "InputField"}}],
   "children": [{"name": "Leaves", "children": [)" +
           leaves + R"(]}]}
])";
}

class Book : public ::testing::Test {
protected:
    void SetUp() override { Load(); }
    // Also called in the middle of a test to play a restart. The notebook pointer is fetched anew,
    // since the one from an earlier scene no longer applies; other pointers a test holds need the
    // same care.
    void Load() {
        ASSERT_TRUE(f.LoadText(BookScene())) << f.LastError();
        // Set by hand before the first frame, so a current player exists when the scene's objects
        // start.
        GameManager::CurrentPlayerCharacter = Get<BaseCharacter>(f, "Vovo");
        f.Step();
        book = Get<Notebook>(f, "Book");
    }
    Page& Leaf(int i) { return *book->Pages()[i]; }
    float Angle(int i) { return Leaf(i).GetTransform().LocalEulerAngles().y; }
    // A button counts as live if it is both interactable and active; either one alone is not
    // enough. The leaf must have at least one button.
    bool LeafButtonLive(int i) {
        auto* b = Leaf(i).buttons.front().Get();
        return b->Interactable && b->GetObject().ActiveSelf();
    }
    // Sets the whole text in one change, not letter by letter, and the field's change binding
    // hands it to the notebook.
    void Type(const std::string& text) { Get<InputField>(f, "Canvas/Code")->SetText(text); }

    SceneFixture f;
    EventLog events;
    Notebook* book = nullptr;
};

TEST_F(Book, OpeningShowsTheMainSpreadAndEachGoToTurnsToItsSpread) {
    ASSERT_EQ(book->Pages().size(), 9u);
    EXPECT_FALSE(Leaf(0).GetObject().ActiveSelf()) << "a closed book's leaves are off";
    // The scene places the book at x = 0, its open position; while closed it waits 5 units to the
    // side.
    EXPECT_EQ(f.Find("Book")->GetTransform().LocalPosition(), Vec3(5, 0, 3));
    book->Show();
    f.StepSeconds(1.5f);
    EXPECT_NEAR(glm::distance(f.Find("Book")->GetTransform().LocalPosition(), Vec3(0, 0, 3)), 0, 0.01f);
    // The page number is that of the right-hand leaf. At 1, leaf 0 has been turned by 180 degrees
    // and leaves 0 and 1 face the reader.
    EXPECT_EQ(book->CurrentPage(), 1);
    EXPECT_NEAR(Angle(0), 180, 1);
    EXPECT_TRUE(LeafButtonLive(0) && LeafButtonLive(1));
    EXPECT_FALSE(LeafButtonLive(2));
    EXPECT_EQ(events.Count(GameEvents::MenusOpenNotebook), 1u);

    struct Case {
        std::function<void()> go;
        // Right-hand leaf of the target spread. Spreads are two leaves apart, so the values are
        // odd.
        int spread;
    } cases[] = {{[&] { book->GoToGameSettings(); }, 3},
                 {[&] { book->GoToQuestLog(); }, 5},
                 {[&] { book->GoToKidsSaved(); }, 7}};
    for (const Case& c : cases) {
        // Drops the events of opening or of the last way back, so the count below covers this trip
        // alone.
        events.Clear();
        c.go();
        // 1.3 s is longer than the second during which a further turn is ignored, so the return to
        // the main spread is accepted.
        f.StepSeconds(1.3f);
        EXPECT_EQ(book->CurrentPage(), c.spread);
        EXPECT_TRUE(LeafButtonLive(c.spread - 1) && LeafButtonLive(c.spread)) << c.spread;
        EXPECT_FALSE(LeafButtonLive(1)) << c.spread;
        EXPECT_EQ(Leaf(c.spread + 1).GetTransform().LocalPosition().z, 0.5f);
        // Leaves are spaced 0.5 apart in depth, counted from the open spread: at spread 3, leaf 4
        // is at 0.5 and leaf 0 at 1.5.
        EXPECT_EQ(Leaf(0).GetTransform().LocalPosition().z, 0.5f * static_cast<float>(c.spread));
        // One event for each spread passed, not one for the whole trip: from 1 to 3 is one, to 5
        // two and to 7 three.
        EXPECT_EQ(events.Count(GameEvents::MenusTurnPage), static_cast<size_t>((c.spread - 1) / 2));
        book->GoToMain();
        f.StepSeconds(2.0f);
        EXPECT_EQ(book->CurrentPage(), 1) << c.spread;
    }
}

TEST_F(Book, ASecondTurnWithinASecondDoesNothing) {
    book->Show();
    f.StepSeconds(1.1f);
    book->GoToGameSettings();
    // Made in the same frame as the first call, well inside the second that a turn blocks.
    book->GoToGameSettings();
    f.StepSeconds(0.9f);
    EXPECT_EQ(book->CurrentPage(), 3);
}

TEST_F(Book, ABookClosedAndReopenedWithinASecondShowsWhole) {
    book->Show();
    f.StepSeconds(1);
    book->GoToKidsSaved();
    f.StepSeconds(0.3f);
    // Closed 0.3 s into a trip of three turns and reopened 0.5 s later, so both the trip and the
    // closing are cut short.
    book->Hide();
    f.StepSeconds(0.5f);
    book->Show();
    f.StepSeconds(1.5f);
    EXPECT_EQ(book->CurrentPage(), 1) << "no turn of the earlier visit is left over";
    // The closing switches leaves off after a delay. If that delayed step still ran after the
    // reopening, leaves would be missing here.
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(Leaf(i).GetObject().ActiveSelf()) << i;
    EXPECT_TRUE(LeafButtonLive(1));
    EXPECT_NEAR(glm::distance(f.Find("Book")->GetTransform().LocalPosition(), Vec3(0, 0, 3)), 0, 0.01f);
    book->Hide();
    // This time the closing is left to finish: the leaves go off and the book is back at the side.
    f.StepSeconds(2.5f);
    EXPECT_FALSE(Leaf(0).GetObject().ActiveSelf());
    EXPECT_NEAR(glm::distance(f.Find("Book")->GetTransform().LocalPosition(), Vec3(5, 0, 3)), 0, 0.01f);
}

// Frames of 0.4 s: the law's step would be nearly twice the gap.
TEST(NotebookLeaf, ALeafNeverOvershootsAtALongFrameAndClosesTheShortWay) {
    SceneFixture f(0.4f);
    ASSERT_TRUE(f.LoadText(R"([{"name": "Leaf", "components": [{"type": "Page"}]}])")) << f.LastError();
    f.Step();
    auto* leaf = Get<Page>(f, "Leaf");
    Transform& tr = leaf->GetTransform();
    leaf->open = true;
    f.Step();
    // A single frame has to land on 180 exactly, because the step is limited to the gap that is
    // left.
    EXPECT_NEAR(tr.LocalEulerAngles().y, 180, 0.01f);
    leaf->open = false;
    // From 350 the short way to closed is 10 degrees forward; the long way would be 350 degrees
    // back.
    tr.SetLocalEulerAngles({0, 350, 0});
    f.Step();
    float y = tr.LocalEulerAngles().y;
    EXPECT_TRUE(y > 359.99f || y < 0.01f) << y;  // on to 360, not back through 180
}

TEST(NotebookLeaf, AClosingLeafTurnsTheShortWayRound) {
    SceneFixture f;
    ASSERT_TRUE(f.LoadText(R"([{"name": "Leaf", "components": [{"type": "Page"}]}])")) << f.LastError();
    f.Step();
    Transform& tr = Get<Page>(f, "Leaf")->GetTransform();
    tr.SetLocalEulerAngles({0, 350, 0});
    f.Step();
    // The direction is read after one short frame, since the end position would be the same
    // whichever way the leaf turned.
    EXPECT_GT(tr.LocalEulerAngles().y, 350);
    f.StepSeconds(2);
    float y = tr.LocalEulerAngles().y;
    // 360 and 0 are the same angle, so a value on either side of the wrap counts as closed.
    EXPECT_TRUE(y > 359.9f || y < 0.1f) << y;
}

TEST_F(Book, EachSettingIsSavedAtOnceAndFoundAfterARestart) {
    auto* renderer = f.Find("Vovo")->GetComponent<MeshRenderer>();
    auto* table = f.Find("Table")->GetComponent<MeshRenderer>();
    EXPECT_EQ(renderer->ShadowMode, ShadowCastingMode::On);
    // Notifies the listeners as a player's tap would; the new setting takes effect in the same
    // call, without a frame step.
    Get<Toggle>(f, "Canvas/Shadows")->SetIsOnAndNotify(false);
    EXPECT_EQ(renderer->ShadowMode, ShadowCastingMode::Off);
    EXPECT_EQ(table->ShadowMode, ShadowCastingMode::Off);
    EXPECT_EQ(events.Count(GameEvents::MenusMenuTick), 1u);
    Get<Toggle>(f, "Canvas/Streaming")->SetIsOnAndNotify(false);
    EXPECT_EQ(events.Count(GameEvents::MenusMenuTick), 1u) << "streaming raises no event";
    Get<Toggle>(f, "Canvas/Swipe")->SetIsOnAndNotify(false);
    EXPECT_EQ(events.Count(GameEvents::MenusMenuTick), 2u);

    // Clears the settings held in memory, so the values checked next can come from storage alone.
    GameSettings::ResetStatics();  // a restart
    GameSettings::Load();
    ASSERT_TRUE(GameSettings::Current);
    EXPECT_FALSE(GameSettings::Current->ShadowsEnabled);
    EXPECT_FALSE(GameSettings::Current->StreamingEnabled);
    EXPECT_FALSE(GameSettings::Current->SwipeToRotateCamera);
    // Builds the scene again under the loaded settings. The renderers fetched above belong to the
    // old scene, so the hero's is looked up again below.
    Load();
    EXPECT_FALSE(Get<Toggle>(f, "Canvas/Shadows")->IsOn());
    EXPECT_FALSE(Get<Toggle>(f, "Canvas/Swipe")->IsOn());
    EXPECT_EQ(f.Find("Vovo")->GetComponent<MeshRenderer>()->ShadowMode, ShadowCastingMode::Off);
}

TEST_F(Book, TheShadowSwitchReachesEveryPropAndBringsBackOnlyTheShadowsThePropsCast) {
    auto mode = [&](const char* name) { return f.Find(name)->GetComponent<MeshRenderer>()->ShadowMode; };
    using M = ShadowCastingMode;
    EXPECT_EQ(mode("Table"), M::On);
    // The rug has no shadow even while the setting is on, because its prop says so.
    EXPECT_EQ(mode("Rug"), M::Off);
    Toggle* shadows = Get<Toggle>(f, "Canvas/Shadows");
    shadows->SetIsOnAndNotify(false);
    EXPECT_EQ(mode("Table"), M::Off);
    EXPECT_EQ(mode("Rug"), M::Off);
    EXPECT_EQ(mode("Vovo"), M::Off);
    // Switching on goes back to what each prop casts; setting every renderer to On would give the
    // rug a shadow it never had.
    shadows->SetIsOnAndNotify(true);
    EXPECT_EQ(mode("Table"), M::On);
    EXPECT_EQ(mode("Rug"), M::Off) << "a prop that casts no shadow stays without one";
    EXPECT_EQ(mode("Vovo"), M::On);
}

TEST_F(Book, EachCodeGrantsItsRewardInAnyCaseAndEmptiesTheField) {
    auto* field = Get<InputField>(f, "Canvas/Code");
    auto* hero = Get<BaseCharacter>(f, "Vovo");
    // The start of a code matches nothing yet and must not be erased, or the player could never
    // finish typing it.
    Type("opens");
    EXPECT_EQ(field->GetText(), "opens") << "a code typed in part stays";
    Type("OpenSky");
    EXPECT_EQ(Inventory::KeyCounts[KeyColor::Purple], 3);
    EXPECT_EQ(field->GetText(), "");
    Type("FULLVIGOR");
    // Six hearts fill the whole HUD row, and health goes from the scene's 90 to 300.
    EXPECT_EQ(HealthBar::NumHearts, 6);
    EXPECT_EQ(hero->Health, 300);
    // Starting from 2 shows that the reward is added: 2 + 1000 = 1002, where setting the balance
    // would give 1000.
    Inventory::MoneyBalance = 2;
    Type("goldpot");
    EXPECT_EQ(Inventory::MoneyBalance, 1002);
    // The test saves nothing itself, so a record with the new balance means that the code stored
    // it at once.
    std::optional<InventoryState> record = InventoryState::LoadInventoryState();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->MoneyBalance, 1002);
}

}  // namespace
}  // namespace vovo::test
