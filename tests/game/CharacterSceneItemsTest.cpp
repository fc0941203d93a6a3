/*
 * Loads a character test scene and plays it with simulated touches and button clicks, then checks
 * the hero's belongings, the shop, the notebook and the backpack screens. A test builds a
 * SceneFixture and calls Enter before it looks anything up, because the hero, the UI and the
 * camera are reached through globals that the loaded scene fills. Input takes effect as the
 * fixture steps time, so a touch is pressed, stepped and released, and animations get their
 * seconds before a result is read. Money and keys are static values in Inventory, while carried
 * items hang on the current hero.
 */
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "core/flow/GameManager.h"
#include "interface/controls/ButtonPad.h"
#include "interface/controls/GamePanel.h"
#include "interface/controls/UIManager.h"
#include "interface/hud/HealthBar.h"
#include "interface/inventory/AmmoInventoryItem.h"
#include "interface/inventory/Inventory.h"
#include "interface/items/ConsumableItem.h"
#include "interface/screens/InventoryManager.h"
#include "interface/screens/ItemsScreen.h"
#include "interface/screens/ItemsScreenSlot.h"
#include "interface/screens/Notebook.h"
#include "interface/screens/SlingshotAmmoScreen.h"
#include "interface/screens/StepKidScreen.h"
#include "interface/store/VendingMachine.h"
#include "platform/core/Files.h"
#include "platform/navigation/NavAgent.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"

using namespace platform;
using vovo::test::Get;
using vovo::test::SceneFixture;

namespace {

// A copy by value of what the hero has gained, so it can still be compared after the scene it was
// read from is gone.
struct Progress {
    float Money = 0;
    std::map<KeyColor, int> Keys;
    size_t Carried = 0;
    int Hearts = 0;
    bool Backpack = false;
    bool Sword = false;
};

// Needs a loaded scene, since it follows the current hero and the UI's button pad without checking
// them.
Progress Now() {
    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    ButtonPad* pad = UIManager::Current()->GamePanel->ButtonPad.Get();
    // The values are matched to Progress by position, so this order has to follow the order of its
    // fields.
    return {Inventory::MoneyBalance, Inventory::KeyCounts,  hero->Inventory->GetInventoryItems().size(),
            HealthBar::NumHearts,    hero->WearingBackpack, pad->CanUseSword()};
}

// A failed load ends this function but not the test that called it, as a gtest ASSERT returns just
// from the function it stands in.
void Enter(SceneFixture& f) {
    std::string error;
    ASSERT_TRUE(f.World().LoadScene("CharacterTestScene", &error)) << error;
    f.StepSeconds(1.5f);
}

// Walks the hero up to the item, then taps it on the screen until it is gone.
bool TapUntilTaken(SceneFixture& f, const std::string& name) {
    // False means the item was not found at the start or was still there after the last tap.
    Object* item = f.Find("Items/" + name);
    if (!item) return false;
    Vec3 at = item->GetTransform().Position();
    GameManager::CurrentPlayerCharacter->GetComponent<NavAgent>()->Warp(
        at + Vec3(4, -0.35f, 2));  // beside it, out of the line of sight
    f.StepSeconds(1.0f);
    // An item counts as taken once it is inactive or has no parent. Up to four taps are tried, and
    // the loop stops as soon as one has worked.
    for (int attempt = 0; attempt < 4 && item->ActiveInHierarchy() && item->GetTransform().Parent();
         ++attempt) {
        // The screen point is worked out anew for each tap, so it stays right if the camera or the
        // item has moved since the last one.
        Vec3 p = Camera::Main()->WorldToScreenPoint(item->GetTransform().Position());
        f.Input().TouchDown(0, {p.x, p.y});
        // One frame passes between press and release, so the game sees the finger down before it
        // is lifted.
        f.Step(1);
        f.Input().TouchUp(0);
        f.StepSeconds(0.3f);
    }
    return !item->ActiveInHierarchy() || !item->GetTransform().Parent();
}

TEST(CharacterSceneItems, TheHeroTapsItemsOfEveryKindAndHasThemBackAfterASaveAndARestart) {
    std::map<std::string, std::vector<uint8_t>> files;
    Progress before;
    {
        // This fixture lives in its own block, so the first scene is torn down before the second
        // is built, as in a restart.
        SceneFixture f;
        Enter(f);
        // The bread comes last because taking it saves the game, and that save has to hold the
        // items tapped before it.
        for (const char* name :
             {"Backpack Item", "Sword Item", "Money 5", "Key Blue 1", "BBs Box", "Banana", "Sweet Bread"})
            EXPECT_TRUE(TapUntilTaken(f, name)) << name;
        before = Now();
        EXPECT_GE(before.Money, 5);
        EXPECT_GE(before.Keys[KeyColor::Blue], 1);
        EXPECT_GE(before.Carried, 1u);
        EXPECT_TRUE(before.Backpack && before.Sword);
        EXPECT_EQ(before.Hearts, 4);  // the bread saved the game
        // Pending writes are finished first; otherwise the loop below could copy a folder that
        // lacks the latest save.
        Files::Flush();
        for (const auto& entry : std::filesystem::directory_iterator(f.DataDir()))
            if (entry.is_regular_file())
                files[entry.path().filename().string()] = *Files::ReadAll(entry.path().string());
    }
    SceneFixture g;
    // The saved files go into the new data folder before the scene is entered, so that its start
    // finds them.
    for (const auto& [name, bytes] : files)
        ASSERT_TRUE(Files::WriteAll(g.DataDir() + "/" + name, bytes));
    Enter(g);
    Progress after = Now();
    EXPECT_FLOAT_EQ(after.Money, before.Money);
    EXPECT_EQ(after.Keys, before.Keys);
    EXPECT_EQ(after.Carried, before.Carried);
    EXPECT_EQ(after.Hearts, before.Hearts);
    EXPECT_TRUE(after.Backpack && after.Sword);
    // Items already taken must not be offered again, or a restart would hand out the money and the
    // sword a second time.
    EXPECT_FALSE(g.Find("Items/Money 5"));
    EXPECT_FALSE(g.Find("Items/Sword Item"));
}

}  // namespace

