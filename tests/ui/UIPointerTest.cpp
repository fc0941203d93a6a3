/*
 * Drives UI controls with scripted mouse, touch and key input and checks which of them respond.
 * The UIControls tests share one fixture scene, whose controls report to a UIProbe, so its Hits
 * list shows which bindings fired and in what order. Input is queued on the backend and takes
 * effect at the next Step, so each press, move or release needs a frame before its result is
 * checked. The UIPointer tests use other scenes, to follow a press past the UI to a collider and
 * to try a button in a complete scene.
 */
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIRaycaster.h"
#include "tests/support/SceneFixture.h"
#include "tests/ui/UIProbe.h"

using namespace platform;

namespace vovo::test {
namespace {

class UIControls : public ::testing::Test {
protected:
    // UIProbe is registered before the load because the scene names it as a component type. If the
    // load fails, the fatal assertion in SetUp keeps the test body from running.
    void SetUp() override {
        UIProbe::Register();
        ASSERT_TRUE(f.LoadFixture("ui-controls"));
        f.Step();
        probe = f.Find("Probe")->GetComponent<UIProbe>();
    }
    // Press and release fall in separate frames, so the control is seen pressed before it is let
    // go.
    void Click(Vec2 at) {
        f.Input().MouseDown(at);
        f.Step();
        f.Input().MouseUp();
        f.Step();
    }
    void Tap(int finger, Vec2 at) {
        f.Input().TouchDown(finger, at);
        f.Step();
        f.Input().TouchUp(finger);
        f.Step();
    }
    template <class T>
    T* Get(const char* path) {
        // The path must name an object in the scene, because the result of Find is used directly.
        return f.Find(path)->GetComponent<T>();
    }

