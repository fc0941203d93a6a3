// What every level scene holds of the interface, checked on the real scenes: the black-out screen
// over everything else with its loading text, the death panel's exit, the game menu's exit and close,
// the notebook's spreads with the quest log and the kids-saved tally, the map button, both selectors
// with their options, the five ammunition templates, the money notice, the stamina bar and the icons
// of the menu and backpack buttons; each bound to live methods and, where the player looks for it, on
// screen at 1280 x 720, 1920 x 1080 and 1024 x 768. Also the zone keys of the areas and vents.
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "characters/weapons/RangedAmmo.h"
#include "core/flow/BlackOutScreen.h"
#include "interface/controls/CustomButton.h"
#include "interface/controls/UIManager.h"
#include "interface/easing/AnimatedUIElement.h"
#include "interface/hud/DuveruRecticle.h"
#include "interface/hud/MoneyText.h"
#include "interface/hud/Recticle.h"
#include "interface/hud/StaminaBar.h"
#include "interface/inventory/AmmoInventoryItem.h"
#include "interface/map/LevelMap.h"
#include "interface/screens/DeathPanel.h"
#include "interface/screens/KidsSavedPage.h"
#include "interface/screens/Notebook.h"
#include "interface/screens/QuestLog.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIGeometry.h"
#include "tests/support/SceneFixture.h"
#include "tests/world/LevelScene.h"
#include "tests/world/LevelScenes.h"
#include "world/areas/Area.h"
#include "world/doors/Door.h"

using namespace platform;
using vovo::test::SceneFixture;