namespace {

// Tapped from beside it, the scene's soda machine drops a soda onto the floor for a dollar.
TEST(CharacterSceneStore, ATapOnTheSodaMachineBuysASodaThatDropsToTheFloor) {
    SceneFixture f;
    Enter(f);
    Object* machine = f.Find("Soda Machine");
    ASSERT_NE(machine, nullptr);
    // A fixed balance makes the price visible: 5 before the tap and 4 after it.
    Inventory::MoneyBalance = 5;
    GameManager::CurrentPlayerCharacter->GetComponent<NavAgent>()->Warp(machine->GetTransform().Position() +
                                                                        Vec3(3, -1.2f, -3));
    f.StepSeconds(1.0f);
    // The tap is aimed 1.2 units along z from the machine's origin, not at the origin itself.
    Vec3 p = Camera::Main()->WorldToScreenPoint(machine->GetTransform().Position() + Vec3(0, 0, 1.2f));
    f.Input().TouchDown(0, {p.x, p.y});
    f.Step(1);
    f.Input().TouchUp(0);
    f.StepSeconds(1.5f);
    EXPECT_EQ(machine->GetComponent<VendingMachine>()->sodasDispensed, 1);
    EXPECT_NEAR(Inventory::MoneyBalance, 4, 1e-4f);
    // The machine is expected to have one child of its own, with the soda added after it at index
    // 1. The check is fatal because the next line would otherwise ask for a child that may not
    // exist.
    ASSERT_EQ(machine->GetTransform().ChildCount(), 2u);
    Object& soda = machine->GetTransform().GetChild(1);
    EXPECT_LT(soda.GetTransform().Position().y, 0.6f) << "on the floor";
}

}  // namespace

namespace {

TEST(CharacterSceneMenu, TheHudsMenuButtonOpensTheNotebookAndItsButtonsTurnToTheSettings) {
    SceneFixture f;
    Enter(f);
    Object* menu = f.Find("Canvas/GamePanel/Menu Button");
    ASSERT_NE(menu, nullptr);
    // Click presses the button directly, without a touch or a screen position; the same button
    // closes the notebook further down.
    menu->GetComponent<Button>()->Click();
    f.StepSeconds(1.2f);
    Notebook* book = UIManager::Current()->Notebook.Get();
    ASSERT_TRUE(book && book->IsShowing());
    EXPECT_EQ(book->CurrentPage(), 1);
    f.Find("Main Camera/Notebook/Leaves/Leaf 1/Sheet/Settings Button")->GetComponent<Button>()->Click();
    f.StepSeconds(0.6f);
    EXPECT_EQ(book->CurrentPage(), 3);
    menu->GetComponent<Button>()->Click();
    f.StepSeconds(1.2f);
    EXPECT_FALSE(book->IsShowing());
}

}  // namespace