    // The world in f owns the probe, so the pointer below is good only as long as this scene stays
    // loaded.
    SceneFixture f;
    UIProbe* probe = nullptr;
};

using Hits = std::vector<std::string>;

// Back covers x 100-300 and Front 150-350 (y 150-250); Front comes later, so it lies on top.
TEST_F(UIControls, APressReachesOnlyTheTopmostElementUnderIt) {
    struct Case {
        Vec2 At;
        Hits Expected;
    } cases[] = {
        {{200, 200}, {"Front"}},  // where both overlap
        {{120, 200}, {"Back"}},   // Back alone
        {{340, 200}, {"Front"}},
        {{700, 50}, {}},  // nothing there
    };
    for (const Case& c : cases) {
        // The cases share one scene, so hits from the case before have to be dropped.
        probe->Hits.clear();
        Click(c.At);
        EXPECT_EQ(probe->Hits, c.Expected) << math::ToString(c.At);
    }
}

TEST_F(UIControls, AReleaseAwayFromThePressedButtonIsNoClick) {
    f.Input().MouseDown({120, 200});
    f.Step();
    EXPECT_TRUE(Get<Button>("Canvas/Back")->IsPressed());
    // Move and release arrive in the same frame. The release counts at the new position, off the
    // button, so it makes no click, yet the button must still leave its pressed state.
    f.Input().MouseMove({500, 650});
    f.Input().MouseUp();
    f.Step();
    EXPECT_TRUE(probe->Hits.empty());
    EXPECT_FALSE(Get<Button>("Canvas/Back")->IsPressed());
}

TEST_F(UIControls, ASwitchedOffRaycasterLetsPressesThroughItsCanvas) {
    // The overlay's raycaster starts switched off, so its full-screen veil does not block.
    Click({200, 200});
    EXPECT_EQ(probe->Hits, Hits{"Front"});
    // With its raycaster on, the veil takes the press even though it reports nothing itself, so
    // Front stays silent. Clearing RaycastTarget then opens the veil alone while the raycaster
    // stays on.
    Get<UIRaycaster>("Overlay")->SetEnabled(true);
    probe->Hits.clear();
    Click({200, 200});
    EXPECT_TRUE(probe->Hits.empty());
    Get<Image>("Overlay/Veil")->RaycastTarget = false;
    Click({200, 200});
    EXPECT_EQ(probe->Hits, Hits{"Front"});
}

TEST_F(UIControls, ANonInteractableButtonIgnoresClicksAndCoversWhatIsBelow) {
    // An empty list shows two things: the locked button did not fire, and the press did not fall
    // through to an element below it.
    Click({600, 200});
    EXPECT_TRUE(probe->Hits.empty());
    Get<Button>("Canvas/Locked")->SetInteractable(true);
    Click({600, 200});
    EXPECT_EQ(probe->Hits, Hits{"Locked"});
    // Code can click it too, but not while it is locked.
    Get<Button>("Canvas/Locked")->SetInteractable(false);
    // The list still holds just the hit from the unlocked click, so this call added none.
    Get<Button>("Canvas/Locked")->Click();
    EXPECT_EQ(probe->Hits, Hits{"Locked"});
}

TEST_F(UIControls, TwoTouchesPressTwoButtonsInOneFrame) {
    int coded = 0;
    // A handler added in code runs beside the binding from the scene: Right must both report to
    // the probe and raise the counter.
    Get<Button>("Canvas/Right")->AddClickHandler([&] { ++coded; });
    f.Input().TouchDown(0, {100, 500});
    f.Input().TouchDown(1, {400, 500});
    f.Step();
    EXPECT_TRUE(Get<Button>("Canvas/Left")->IsPressed());
    EXPECT_TRUE(Get<Button>("Canvas/Right")->IsPressed());
    // Both fingers lift before one step, so the two clicks are dispatched in the same frame, and
    // Left is expected ahead of Right.
    f.Input().TouchUp(0);
    f.Input().TouchUp(1);
    f.Step();
    EXPECT_EQ(probe->Hits, (Hits{"Left", "Right"}));
    EXPECT_EQ(coded, 1);
    // The touches stay visible to the game: dispatch consumes nothing.
    EXPECT_EQ(Input::TouchCount(), 2);
}

TEST_F(UIControls, TheMouseAndATouchAreSeparatePointers) {
    // The two pointers overlap in time. Lifting the touch clicks Right while the mouse still holds
    // Left, and only the later mouse release clicks Left. If they shared one press state, one of
    // the clicks would be lost or land on the wrong button.
    f.Input().MouseDown({100, 500});
    f.Input().TouchDown(4, {400, 500});
    f.Step();
    f.Input().TouchUp(4);
    f.Step();
    EXPECT_EQ(probe->Hits, Hits{"Right"});
    f.Input().MouseUp();
    f.Step();
    EXPECT_EQ(probe->Hits, (Hits{"Right", "Left"}));
}

TEST_F(UIControls, AToggleSetByCodeStaysSilentAndAClickNotifies) {
    auto* toggle = Get<Toggle>("Canvas/Toggle");
    std::vector<bool> seen;
    toggle->AddValueChangedHandler([&](bool on) { seen.push_back(on); });
    EXPECT_FALSE(Get<Image>("Canvas/Toggle/Check")->Enabled());
    // Setting the value from code must update the state and the check mark but reach neither the
    // probe nor the handler. The click afterwards turns the toggle off again, which is why the
    // handler sees a single false.
    toggle->SetIsOn(true);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(Get<Image>("Canvas/Toggle/Check")->Enabled());
    EXPECT_TRUE(probe->Hits.empty());
    Click({800, 200});
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(probe->Hits, Hits{"Toggle"});
    EXPECT_EQ(seen, std::vector<bool>{false});
}

TEST_F(UIControls, AnInputFieldTakesTypedTextAndIsReadSetAndCleared) {
    auto* field = Get<InputField>("Canvas/Field");
    std::vector<std::string> seen;
    field->AddValueChangedHandler([&](const std::string& t) { seen.push_back(t); });
    // Keys before the field is focused do not reach it.
    f.Input().KeyDown(Key::X);
    f.Step();
    f.Input().KeyUp(Key::X);
    EXPECT_EQ(field->GetText(), "");
    Click({800, 500});
    EXPECT_TRUE(field->IsFocused());
    // Each key gets its own frame, so each edit notifies once. Backspace turns "code" into "cod"
    // and counts as a change too, which makes six notifications for six keys.
    for (Key k : {Key::C, Key::O, Key::D, Key::E, Key::Backspace, Key::Num1}) {
        f.Input().KeyDown(k);
        f.Step();
        f.Input().KeyUp(k);
    }
    EXPECT_EQ(field->GetText(), "cod1");
    EXPECT_EQ(Get<Text>("Canvas/Field/Shown")->GetText(), "cod1");
    EXPECT_EQ(seen, (std::vector<std::string>{"c", "co", "cod", "code", "cod", "cod1"}));
    EXPECT_EQ(probe->Hits.size(), 6u);
    field->Clear();
    EXPECT_EQ(field->GetText(), "");
    // The last value seen was "cod1", so an empty string here proves that Clear notifies as well.
    EXPECT_EQ(seen.back(), "");
    field->SetText("abcdefghijk");  // code is not held to the typing limit
    EXPECT_EQ(field->GetText(), "abcdefghijk");
    // A press elsewhere ends the editing.
    Click({700, 50});
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(UIControls, DraggingASliderSetsItsValueAndFill) {
    auto* slider = Get<Slider>("Canvas/Slider");
    // The slider starts at 5 so that the press below is a real change.
    EXPECT_EQ(slider->Value(), 5);
    f.Input().MouseDown({1050, 300});  // a quarter of the way along
    f.Step();
    // The half goes up: rounding to the nearest even number would give 2 here.
    EXPECT_FLOAT_EQ(slider->Value(), 3);  // 2.5 rounded to whole numbers
    f.Input().MouseMove({1300, 300});     // past the end: clamped
    f.Step();
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    // The fill is drawn by moving its right anchor to the value's share of the range, 10 of 10
    // here.
    EXPECT_FLOAT_EQ(f.Find("Canvas/Slider/Fill")->GetComponent<RectTransform>()->AnchorMax().x, 1);
    f.Input().MouseUp();
    f.Step();
    // One hit comes from the press and one from the move. The release changes nothing and adds
    // none.
    EXPECT_EQ(probe->Hits, (Hits{"Slider", "Slider"}));
    slider->SetValueWithoutNotify(1);
    EXPECT_EQ(probe->Hits.size(), 2u);
}

TEST_F(UIControls, ADropdownOpensOnAClickAndAPressOnAnEntrySelectsIt) {
    auto* choice = Get<Dropdown>("Canvas/Choice");
    EXPECT_EQ(Get<Text>("Canvas/Choice/Caption")->GetText(), "Alpha");
    Click({1100, 600});
    ASSERT_TRUE(choice->IsExpanded());
    // Entries hang below the control, 40 pixels each: "Gamma" is the third.
    Click({1100, 600 - 20 - 40 - 40 - 20});
    EXPECT_FALSE(choice->IsExpanded());
    // The click landed at y 480. The control's lower edge is at 580, so Alpha takes 580-540, Beta
    // 540-500 and Gamma 500-460, with 480 in Gamma's middle. Value counts from zero, so the third
    // entry is 2.
    EXPECT_EQ(choice->Value(), 2);
    EXPECT_EQ(choice->SelectedText(), "Gamma");
    EXPECT_EQ(Get<Text>("Canvas/Choice/Caption")->GetText(), "Gamma");
    EXPECT_EQ(probe->Hits, Hits{"Choice"});
    // Open again, then a press elsewhere closes it without a change.
    Click({1100, 600});
    // The outside press is aimed at the same empty spot the other tests use, so no other control
    // can answer it.
    Click({700, 50});
    EXPECT_FALSE(choice->IsExpanded());
    EXPECT_EQ(choice->Value(), 2);
}

TEST_F(UIControls, AScreenOfWidgetsIsDrawnInAHandfulOfBatches) {
    // Copies of a labelled button: fifty widgets with text, all on the font atlas.
    Object* canvas = f.Find("Canvas");
    Object* original = f.Find("Canvas/Back");
    for (int i = 0; i < 50; ++i)
        Instantiate(*original, canvas);
    f.Step();
    std::vector<UIDrawList> lists;
    BuildUIGeometry(f.World(), lists);
    // One list for each canvas: the main one first, then the overlay.
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_LE(lists[0].Batches.size(), 2u);
    // At six indices a quad this asks for more than 60 quads, more than one for each of the fifty
    // copies. It keeps the batch limit above from passing on a nearly empty list.
    EXPECT_GT(lists[0].Indices.size(), 6u * 60);
    EXPECT_EQ(lists[1].Batches.size(), 1u);  // the veil
}

// Camera and box share x 0 and y 1, so the ray through the middle of the screen meets the box. The
// image starts near the bottom-left corner, out of the way until the test moves it.
constexpr const char* kPressScene = R"({"objects": [
  {"name": "Cam", "position": [0, 1, -10], "components": [{"type": "Camera", "Main": true}]},
  {"name": "Target", "position": [0, 1, 0], "components": [{"type": "BoxCollider"}, {"type": "PointerProbe"}]},
  {"name": "Canvas", "layer": "UI", "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "UIRaycaster"}],
   "children": [{"name": "Corner", "layer": "UI", "components": [
     {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [0, 0], "AnchoredPosition": [50, 50]},
     {"type": "Image"}]}]}
]})";