namespace {

// A leaf's number and the rest of its path are appended directly, so the trailing space matters:
// adding "5/Sheet/Back Button" gives ".../Leaf 5/Sheet/Back Button".
const std::string kNotebook = "Main Camera/Notebook/Leaves/Leaf ";

struct Screen {
    int Width, Height;
};
// Two 16:9 sizes and one 4:3. The wiring checks run only for the entry 1280 wide, so dropping or
// resizing that entry would silently skip them while the placement checks still passed.
const Screen kScreens[] = {{1280, 720}, {1920, 1080}, {1024, 768}};

// The object at the path, active or not: the notebook's leaves wait inactive while it is closed.
Object* FindAny(SceneFixture& f, const std::string& path) {
    // First the path is shortened from its end until Find knows the prefix, then the rest is
    // walked down by name through the children, which include inactive ones. For a leaf's sheet in
    // the closed notebook, "Main Camera/Notebook/Leaves/Leaf 1/Sheet" loses "/Sheet" and further
    // names until an object that can be found is left, and the walk starts there.
    size_t cut = path.size();
    Object* o = nullptr;
    while (!(o = f.Find(path.substr(0, cut)))) {
        cut = path.rfind('/', cut - 1);
        // With no slash left to cut at, even the root is unknown to Find, so the answer is null.
        // The walk below needs a starting object that Find returns.
        if (cut == std::string::npos || cut == 0) return nullptr;
    }
    // Here cut is the index of the slash before the next name, or the path's length once the last
    // name is matched. A name without a match makes o null, which ends the loop and is returned as
    // null.
    while (o && cut < path.size()) {
        size_t next = path.find('/', cut + 1);
        std::string name =
            path.substr(cut + 1, next == std::string::npos ? std::string::npos : next - cut - 1);
        Object* found = nullptr;
        for (const auto& c : o->GetTransform().Children())
            if (c->Name() == name) {
                // Among siblings of the same name the first one wins.
                found = c.get();
                break;
            }
        o = found;
        cut = next == std::string::npos ? path.size() : next;
    }
    return o;
}

// The element's rectangle on the screen, in pixels, wherever its canvas stands.
struct ScreenRect {
    // The bounds start inside out, so the first corner replaces both of them whatever its
    // position. Starting from zero would pull the screen's origin into every rectangle.
    Vec2 Min{1e9f}, Max{-1e9f};
};
ScreenRect OnScreen(Object& element) {
    ScreenRect r;
    // The corners of a screen-space canvas are already pixels, while those of a world-space one,
    // such as the notebook's, must go through the main camera. The element has to stand under a
    // Canvas, since the result is dereferenced unchecked.
    bool screenSpace = element.GetComponentInParent<Canvas>()->ScreenSpace();
    // All four corners are taken, because a rotated or camera-projected rectangle need not have
    // its extremes at two opposite ones.
    for (const Vec3& corner : element.GetComponent<RectTransform>()->WorldCorners()) {
        Vec3 p = screenSpace ? corner : Camera::Main()->WorldToScreenPoint(corner);
        r.Min = glm::min(r.Min, Vec2(p));
        r.Max = glm::max(r.Max, Vec2(p));
    }
    return r;
}

void ExpectWhollyOnScreen(Object& element, const Screen& s) {
    ScreenRect r = OnScreen(element);
    std::string what = element.Name() + " at " + std::to_string(s.Width) + " x " + std::to_string(s.Height);
    // Half a pixel of slack absorbs rounding in layout and projection: at 1280 x 720 a right edge
    // at 1280.4 passes and one at 1281 fails.
    EXPECT_GE(r.Min.x, -0.5f) << what;
    EXPECT_GE(r.Min.y, -0.5f) << what;
    EXPECT_LE(r.Max.x, s.Width + 0.5f) << what;
    EXPECT_LE(r.Max.y, s.Height + 0.5f) << what;
    // A rectangle collapsed to a point inside the screen would pass the four edge checks, so the
    // width has to exceed 4 pixels as well.
    EXPECT_GT(r.Max.x - r.Min.x, 4) << what << " has no size";
}

// The button's calls, as "Type.Method" of live targets ("?" for a target that is gone).
std::vector<std::string> Calls(SceneFixture& f, const std::string& path) {
    std::vector<std::string> out;
    Object* o = FindAny(f, path);
    // The function returns a value, so it cannot use ASSERT, which needs a void function. It
    // records the failure and returns an empty list, which then also fails the caller's comparison
    // with the expected calls.
    EXPECT_NE(o, nullptr) << path;
    if (!o) return out;
    auto* button = o->GetComponent<Button>();
    EXPECT_NE(button, nullptr) << path;
    if (!button) return out;
    // The bindings are listed in their stored order, so comparing with a CallList checks the
    // number and sequence of the calls as well as their names.
    for (const MethodBinding& b : button->OnClick) {
        Component* target = b.Target.Get();
        std::string type = !target                                 ? "?"
                           : dynamic_cast<UIManager*>(target)      ? "UIManager"
                           : dynamic_cast<Notebook*>(target)       ? "Notebook"
                           : dynamic_cast<LevelMap*>(target)       ? "LevelMap"
                           : dynamic_cast<DeathPanel*>(target)     ? "DeathPanel"
                           : dynamic_cast<Recticle*>(target)       ? "Recticle"
                           : dynamic_cast<DuveruRecticle*>(target) ? "DuveruRecticle"
                                                                   : "other";
        out.push_back(type + "." + b.Method);
    }
    return out;
}
using CallList = std::vector<std::string>;

// Every object below o (o included) that carries a T, depth first.
template <class T>
void Collect(Object& o, std::vector<Object*>& out) {
    // An object carrying T is added and its children are still searched, so a button nested in
    // another button is found too.
    if (o.GetComponent<T>()) out.push_back(&o);
    for (const auto& c : o.GetTransform().Children())
        Collect<T>(*c, out);
}

// Either is enough: a sprite on the button's own Image, or a non-empty Text on it or below it. An
// Image without a sprite does not count as an icon.
bool HasLabelOrIcon(Object& button) {
    if (auto* image = button.GetComponent<Image>(); image && !image->GetSprite().empty()) return true;
    for (Text* t : button.GetComponentsInChildren<Text>(true))
        if (!t->GetText().empty()) return true;
    return false;
}

void ExpectTheBlackOutCoversEverything(SceneFixture& f) {
    auto screens = f.World().FindObjectsOfType<BlackOutScreen>();
    // Needed before screens[0] is read. A failed ASSERT returns from this helper only, so the test
    // goes on with the next group of checks.
    ASSERT_EQ(screens.size(), 1u);
    Object& black = screens[0]->GetObject();
    ASSERT_NE(black.GetComponent<Image>(), nullptr) << "the black image";
    EXPECT_TRUE(black.GetComponent<Image>()->Enabled()) << "a level opens black";
    // The exact comparison holds only while the fade has not begun, so the test must come here
    // within a few steps of loading.
    EXPECT_EQ(black.GetComponent<Image>()->GetColor(), Color(0, 0, 0, 1));
    Text* label = black.GetComponentInChildren<Text>(true);
    ASSERT_NE(label, nullptr) << "the loading text";
    EXPECT_EQ(label->GetText(), "Loading...");
    std::vector<Canvas*> order = CanvasesInDrawOrder(f.World());
    ASSERT_FALSE(order.empty());
    // Canvases later in the order are painted over earlier ones, so the last entry is the topmost.
    EXPECT_EQ(order.back(), black.GetComponentInParent<Canvas>()) << "it draws over every other interface";
    EXPECT_TRUE(order.back()->ScreenSpace()) << "over the world-space notebook, backpack and quick slot too";
}

void ExpectTheDeathPanelsExit(SceneFixture& f) {
    EXPECT_EQ(Calls(f, "Canvas/Death Panel/Exit"), CallList{"DeathPanel.ExitToMenu"});
    // The exit is inactive during play, so it is looked up through FindAny.
    Object* exit = FindAny(f, "Canvas/Death Panel/Exit");
    ASSERT_NE(exit, nullptr);
    EXPECT_FALSE(exit->ActiveSelf()) << "hidden during play";
    EXPECT_TRUE(HasLabelOrIcon(*exit));
    Object& panel = *f.Find("Canvas/Death Panel");
    // Siblings are drawn in child order, so the exit must be the panel's last child and the panel
    // the last child of its own parent. A HUD element added to the scene after the death panel
    // would fail the second check and cover the panel.
    EXPECT_EQ(panel.GetTransform().Children().back().get(), exit) << "drawn above the tiles";
    EXPECT_EQ(panel.GetTransform().Parent()->GetTransform().Children().back().get(), &panel)
        << "the death panel covers the rest of the HUD";
}

void ExpectTheGameMenuAndItsSpreads(SceneFixture& f) {
    const std::string main = kNotebook + "1/Sheet/";
    EXPECT_EQ(Calls(f, main + "Settings Button"), CallList{"Notebook.GoToGameSettings"});
    EXPECT_EQ(Calls(f, main + "Quests Button"), CallList{"Notebook.GoToQuestLog"});
    EXPECT_EQ(Calls(f, main + "Kids Button"), CallList{"Notebook.GoToKidsSaved"});
    // The menu is hidden before the map opens, and the order is part of the check. The extra
    // parentheses keep the comma between the braces from splitting the macro's arguments, which
    // the lists of one call do not need.
    EXPECT_EQ(Calls(f, main + "Map Button"),
              (CallList{"UIManager.HideGameMenu", "LevelMap.ShowFromNotebook"}));
    EXPECT_EQ(Calls(f, main + "Exit Button"), CallList{"UIManager.ExitToMainMenu"});
    EXPECT_EQ(Calls(f, main + "Close Button"), CallList{"UIManager.HideGameMenu"});
    EXPECT_EQ(Calls(f, "Canvas/Level Map/Close"), CallList{"LevelMap.Close"});
    EXPECT_EQ(Calls(f, "Canvas/GamePanel/Menu Button"), CallList{"UIManager.ToggleGameMenu"});
    for (int leaf : {3, 5, 7})
        EXPECT_EQ(Calls(f, kNotebook + std::to_string(leaf) + "/Sheet/Back Button"),
                  CallList{"Notebook.GoToMain"});
    Object* sheet = FindAny(f, kNotebook + "1/Sheet");
    ASSERT_NE(sheet, nullptr);
    std::vector<Object*> buttons;
    Collect<Button>(*sheet, buttons);
    for (Object* b : buttons)
        EXPECT_TRUE(HasLabelOrIcon(*b)) << b->Name();

    // The quest log on its spread; the tally on its own, as the notebook's page.
    UIManager* ui = UIManager::Current();
    ASSERT_TRUE(ui && ui->QuestLog);
    // Addresses are compared, so the log that UIManager refers to must be the very object on this
    // spread and not a second one elsewhere.
    EXPECT_EQ(&ui->QuestLog->GetObject(), FindAny(f, kNotebook + "5/Sheet/Quest Page"));
    EXPECT_EQ(f.Find("Canvas/Quest Page"), nullptr) << "no quest panel on the HUD";
    Notebook* notebook = ui->Notebook.Get();
    ASSERT_TRUE(notebook && notebook->KidsSavedPage);
    EXPECT_EQ(&notebook->KidsSavedPage->GetObject(), FindAny(f, kNotebook + "7/Sheet/Kids Saved Page"));
    EXPECT_EQ(f.World().FindObjectsOfType<KidsSavedPage>(true).size(), 1u) << "one tally";
    // Indexed by zone - 1. Zone6 must exist like the others but holds no figures.
    const int figures[] = {40, 40, 40, 40, 40, 0};
    for (int zone = 1; zone <= 6; ++zone) {
        Object* z = FindAny(f, kNotebook + "7/Sheet/Kids Saved Page/Zone" + std::to_string(zone));
        ASSERT_NE(z, nullptr) << "Zone" << zone;
        int n = 0;
        // Only direct children count, with a name that starts with "Figure", does not end in "s",
        // and an Image: "Figure 12" counts, a group called "Figures" does not. The prefix test
        // comes first, so back() is never called on an empty name.
        for (const auto& c : z->GetTransform().Children())
            if (c->Name().rfind("Figure", 0) == 0 && c->Name().back() != 's' && c->GetComponent<Image>()) ++n;
        EXPECT_EQ(n, figures[zone - 1]) << "Zone" << zone;
    }
}

void ExpectTheSelectorsWired(SceneFixture& f) {
    const std::string ammo = "Canvas/GamePanel/AmmoRecticle";
    auto* wheel = FindAny(f, ammo)->GetComponent<Recticle>();
    ASSERT_NE(wheel, nullptr);
    // The selection is made at run time and not stored in the scene, so the frames stepped after
    // loading are needed before this holds.
    ASSERT_TRUE(wheel->Current) << "set at start from the hero's inventory";
    // The wheel must point at the scene's own Marbles object, so the hero starts with marbles
    // loaded.
    EXPECT_EQ(wheel->Current->RangedAmmo.Get(),
              FindAny(f, "Ranged Ammo Instances/Marbles")->GetComponent<RangedAmmo>());
    // The size is asserted first because the lines below index the options. Each wheel has one arm
    // fewer than it has options: 4 for 5 here, and 2 for 3 on the gadget's.
    ASSERT_EQ(wheel->AmmoOptions.size(), 5u);
    EXPECT_EQ(wheel->Arms.size(), 4u);
    EXPECT_EQ(wheel->MarbleButton.Get(), wheel->AmmoOptions[0].Get());
    for (size_t i = 0; i < wheel->AmmoOptions.size(); ++i) {
        ASSERT_TRUE(wheel->AmmoOptions[i]) << i;
        // Option objects are numbered from 0 in the same order as AmmoOptions, so a new option
        // needs both the list entry and an object named with its index.
        EXPECT_EQ(Calls(f, ammo + "/Option " + std::to_string(i)), CallList{"Recticle.SetAmmo"});
    }
    for (const auto& arm : wheel->Arms)
        EXPECT_TRUE(arm);
    const std::string gadget = "Canvas/GamePanel/DuveruRecticle";
    auto* modes = FindAny(f, gadget)->GetComponent<DuveruRecticle>();
    ASSERT_NE(modes, nullptr);
    ASSERT_EQ(modes->PowerOptions.size(), 3u);
    EXPECT_EQ(modes->Arms.size(), 2u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(Calls(f, gadget + "/Power " + std::to_string(i)), CallList{"DuveruRecticle.SetAmmo"});
    EXPECT_FALSE(modes->MindControlSprite.empty());
    EXPECT_FALSE(modes->PushPullSprite.empty());

    EXPECT_EQ(f.Find("Hero Ammo"), nullptr);
    for (const char* kind : {"Marbles", "BBs", "BouncyBalls", "Pencils", "CherryBombs"}) {
        Object* o = f.Find(std::string("Ranged Ammo Instances/") + kind);
        ASSERT_NE(o, nullptr) << kind;
        EXPECT_NE(o->GetComponent<RangedAmmo>(), nullptr) << kind;
    }
}

void ExpectTheHudWidgets(SceneFixture& f) {
    Object* money = FindAny(f, "Canvas/Money Text");
    ASSERT_NE(money, nullptr);
    auto* notice = money->GetComponent<MoneyText>();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->ChildText);
    // The static Current() is how the notice is reached elsewhere, so it has to resolve to this
    // object.
    EXPECT_EQ(MoneyText::Current(), notice);
    EXPECT_NE(f.Find("Vovo")->GetComponentInChildren<StaminaBar>(true), nullptr) << "the hero carries it";
    for (const char* button : {"Canvas/GamePanel/Menu Button", "Canvas/GamePanel/Backpack Button"})
        EXPECT_FALSE(f.Find(button)->GetComponent<Image>()->GetSprite().empty()) << button;
    std::vector<Object*> buttons;
    Collect<Button>(*f.Find("Main Camera/Backpack Screen"), buttons);
    EXPECT_GE(buttons.size(), 10u);
    // Two kinds of button may be blank and are passed over: those with a CustomButton, and those
    // whose name starts with "Slot ", such as "Slot 3".
    for (Object* b : buttons)
        if (b->GetComponent<CustomButton>() == nullptr && b->Name().rfind("Slot ", 0) != 0) {
            EXPECT_TRUE(HasLabelOrIcon(*b)) << b->Name();
        }
}

// Where the player looks for them: the HUD's pieces at rest, the black-out over the whole screen and
// the quick slot.
void ExpectOnScreen(SceneFixture& f, const Screen& s) {
    for (const char* path : {"Canvas/GamePanel/StatusPanel/Heart 0", "Canvas/GamePanel/Menu Button",
                             "Canvas/GamePanel/Backpack Button", "Canvas/GamePanel/AmmoRecticle",
                             "Canvas/GamePanel/DuveruRecticle", "Main Camera/Quick Slot"})
        ExpectWhollyOnScreen(*f.Find(path), s);
    // The comparisons run the other way from ExpectWhollyOnScreen: the black image must reach
    // every edge and may hang over it. At 1024 x 768 its right edge has to lie at 1023.5 or
    // beyond.
    ScreenRect black = OnScreen(f.World().FindObjectsOfType<BlackOutScreen>()[0]->GetObject());
    EXPECT_LE(black.Min.x, 0.5f);
    EXPECT_LE(black.Min.y, 0.5f);
    EXPECT_GE(black.Max.x, s.Width - 0.5f);
    EXPECT_GE(black.Max.y, s.Height - 0.5f);
}

class LevelInterface : public testing::TestWithParam<const char*> {};

TEST_P(LevelInterface, HoldsEveryPartWiredAndWhereThePlayerSeesIt) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(std::to_string(s.Width) + " x " + std::to_string(s.Height));
        // Each size gets a fresh fixture, and the size is set before the level loads, so the
        // layout is built for that screen and nothing carries over from the size before.
        SceneFixture f;
        f.Backend().SetScreenSize(s.Width, s.Height);
        vovo::test::LoadLevel(f, GetParam());
        // Enough for start-up work such as the ammunition wheel's first selection, and short
        // enough that the black-out is still fully opaque for its exact colour check.
        f.Step(3);
        // What is bound to what does not depend on the resolution, so one pass is enough. Only the
        // placement is measured at every size.
        if (s.Width == 1280) {
            ExpectTheBlackOutCoversEverything(f);
            ExpectTheDeathPanelsExit(f);
            ExpectTheGameMenuAndItsSpreads(f);
            ExpectTheSelectorsWired(f);
            ExpectTheHudWidgets(f);
        }
        ExpectOnScreen(f, s);
        vovo::test::ExpectNoErrors(f);
    }
}