namespace {

// The centre of a UI element on the screen, in pixels.
Vec2 ScreenCentre(Object* element) {
    // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre. On a screen-space
    // canvas that is already in pixels; elsewhere the main camera has to project it.
    std::array<Vec3, 4> c = element->GetComponent<RectTransform>()->WorldCorners();
    Vec3 mid = (c[0] + c[2]) * 0.5f;
    if (element->GetComponentInParent<Canvas>()->ScreenSpace()) return {mid.x, mid.y};
    Vec3 p = Camera::Main()->WorldToScreenPoint(mid);
    return {p.x, p.y};
}

// Touches the element where it is drawn, so the touch has to find its way to the button, unlike a
// direct Click. The step after the release lets the game act on it before the caller checks. A
// missing element fails the test but returns just from here.
void Tap(SceneFixture& f, const std::string& path) {
    Object* element = f.Find(path);
    ASSERT_NE(element, nullptr) << path;
    Vec2 at = ScreenCentre(element);
    f.Input().TouchDown(0, at);
    f.Step(1);
    f.Input().TouchUp(0);
    f.Step(1);
}

// Starts with the hero already owning a backpack, money, a key piece, ammo and two pieces of
// fruit, put straight into the inventory without walking or tapping.
class CharacterSceneBackpack : public ::testing::Test {
protected:
    void SetUp() override {
        Enter(f);
        BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
        // The items are looked up before the first is added, so no search depends on what adding
        // does to the scene.
        std::vector<ConsumableItem*> taken;
        for (const char* name : {"Backpack Item", "Money 5", "Key Blue 1", "BBs Box", "Banana", "Apple"})
            taken.push_back(Get<ConsumableItem>(f, std::string("Items/") + name));
        for (ConsumableItem* item : taken)
            if (item) hero->Inventory->AddInventoryItem(item, false);
        screen = InventoryManager::Current();
        ASSERT_NE(screen, nullptr);
        panel = UIManager::Current()->GamePanel.Get();
    }
    // A closed sub-screen is inactive, which a search by name does not find: the screen's own fields do.
    bool Active(const std::string& subScreen) {
        // A name that is not one of the four sub-screens falls through to the main buttons, so a
        // misspelt one would quietly check "Main".
        Object* o = subScreen == "Items"       ? &screen->ItemsScreen->GetObject()
                    : subScreen == "Ammo"      ? &screen->SlingshotAmmoScreen->GetObject()
                    : subScreen == "Cassettes" ? &screen->StepkidScreen->GetObject()
                    : subScreen == "Powers"    ? screen->DuveruScreen.Get()
                                               : screen->MainScreen.Get();
        return o->ActiveSelf();
    }

