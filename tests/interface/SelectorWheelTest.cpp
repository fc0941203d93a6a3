// The two option wheels of the game panel, the ammunition wheel and the gadget-mode wheel, on a small
// canvas: three option buttons (the first one the centre) with an arm out to each of the other two.
#include <gtest/gtest.h>

#include <string>

#include "interface/controls/CustomButton.h"
#include "interface/easing/AnimatedUIElement.h"
#include "interface/hud/DuveruRecticle.h"
#include "interface/hud/Recticle.h"
#include "tests/support/SceneFixture.h"

using namespace platform;

namespace vovo::test {
namespace {

// The centres lie at x = 300, 420 and 540. Buttons 100 wide leave gaps of 20, so none of them
// overlap.
std::string Option(int i) {
    return R"({"name": "Option )" + std::to_string(i) + R"(", "layer": "UI", "components": [
        {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [0, 0], "AnchoredPosition": [)" +
           std::to_string(300 + 120 * i) + R"(, 200], "SizeDelta": [100, 100]}, {"type": "Image"},
        {"type": "AnimatedUIElement"}, {"type": "CustomButton"}]})";
}
// Arms are numbered from 1 to match the option they reach; the centre, Option 0, has none.
std::string Arm(int i) {
    return R"({"name": "Arm )" + std::to_string(i) + R"(", "layer": "UI", "components": [
        {"type": "RectTransform", "SizeDelta": [20, 100]}, {"type": "AnimatedUIElement"}]})";
}
// Both the options and the arms are direct children of the wheel, so one path prefix serves for
// either.
std::string Ref(const std::string& name, const char* component) {
    return R"({"ref": "Canvas/Wheel/)" + name + R"(", "component": ")" + component + R"("})";
}