// An area's zone is compared with the key the level root gives ("HighSchool_Zone3" gives "Zone3");
// a vent's zone names the scene that vent travel loads.
TEST_P(LevelInterface, ItsAreasCarryTheLevelsZoneKeyAndItsVentsAZoneOfTheTravelTable) {
    SceneFixture f;
    vovo::test::LoadLevel(f, GetParam());
    std::string scene = GetParam();
    // Without an underscore rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    // "PetesHouse" stays as it is, does not start with "Zone" and leaves the key empty, so in that
    // level only areas with no zone pass.
    std::string last = scene.substr(scene.rfind('_') + 1);
    std::string key = last.rfind("Zone", 0) == 0 ? last : "";
    for (Area* area : f.World().FindObjectsOfType<Area>(true))
        EXPECT_TRUE(area->Zone.empty() || area->Zone == key)
            << area->GetObject().Name() << ": " << area->Zone;
    // These keys are lower case, unlike the areas' "Zone3", and the lookup is exact, so "Zone3" on
    // a vent would fail. There is no "zone7".
    const std::set<std::string> table{"zone1", "zone2", "zone3", "zone4", "zone5", "zone6", "zone8"};
    for (Door* door : f.World().FindObjectsOfType<Door>(true))
        if (door->Teleport) {
            EXPECT_TRUE(table.count(door->Zone)) << door->GetObject().Name() << ": " << door->Zone;
        }
}