    static inline const std::string kScreen = "Main Camera/Backpack Screen/";
    // Owns the world that the two pointers below point into, so they are valid no longer than it
    // is.
    SceneFixture f;
    InventoryManager* screen = nullptr;
    GamePanel* panel = nullptr;
};

TEST_F(CharacterSceneBackpack, TheHudsButtonOpensTheBackpackAndEachMainButtonItsSubScreen) {
    Tap(f, "Canvas/GamePanel/Backpack Button");
    f.StepSeconds(1);
    // Set while the backpack is open but before the items screen is, whose text must then read
    // "$12.50".
    Inventory::MoneyBalance = 12.5f;
    ASSERT_TRUE(screen->IsShowing());
    EXPECT_FALSE(panel->IsShowing());
    EXPECT_NEAR(glm::distance(f.Find("Main Camera/Backpack Screen")->GetTransform().LocalPosition(),
                              screen->Approach().enabledPosition),
                0, 0.01f);

    // Each sub-screen opens over the main buttons, which are gone once they have shrunk away, and
    // its back button brings them back.
    auto open = [&](const char* button, const char* subScreen) {
        SCOPED_TRACE(subScreen);
        Tap(f, kScreen + "Main/" + button);
        // The main buttons shrink before they go inactive, so their absence is checked after this
        // wait.
        f.StepSeconds(0.5f);
        EXPECT_TRUE(Active(subScreen));
        EXPECT_FALSE(Active("Main"));
    };
    auto back = [&](const char* subScreen) {
        SCOPED_TRACE(subScreen);
        Tap(f, kScreen + subScreen + "/Back Button");
        EXPECT_FALSE(Active(subScreen));
        EXPECT_TRUE(Active("Main"));
        // Going back switches the screens at once, but the main buttons need time to grow back
        // before the next tap can aim at them.
        f.StepSeconds(0.6f);
    };

    open("Items Button", "Items");
    ItemsScreen* items = screen->ItemsScreen.Get();
    Inventory* inventory = GameManager::CurrentPlayerCharacter->Inventory.Get();
    // Six things were added, yet two are listed: the banana and the apple. The others went
    // elsewhere, such as the money balance, the keys and the ammo.
    ASSERT_EQ(inventory->GetInventoryItems().size(), 2u);
    EXPECT_EQ(items->Slots()[0]->ConsumableItem(), inventory->GetInventoryItems()[0].ConsumableItem.Get());
    // Two items fill slots 0 and 1, which leaves slot 2 as the first empty one.
    EXPECT_EQ(items->Slots()[2]->ConsumableItem(), nullptr);
    EXPECT_EQ(Get<Text>(f, kScreen + "Items/Money")->GetText(), "$12.50");
    EXPECT_EQ(Get<Image>(f, kScreen + "Items/Key Blue/Piece 0")->GetColor(), (Color{0, 0, 1, 1}));
    EXPECT_EQ(f.Find(kScreen + "Items/Preview")->GetTransform().ChildCount(), 1u);
    back("Items");

    open("Ammo Button", "Ammo");
    int bbs = 0;
    // Entries may be null or lack ammo, so both are tested first. Without a BBs entry the count
    // stays 0 and the check after the loop fails.
    for (const auto& entry : inventory->GetAmmoInventoryItems())
        if (entry && entry->RangedAmmo && entry->RangedAmmo->Type == RangedAmmoType::BBs) bbs = entry->Count;
    EXPECT_GT(bbs, 0);
    EXPECT_EQ(Get<Text>(f, kScreen + "Ammo/BBs Count")->GetText(), "x" + std::to_string(bbs));
    back("Ammo");

    open("Powers Button", "Powers");
    back("Powers");

    open("Cassette Button", "Cassettes");
    EXPECT_EQ(Get<Text>(f, kScreen + "Cassettes/Song")->GetText(), "");

    // Closes the backpack straight from a sub-screen, which must shut that sub-screen as well.
    Tap(f, kScreen + "Close Button");
    EXPECT_FALSE(screen->IsShowing());
    EXPECT_FALSE(Active("Cassettes"));
    f.StepSeconds(1);
    EXPECT_TRUE(panel->IsShowing());
}

TEST_F(CharacterSceneBackpack, ABackpackReopenedRightAfterClosingKeepsTheHudAwayAndItsMainButtons) {
    Tap(f, "Canvas/GamePanel/Backpack Button");
    f.StepSeconds(1);
    Tap(f, kScreen + "Close Button");
    // Reopens after 0.2 seconds, well short of the second the previous test waits for the HUD's
    // return, so closing and opening overlap.
    f.StepSeconds(0.2f);
    Tap(f, "Canvas/GamePanel/Backpack Button");
    f.StepSeconds(1);
    EXPECT_TRUE(screen->IsShowing());
    EXPECT_FALSE(panel->IsShowing());
    EXPECT_TRUE(Active("Main"));
    // Full scale shows that the main buttons were not left shrunk by the interrupted close.
    EXPECT_EQ(f.Find(kScreen + "Main/Items Button")->GetTransform().LocalScale(), Vec3(1));
}

TEST_F(CharacterSceneBackpack, TheQuickSlotHoldsTheFirstItemAndATapOnItUsesOne) {
    ItemsScreen* items = screen->ItemsScreen.Get();
    items->AutoSetQuickslot();  // the scene's own call came before the items were taken
    ItemsScreenSlot* quick = items->QuickSlot.Get();
    ASSERT_NE(quick->ConsumableItem(), nullptr);
    EXPECT_EQ(quick->ConsumableItem()->Type, ConsumableItemType::Banana);
    EXPECT_EQ(quick->ConsumableItem()->GetTransform().Parent(), &quick->GetObject());
    // Hidden three button heights above its place.
    EXPECT_NEAR(quick->Approach().disabledPosition.y - quick->Approach().enabledPosition.y, 1.5f, 1e-4f);

    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    int health = hero->Health;
    f.Step();  // the slot's button follows its item
    quick->Button->Click();
    EXPECT_GT(hero->Health, health);
    // Using the banana leaves one of the two items, and the slot then refills itself with the
    // apple without another call to AutoSetQuickslot.
    ASSERT_EQ(hero->Inventory->GetInventoryItems().size(), 1u);
    ASSERT_NE(quick->ConsumableItem(), nullptr);
    EXPECT_EQ(quick->ConsumableItem()->Type, ConsumableItemType::Apple) << "the banana was the last";

    // The menu hides the quick slot and brings it back.
    Tap(f, "Canvas/GamePanel/Menu Button");
    f.StepSeconds(1.5f);
    // Compared by distance with a small tolerance, since the slot slides to its place and need not
    // land on it exactly.
    EXPECT_NEAR(glm::distance(quick->GetTransform().LocalPosition(), quick->Approach().disabledPosition), 0,
                0.01f);
    Tap(f, "Canvas/GamePanel/Menu Button");
    f.StepSeconds(1.5f);
    EXPECT_NEAR(glm::distance(quick->GetTransform().LocalPosition(), quick->Approach().enabledPosition), 0,
                0.01f);
}

}  // namespace
