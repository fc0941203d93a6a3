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
#include "interface/inventory/Inventory.h"
#include "interface/screens/Notebook.h"
#include "interface/store/VendingMachine.h"
#include "platform/core/Files.h"
#include "platform/navigation/NavAgent.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "tests/support/SceneFixture.h"

using namespace platform;
using vovo::test::SceneFixture;

namespace {

struct Progress {
    float Money = 0;
    std::map<KeyColor, int> Keys;
    size_t Carried = 0;
    int Hearts = 0;
    bool Backpack = false;
    bool Sword = false;
};

Progress Now() {
    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    ButtonPad* pad = UIManager::Current()->GamePanel->ButtonPad.Get();
    return {Inventory::MoneyBalance, Inventory::KeyCounts,  hero->Inventory->GetInventoryItems().size(),
            HealthBar::NumHearts,    hero->WearingBackpack, pad->CanUseSword()};
}

void Enter(SceneFixture& f) {
    std::string error;
    ASSERT_TRUE(f.World().LoadScene("CharacterTestScene", &error)) << error;
    f.StepSeconds(1.5f);
}

// Walks the hero up to the item, then taps it on the screen until it is gone.
bool TapUntilTaken(SceneFixture& f, const std::string& name) {
    Object* item = f.Find("Items/" + name);
    if (!item) return false;
    Vec3 at = item->GetTransform().Position();
    GameManager::CurrentPlayerCharacter->GetComponent<NavAgent>()->Warp(
        at + Vec3(4, -0.35f, 2));  // beside it, out of the line of sight
    f.StepSeconds(1.0f);
    for (int attempt = 0; attempt < 4 && item->ActiveInHierarchy() && item->GetTransform().Parent();
         ++attempt) {
        Vec3 p = Camera::Main()->WorldToScreenPoint(item->GetTransform().Position());
        f.Input().TouchDown(0, {p.x, p.y});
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
        SceneFixture f;
        Enter(f);
        for (const char* name :
             {"Backpack Item", "Sword Item", "Money 5", "Key Blue 1", "BBs Box", "Banana", "Sweet Bread"})
            EXPECT_TRUE(TapUntilTaken(f, name)) << name;
        before = Now();
        EXPECT_GE(before.Money, 5);
        EXPECT_GE(before.Keys[KeyColor::Blue], 1);
        EXPECT_GE(before.Carried, 1u);
        EXPECT_TRUE(before.Backpack && before.Sword);
        EXPECT_EQ(before.Hearts, 4);  // the bread saved the game
        for (const auto& entry : std::filesystem::directory_iterator(f.DataDir()))
            if (entry.is_regular_file())
                files[entry.path().filename().string()] = *Files::ReadAll(entry.path().string());
    }
    SceneFixture g;
    for (const auto& [name, bytes] : files)
        ASSERT_TRUE(Files::WriteAll(g.DataDir() + "/" + name, bytes));
    Enter(g);
    Progress after = Now();
    EXPECT_FLOAT_EQ(after.Money, before.Money);
    EXPECT_EQ(after.Keys, before.Keys);
    EXPECT_EQ(after.Carried, before.Carried);
    EXPECT_EQ(after.Hearts, before.Hearts);
    EXPECT_TRUE(after.Backpack && after.Sword);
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
    Inventory::MoneyBalance = 5;
    GameManager::CurrentPlayerCharacter->GetComponent<NavAgent>()->Warp(machine->GetTransform().Position() +
                                                                        Vec3(3, -1.2f, -3));
    f.StepSeconds(1.0f);
    Vec3 p = Camera::Main()->WorldToScreenPoint(machine->GetTransform().Position() + Vec3(0, 0, 1.2f));
    f.Input().TouchDown(0, {p.x, p.y});
    f.Step(1);
    f.Input().TouchUp(0);
    f.StepSeconds(1.5f);
    EXPECT_EQ(machine->GetComponent<VendingMachine>()->sodasDispensed, 1);
    EXPECT_NEAR(Inventory::MoneyBalance, 4, 1e-4f);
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