// Both TEST_P bodies above run once for each scene in kLevelScenes, so a scene added to that list
// is covered without a change here.
INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelInterface, testing::ValuesIn(vovo::test::kLevelScenes),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // The scene's name becomes the test's suffix. It must therefore be
                             // unique and free of characters such as spaces and dashes, which
                             // GoogleTest rejects.
                             return std::string(info.param);
                         });

// The quest spread has a line for every entry that a level can hand out, so none goes unseen.
TEST(LevelInterfaceQuests, TheQuestSpreadHasALineForEveryEntryTheLevelsHandOut) {
    // A set, so an entry handed out by several triggers or in several levels needs only one line.
    std::set<std::string> entries;
    size_t lines = 0;
    // The lambda calls itself for the children, so it needs a declared type and a capture by
    // reference. With auto it could not name itself.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& o) {
        for (const auto& c : o.value("components", nlohmann::json::array())) {
            if (c["type"] == "ConversationTrigger")
                for (const auto& item : c.value("QuestItemsAdd", nlohmann::json::array()))
                    entries.insert(item.get<std::string>());
            // A trigger that completes an entry hands out nothing new and is left out. A missing
            // CompleteQuestItem reads as false, so such a trigger counts as handing out its text.
            if (c["type"] == "QuestItemTrigger" && !c.value("CompleteQuestItem", false))
                entries.insert(c.value("ItemText", std::string()));
            if (c["type"] == "QuestLog") lines = c["TextObjects"].size();
        }
        for (const auto& child : o.value("children", nlohmann::json::array()))
            walk(child);
    };
    for (const char* scene : vovo::test::kLevelScenes) {
        // The scene files are read as plain JSON, with no world loaded, so objects inactive at
        // start are counted too. A file that cannot be opened leaves the text empty, and parse
        // then throws, which fails the test.
        std::ifstream in(std::string(VOVO_CONTENT_DIR) + "/scenes/" + scene + ".scene.json");
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json level = nlohmann::json::parse(text.str());
        for (const auto& o : level["objects"])
            walk(o);
    }
    // Guards the next check: if the walk matched nothing, for example after a component type was
    // renamed, 0 lines against 0 entries would pass.
    EXPECT_GE(entries.size(), 6u);
    EXPECT_GE(lines, entries.size());
}

}  // namespace