// The wheel component with its options listed under optionsField, plus its own fields.
std::string WheelScene(const char* type, const char* optionsField, const std::string& fields) {
    // The text in fields follows the closing bracket of the arms list directly, so it must be
    // empty or begin with a comma.
    return R"({"objects": [{"name": "Canvas", "layer": "UI", "components": [{"type": "RectTransform"},
        {"type": "Canvas", "RenderMode": "ScreenSpace"}], "children": [{"name": "Wheel", "layer": "UI",
        "components": [{"type": "RectTransform"}, {"type": ")" +
           std::string(type) + R"(", ")" + optionsField + R"(": [)" + Ref("Option 0", "CustomButton") + "," +
           Ref("Option 1", "CustomButton") + "," + Ref("Option 2", "CustomButton") + R"(], "Arms": [)" +
           Ref("Arm 1", "AnimatedUIElement") + "," + Ref("Arm 2", "AnimatedUIElement") + "]" + fields +
           R"(}], "children": [)" + Option(0) + "," + Option(1) + "," + Option(2) + "," + Arm(1) + "," +
           Arm(2) + "]}]}]}";
}

// Reads x alone to stand for the whole scale, and expects the named object to exist.
float Scale(SceneFixture& f, const char* name) {
    return f.Find(std::string("Canvas/Wheel/") + name)->GetTransform().LocalScale().x;
}

// One wheel through the calls the button pad and the buttons make.
template <class W>
void OpensAndCloses(const char* type, const char* optionsField) {
    // Both wheel types run through this one body, so a failure has to say which of them it came
    // from.
    SCOPED_TRACE(type);
    SceneFixture f{0.02f};
    ASSERT_TRUE(f.LoadText(WheelScene(type, optionsField, ""))) << f.LastError();
    f.StepSeconds(1.5f);  // closed and dark once it has loaded
    auto* wheel = f.Find("Canvas/Wheel")->GetComponent<W>();
    auto* centre = f.Find("Canvas/Wheel/Option 0")->GetComponent<AnimatedUIElement>();
    // Closed means scaled to exactly 0. The centre is left out because it stays at full size
    // whether the wheel is open or shut.
    for (const char* name : {"Option 1", "Option 2", "Arm 1", "Arm 2"})
        EXPECT_EQ(Scale(f, name), 0) << name;
    EXPECT_EQ(Scale(f, "Option 0"), 1);

    // A wheel starts dark, and a dark wheel ignores the toggle rather than storing it: the one
    // further toggle after lightening opens it.
    wheel->Toggle();
    f.StepSeconds(1.5f);
    EXPECT_EQ(Scale(f, "Option 1"), 0) << "a dark wheel stays shut";

    wheel->LightenAndEnable();
    wheel->Toggle();
    f.StepSeconds(1.5f);
    // Compared exactly, so the animation has to land on its final scale and not merely come close.
    for (const char* name : {"Option 0", "Option 1", "Option 2", "Arm 1", "Arm 2"})
        EXPECT_EQ(Scale(f, name), 1) << name;

    wheel->Toggle();
    f.StepSeconds(1.5f);
    for (const char* name : {"Option 1", "Option 2", "Arm 1", "Arm 2"})
        EXPECT_EQ(Scale(f, name), 0) << name;
    EXPECT_EQ(Scale(f, "Option 0"), 1);

    // Put away, the centre stops following its place; brought back, it follows again a second on.
    wheel->HideAndDisable(false);
    EXPECT_EQ(centre->SpeedPos, 0);
    wheel->ShowAndEnable();
    // 0.5 s after being brought back the speed is still 0, and after 1.2 s in all it is 10, which
    // puts the one-second delay between the two checks.
    f.StepSeconds(0.5f);
    EXPECT_EQ(centre->SpeedPos, 0);
    f.StepSeconds(0.7f);
    EXPECT_EQ(centre->SpeedPos, 10);
}

TEST(SelectorWheels, OpeningGrowsEveryOptionAndArmAndClosingShrinksThemBehindAFullSizeCentre) {
    OpensAndCloses<Recticle>("Recticle", "AmmoOptions");
    OpensAndCloses<DuveruRecticle>("DuveruRecticle", "PowerOptions");
}

TEST(SelectorWheels, AChosenGadgetModeTakesTheCentreAndTheCentreButtonTakesItsPlace) {
    SceneFixture f{0.02f};
    // Only the push-pull power is unlocked here; mind control is left out, so choosing it later
    // has to be refused.
    ASSERT_TRUE(f.LoadText(WheelScene("DuveruRecticle", "PowerOptions", R"(, "PushPullPowerUnlocked": true,
        "LockSprite": "lock", "PushPullSprite": "push", "MindControlSprite": "mind", "EmptySprite": "empty")")))
        << f.LastError();
    f.StepSeconds(1.5f);
    auto* wheel = f.Find("Canvas/Wheel")->GetComponent<DuveruRecticle>();
    auto* unlock = f.Find("Canvas/Wheel/Option 0")->GetComponent<CustomButton>();
    auto* mind = f.Find("Canvas/Wheel/Option 1")->GetComponent<CustomButton>();
    auto* push = f.Find("Canvas/Wheel/Option 2")->GetComponent<CustomButton>();
    // Taken before anything moves, because the swap is judged against these two places.
    Vec3 centreAt = unlock->GetTransform().Position(), pushAt = push->GetTransform().Position();
    wheel->LightenAndEnable();
    // Option 0 is the centre at the start, and choosing the centre opens the wheel instead of
    // changing the mode.
    wheel->SetAmmo(unlock);
    f.StepSeconds(1);
    ASSERT_TRUE(wheel->ShowingAll);

    wheel->SetAmmo(mind);  // no mind-control power yet: nothing happens
    EXPECT_EQ(wheel->CurrentButton.Get(), unlock);
    // The mode and the current button change within the call, while the move and the closing take
    // the time stepped below.
    wheel->SetAmmo(push);
    EXPECT_EQ(wheel->Mode, DuveruMode::PushPull);
    EXPECT_EQ(wheel->CurrentButton.Get(), push);
    f.StepSeconds(1.5f);
    EXPECT_FALSE(wheel->ShowingAll);
    // The two buttons trade places exactly: Option 2 goes from 540 to 300 and Option 0 from 300 to
    // 540.
    EXPECT_EQ(push->GetTransform().Position(), centreAt);
    EXPECT_EQ(unlock->GetTransform().Position(), pushAt);
    EXPECT_EQ(Scale(f, "Option 2"), 1) << "the new centre stands full size";
    // The former centre is now an outer option, so it shrinks away with the rest as the wheel
    // closes.
    EXPECT_EQ(Scale(f, "Option 0"), 0);
}

}  // namespace
}  // namespace vovo::test
