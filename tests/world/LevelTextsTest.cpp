// The menus read in every level: each button of the notebook, the game menu, the backpack screens
// and the HUD says what it does with a label or shows an icon, and each setting of the notebook has
// its name beside it and a check mark for its state. Checked on the real level scenes, closed menus
// included (their leaves wait inactive).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "interface/items/ConsumableItem.h"
#include "interface/screens/ItemsScreenSlot.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/support/SceneFixture.h"
#include "tests/world/LevelScenes.h"

using namespace platform;
using vovo::test::SceneFixture;

namespace {

std::string PathOf(const Object& o) {
    std::string path = o.Name();
    for (const Object* p = o.GetTransform().Parent(); p; p = p->GetTransform().Parent())
        path = p->Name() + "/" + path;
    return path;
}

bool Labelled(const Object& o) {
    for (Text* t : o.GetComponentsInChildren<Text>(true))
        if (!t->GetText().empty() && t->GetFontSize() >= 12) return true;
    for (Image* i : o.GetComponentsInChildren<Image>(true))
        if (!i->GetSprite().empty()) return true;
    return false;
}

// A setting's name is a text of its own sheet on the same row.
bool NamedBeside(Object& setting) {
    Object* sheet = setting.GetTransform().Parent();
    auto* rect = setting.GetComponent<RectTransform>();
    if (!sheet || !rect) return false;
    float y = rect->AnchoredPosition().y;
    for (const auto& c : sheet->GetTransform().Children()) {
        auto* text = c->GetComponent<Text>();
        auto* r = c->GetComponent<RectTransform>();
        if (text && r && !text->GetText().empty() && std::abs(r->AnchoredPosition().y - y) < 20) return true;
    }
    return false;
}

class LevelTexts : public ::testing::TestWithParam<const char*> {};

TEST_P(LevelTexts, EveryButtonSaysWhatItDoesAndEverySettingHasItsNameAndState) {
    SceneFixture f;
    std::string error;
    ASSERT_TRUE(f.World().LoadScene(GetParam(), &error)) << error;
    f.Step();
    std::vector<std::string> silent, unnamed, stateless;
    for (Button* b : f.World().FindObjectsOfType<Button>(true))
        // An item slot shows the item it holds.
        if (!b->GetObject().GetComponent<ItemsScreenSlot>() && !Labelled(b->GetObject()))
            silent.push_back(PathOf(b->GetObject()));
    for (Toggle* t : f.World().FindObjectsOfType<Toggle>(true)) {
        if (!NamedBeside(t->GetObject())) unnamed.push_back(PathOf(t->GetObject()));
        if (!t->Checkmark) stateless.push_back(PathOf(t->GetObject()));
    }
    for (InputField* field : f.World().FindObjectsOfType<InputField>(true))
        if (!NamedBeside(field->GetObject())) unnamed.push_back(PathOf(field->GetObject()));
    auto list = [](const std::vector<std::string>& v) {
        std::string s;
        for (const auto& p : v)
            s += "\n  " + p;
        return s;
    };
    EXPECT_TRUE(silent.empty()) << "buttons with neither a label nor an icon:" << list(silent);
    EXPECT_TRUE(unnamed.empty()) << "settings with no name beside them:" << list(unnamed);
    EXPECT_TRUE(stateless.empty()) << "switches that show no state:" << list(stateless);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelTexts, ::testing::ValuesIn(vovo::test::kLevelScenes),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