class PointerProbe final : public Component {
public:
    int Presses = 0;
    void OnPointerDown() override { ++Presses; }
};

TEST(UIPointer, APressOffTheUIReachesTheColliderUnderItThroughTheMainCamera) {
    // The scene names this type, so it has to be registered before LoadText runs.
    TypeRegistry::Instance().Register<PointerProbe>("PointerProbe");
    SceneFixture f;
    ASSERT_TRUE(f.LoadText(kPressScene));
    f.Step();
    auto* probe = f.Find("Target")->GetComponent<PointerProbe>();
    ASSERT_NE(probe, nullptr);
    f.Input().TouchDown(0, {640, 360});  // the middle of the screen: straight at the box
    f.Step();
    EXPECT_EQ(probe->Presses, 1);
    f.Input().TouchUp(0);
    f.Step();
    f.Input().MouseDown({50, 700});  // beside the box
    f.Step();
    f.Input().MouseUp();
    EXPECT_EQ(probe->Presses, 1);
    // A UI element in front of the box takes the press.
    f.Find("Canvas/Corner")->GetComponent<RectTransform>()->SetAnchoredPosition({640, 360});
    f.Step();
    // The element is anchored at the bottom-left, so (640, 360) put it at the screen's middle. A
    // plain image is enough to keep the press from the box, and the count stays at 1.
    f.Input().MouseDown({640, 360});
    f.Step();
    EXPECT_EQ(probe->Presses, 1);
}

TEST(UIPointer, TheSandboxButtonPlaysTheSparks) {
    SceneFixture f;
    std::string error;
    // The scene is loaded by name through the world, so the error text is printed here rather than
    // by LoadText.
    ASSERT_TRUE(f.World().LoadScene("Sandbox", &error)) << error;
    f.Step();
    auto* sparks = f.Find("Sparks")->GetComponent<ParticleEffect>();
    EXPECT_FALSE(sparks->IsPlaying());
    // The button sits in the panel at the top-left corner: x 32-212, y 562-618.
    f.Input().TouchDown(0, {120, 590});
    f.Step();
    f.Input().TouchUp(0);
    f.Step();
    EXPECT_TRUE(sparks->IsPlaying());
}

}  // namespace
}  // namespace vovo::test
