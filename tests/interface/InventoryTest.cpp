/*
 * Picks up items from a loaded test level through the hero's inventory and checks what changes:
 * the events raised, the counts, the hidden objects, the weapon buttons and the saved files. The
 * fixture loads the level, lets it run a little and then takes the hero, the inventory and the
 * button pad out of it. Tests name an item and the fixture looks it up below one parent object. A
 * carried item leaves that parent, so a test that needs it afterwards fetches its pointer before
 * the pickup. The money balance, key counts and number of hearts are static, not part of the
 * inventory object.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "characters/weapons/RangedAmmo.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "core/save/InventoryState.h"
#include "core/save/SceneState.h"
#include "interface/controls/ButtonPad.h"
#include "interface/controls/GamePanel.h"
#include "interface/controls/UIManager.h"
#include "interface/hud/HealthBar.h"
#include "interface/hud/MoneyText.h"
#include "interface/inventory/AmmoInventoryItem.h"
#include "interface/inventory/Inventory.h"
#include "interface/inventory/MoneyFormat.h"
#include "interface/items/ConsumableItem.h"
#include "interface/screens/InventoryManager.h"
#include "platform/core/Files.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"

using namespace platform;
using vovo::test::EventLog;

namespace {

// gtest builds a new fixture for each test, so pickups made in one test do not use up the items of
// another.
class Pickups : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(f.LoadFixture("items-level")) << f.LastError();
        f.StepSeconds(1.2f);
        hero = GameManager::CurrentPlayerCharacter.Get();
        // A fatal failure in SetUp keeps the test body from running, so the tests use hero and
        // inventory without checking them again.
        ASSERT_NE(hero, nullptr);
        inventory = hero->Inventory.Get();
        ASSERT_NE(inventory, nullptr);
        pad = UIManager::Current()->GamePanel->ButtonPad.Get();
    }
    // Taken items are inactive, which the scene search does not see.
    ConsumableItem* Item(const std::string& name) {
        // Looks among the children of "Items" by name. A name that is not there fails the test and
        // gives null.
        Object* o = f.Find("Items")->GetTransform().Find(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->GetComponent<ConsumableItem>() : nullptr;
    }
    // The second argument asks for the pickup's events; with false the item is added silently.
    void Take(const std::string& name) { inventory->AddInventoryItem(Item(name), true); }
    // Sums over the entries of one kind. The total alone cannot tell one entry of 20 from two of
    // 10, so tests also check the number of entries.
    int AmmoOf(RangedAmmoType type) {
        int total = 0;
        for (auto& e : inventory->GetAmmoInventoryItems())
            if (e->RangedAmmo->Type == type) total += e->Count;
        return total;
    }

    vovo::test::SceneFixture f;
    BaseCharacter* hero = nullptr;
    Inventory* inventory = nullptr;
    ButtonPad* pad = nullptr;
};

// The cases share one level and run in the order listed, so an earlier pickup can change what a
// later one raises.
TEST_F(Pickups, EachKindRaisesItsEventsInOrderAndOnlyWhenAsked) {
    struct Case {
        const char* Item;
        std::vector<std::string_view> Events;
    } cases[] = {
        {"Banana 1", {GameEvents::ConsumablesPickupHealth}},
        {"Mind Chip", {GameEvents::ConsumablesPickupDuveruStuff}},
        {"Battery Bug 1", {GameEvents::InventoryPickUpItem}},  // no health bonus
        {"Money 1", {GameEvents::ConsumablesPickupMoney}},
        {"BBs Box 1", {GameEvents::WeaponBbsPickUp, GameEvents::InventoryPickUpItem}},
        {"Pencils Box", {GameEvents::WeaponPencilsPickUp, GameEvents::InventoryPickUpItem}},
        {"Key Blue 1", {GameEvents::ConsumablesPickupKey}},
        {"Sweet Bread 1", {GameEvents::ConsumablesHeartAdded}},
        {"Backpack Item", {GameEvents::InventoryPickUpItem}},
        {"Sword Item", {GameEvents::InventoryPickUpItem}},
        {"Slingshot Item", {GameEvents::InventoryPickUpItem}},
        // The gadget opens the backpack on its powers screen (the hero wears the backpack by now).
        {"Duveru Item",
         {GameEvents::InventoryOpenInventory, GameEvents::MenusMenuTick, GameEvents::InventoryPickUpItem}},
        {"Scepter Item", {GameEvents::EnvironmentNewWeapon}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Item);
        // A new log for each item holds the events of that pickup alone. The whole list is
        // compared, so an extra event or a changed order fails too.
        EventLog events;
        Take(c.Item);
        EXPECT_EQ(events.names, std::vector<std::string>(c.Events.begin(), c.Events.end()));
    }
    // The same two kinds raised a health and a key event above, when asked to.
    EventLog quiet;
    inventory->AddInventoryItem(Item("Banana 2"), false);
    inventory->AddInventoryItem(Item("Key Red 1"), false);
    EXPECT_TRUE(quiet.names.empty());
}

TEST_F(Pickups, ACarriedItemIsHiddenOnTheInterfaceLayerButStaysActiveForTheItemsScreen) {
    // Fetched before the pickup: once carried, the banana has no parent and Item() would no longer
    // find it under "Items".
    ConsumableItem* banana = Item("Banana 1");
    Take("Banana 1");
    Take("Apple 1");
    ASSERT_EQ(inventory->GetInventoryItems().size(), 2u);
    EXPECT_EQ(inventory->GetInventoryItems()[0].ConsumableItem.Get(), banana);
    EXPECT_FALSE(banana->IsVisible);
    EXPECT_TRUE(banana->GetObject().ActiveSelf());
    EXPECT_EQ(banana->GetObject().GetTransform().Parent(), nullptr);
    EXPECT_EQ(banana->GetObject().Layer(), 5);
    // The object stays active, so the renderer and the collider have to be switched off one by one
    // to take it out of the level.
    EXPECT_FALSE(banana->MeshRenderers.front()->Enabled());
    EXPECT_FALSE(banana->Collider->Enabled());
    EXPECT_EQ(banana->GetTransform().Position(), Vec3(-20, 0.3f, 20));
}

TEST_F(Pickups, MoneyAddsToTheBalanceAndShowsTheAmountWithTwoDecimalsAndGroups) {
    Take("Money 1");
    // The text shows the amount of the last pickup, not the balance: after the second one it reads
    // 1,000.00 while the balance is 1.5 + 1000 = 1001.5.
    EXPECT_EQ(MoneyText::Current()->ChildText->GetText(), "+$1.50");
    Take("Money 2");
    EXPECT_EQ(MoneyText::Current()->ChildText->GetText(), "+$1,000.00");
    EXPECT_EQ(MoneyText::Current()->ChildText->GetColor(), Color::Green());
    EXPECT_FLOAT_EQ(Inventory::MoneyBalance, 1001.5f);
    EXPECT_FALSE(Item("Money 1")->GetObject().ActiveSelf());
    EXPECT_FALSE(Item("Money 1")->IsVisible);
    // Floats of this size are 0.125 apart, so 1234567.891f is stored as 1234567.875 and rounds to
    // .88, not .89.
    EXPECT_EQ(money::FormatN2(1234567.891f), "1,234,567.88");
    EXPECT_EQ(money::FormatN2(0), "0.00");
}

TEST_F(Pickups, KeyPiecesCountByColourAndAreNeverCapped) {
    Take("Key Blue 1");
    Take("Key Blue 2");
    Take("Key Red 1");
    EXPECT_EQ(Inventory::KeyCounts.at(KeyColor::Blue), 2);
    EXPECT_EQ(Inventory::KeyCounts.at(KeyColor::Red), 1);
    // A colour has no entry until its first piece arrives, so it is looked up with count(); at()
    // would throw.
    EXPECT_EQ(Inventory::KeyCounts.count(KeyColor::Green), 0u);
    Inventory::KeyCounts[KeyColor::Blue] = 3;
    EXPECT_FALSE(Item("Key Blue 1")->GetObject().ActiveSelf());
    // Started after the three pickups, so their key events are not counted here.
    EventLog events;
    // Blue already has 3 pieces, red has 1 and green has no entry. The fill brings seven colours
    // to 3 and raises a single event for the lot.
    Inventory::FillKeyPieces();
    EXPECT_EQ(events.Count(GameEvents::ConsumablesPickupKey), 1u);
    EXPECT_EQ(Inventory::KeyCounts.size(), 7u);
    for (const auto& [colour, pieces] : Inventory::KeyCounts)
        EXPECT_EQ(pieces, 3);
}

TEST_F(Pickups, AmmunitionJoinsTheEntryOfItsKindOrStartsOne) {
    // BBs have an entry from the start, so two boxes raise its count to 20 and add no entry.
    // Pencils have none, so their first box adds one.
    size_t entries = inventory->GetAmmoInventoryItems().size();
    Take("BBs Box 1");
    Take("BBs Box 2");
    EXPECT_EQ(AmmoOf(RangedAmmoType::BBs), 20);
    EXPECT_EQ(inventory->GetAmmoInventoryItems().size(), entries);
    Take("Pencils Box");
    EXPECT_EQ(inventory->GetAmmoInventoryItems().size(), entries + 1);
    inventory->AddAmmoInventoryItem(
        vovo::test::Get<RangedAmmo>(f, "Ranged Ammo Instances/Pencils Ranged Ammo"), 4);
    // The box brought 6 pencils and the direct call 4 more, which join the same entry.
    EXPECT_EQ(AmmoOf(RangedAmmoType::Pencils), 10);
    EXPECT_EQ(inventory->GetAmmoInventoryItems().size(), entries + 1);
    // A missing entry and one with a count of zero both sum to 0, so this check holds whether
    // clearing drops the entries or empties them.
    inventory->ClearAmmoInventory();
    EXPECT_EQ(AmmoOf(RangedAmmoType::BBs) + AmmoOf(RangedAmmoType::Pencils) + AmmoOf(RangedAmmoType::Marbles),
              0);
}

TEST_F(Pickups, AnAmmunitionItemWithoutAKindIsLoggedAndLeftLying) {
    EventLog events;
    Take("Marble Bag");
    // Take asks for events as usual, so an empty log means that the item was turned down before
    // any were raised.
    EXPECT_TRUE(events.names.empty());
    EXPECT_TRUE(Item("Marble Bag")->GetObject().ActiveSelf());
    EXPECT_TRUE(Item("Marble Bag")->IsVisible);
    EXPECT_TRUE(f.Log().Contains("Marble Bag", LogLevel::Warning));
}

TEST_F(Pickups, WeaponsAndTheGadgetJoinTheCarouselOnceEvenWhenPickedUpTwice) {
    // The pad may already hold buttons, so the later checks are relative to this number.
    size_t buttons = pad->ActiveWeaponButtons.size();
    Take("Sword Item");
    Take("Sword Item Again");
    EXPECT_TRUE(pad->CanUseSword());
    EXPECT_EQ(pad->ActiveWeaponButtons.size(), buttons + 1);
    EXPECT_FALSE(Item("Sword Item")->GetObject().ActiveSelf());
    EXPECT_TRUE(Item("Sword Item")->IsVisible);  // the inactive object keeps it out of the scene record
    Take("Slingshot Item");
    Take("Scepter Item");
    Take("Duveru Item");
    EXPECT_TRUE(pad->CanUseSlingshot() && pad->CanUseScepter() && pad->CanUseDuveru());
    // Four more than at the start: one for the two swords together, then slingshot, scepter and
    // gadget.
    EXPECT_EQ(pad->ActiveWeaponButtons.size(), buttons + 4);
    // This test takes no backpack, so the screen is compared with what the hero wears instead of a
    // fixed answer.
    EXPECT_EQ(InventoryManager::Current()->IsShowing(), hero->WearingBackpack);
    // The gadget's page opens with the screen, and stays shut when the screen refuses to open.
    EXPECT_EQ(InventoryManager::Current()->DuveruScreen->ActiveSelf(), hero->WearingBackpack);
}

TEST_F(Pickups, TheBackpackIsWornAndShown) {
    Take("Backpack Item");
    EXPECT_TRUE(hero->WearingBackpack);
    // The flag alone would pass with the backpack undrawn, so its renderer is checked as well.
    EXPECT_TRUE(vovo::test::Get<MeshRenderer>(f, "Vovo/Backpack")->Enabled());
}

TEST_F(Pickups, TheHeartBreadAddsAHeartHealsAndSavesTheGame) {
    // Read before the pickup because the bread changes this static number.
    int hearts = HealthBar::NumHearts;
    Take("Sweet Bread 1");
    EXPECT_EQ(HealthBar::NumHearts, hearts + 1);
    // Each heart is worth 30 health, and the new one is filled too: going from 3 hearts to 4 would
    // give 120.
    EXPECT_EQ(hero->Health, 30 * (hearts + 1));
    EXPECT_FALSE(Item("Sweet Bread 1")->GetObject().ActiveSelf());
    EXPECT_TRUE(Files::Exists(SceneState::FilePath(f.World().ActiveSceneName())));
    EXPECT_TRUE(Files::Exists(InventoryState::FilePath()));
}

TEST_F(Pickups, RemovingAnItemTakesTheFirstEntryOfItsType) {
    // The three pointers are fetched first, since carried items can no longer be found by name.
    ConsumableItem* banana1 = Item("Banana 1");
    ConsumableItem* apple = Item("Apple 1");
    ConsumableItem* banana2 = Item("Banana 2");
    for (ConsumableItem* item : {banana1, apple, banana2})
        inventory->AddInventoryItem(item, true);
    // The argument only tells the type. The list is banana1, apple, banana2, so passing banana2
    // removes banana1, and banana2 itself stays in the list.
    inventory->RemoveInventoryItem(banana2);
    const auto& left = inventory->GetInventoryItems();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].ConsumableItem.Get(), apple);
    EXPECT_EQ(left[1].ConsumableItem.Get(), banana2);
    EXPECT_FALSE(banana1->GetObject().ActiveSelf());
    inventory->RemoveInventoryItem(Item("Mind Chip"));  // not carried: nothing
    EXPECT_EQ(inventory->GetInventoryItems().size(), 2u);
}

}  // namespace
