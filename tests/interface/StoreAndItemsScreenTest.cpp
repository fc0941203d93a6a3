/*
 * Exercises buying, carrying and using items in one shop scene: a vending machine and a store take
 * money from a static balance, and the backpack's screens show and use what the hero's inventory
 * holds. Most tests put items from the scene into the inventory, set the balance, call the handler
 * behind a button, then compare the inventory, the on-screen text and the recorded events. The
 * order of taking matters, because the grid, the first selection and the quick slot all follow the
 * order of the inventory.
 */
#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "core/audio/CassetteTape.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "interface/hud/BatteryBugGuage.h"
#include "interface/hud/DuveruRecticle.h"
#include "interface/hud/MoneyText.h"
#include "interface/inventory/Inventory.h"
#include "interface/items/ConsumableItem.h"
#include "interface/screens/InventoryManager.h"
#include "interface/screens/ItemsScreen.h"
#include "interface/screens/ItemsScreenSlot.h"
#include "interface/store/StorePanel.h"
#include "interface/store/VendingMachine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"

using namespace platform;

namespace vovo::test {
namespace {

// The raw pointers below point into the loaded scene and are not owned, so they hold only as long
// as the fixture keeps that scene.
class Shop : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(f.LoadFixture("shop")) << f.LastError();
        hero = Get<BaseCharacter>(f, "Vovo");
        // Set before the first step, so the scene's components find a player character when they
        // start.
        GameManager::CurrentPlayerCharacter = hero;
        f.Step();
        inventory = hero->Inventory.Get();
        screen = Get<InventoryManager>(f, "Backpack Screen");
        items = screen->ItemsScreen.Get();
    }
    // Uses the item object that stands in the scene, so a name must exist under "Items", and two
    // of a kind need two objects, such as "Apple 1" and "Apple 2".
    void Take(const std::string& name) {
        inventory->AddInventoryItem(Get<ConsumableItem>(f, "Items/" + name), false);
    }
    // Keeps the inventory's order and repeats, so comparing with a list checks the order as well
    // as the content.
    std::vector<ConsumableItemType> Carried() {
        std::vector<ConsumableItemType> out;
        for (const auto& entry : inventory->GetInventoryItems())
            out.push_back(entry.ConsumableItem->Type);
        return out;
    }
    // Reads the notice through the current money text, which the scene must therefore contain.
    std::string Notice() { return MoneyText::Current()->ChildText->GetText(); }
    // Counts by the exact name given to a copy, so the template itself is left out. Each
    // comparison adds 1 or 0.
    int Sodas() {
        int n = 0;
        for (auto* item : f.World().FindObjectsOfType<ConsumableItem>())
            n += item->GetObject().Name() == "Root Template(Clone)";
        return n;
    }

    SceneFixture f;
    EventLog events;
    BaseCharacter* hero = nullptr;
    Inventory* inventory = nullptr;
    InventoryManager* screen = nullptr;
    ItemsScreen* items = nullptr;
};

using T = ConsumableItemType;

TEST_F(Shop, TheMachineSellsOnlyForMoreThanADollarAndOnceASecond) {
    auto* machine = Get<VendingMachine>(f, "Soda Machine");
    ASSERT_EQ(machine->sodas.size(), 1u) << "only the soda templates";
    // The limit is strict: 1.00 sells nothing, while 1.01 sells one soda for a dollar and leaves
    // 0.01.
    Inventory::MoneyBalance = 1.00f;
    machine->SpawnSoda();
    EXPECT_EQ(Sodas(), 0) << "exactly a dollar buys nothing";
    EXPECT_EQ(events.Count(GameEvents::ConsumablesVendingMachineSoda), 0u);
    Inventory::MoneyBalance = 1.01f;
    machine->SpawnSoda();
    machine->SpawnSoda();  // within the cool-down
    EXPECT_EQ(Sodas(), 1);
    EXPECT_NEAR(Inventory::MoneyBalance, 0.01f, 1e-5f);
    EXPECT_EQ(Notice(), "-$1.00");
    EXPECT_EQ(events.Count(GameEvents::ConsumablesVendingMachineSoda), 1u);
    Object* soda = f.Find("Soda Machine/Root Template(Clone)");
    ASSERT_NE(soda, nullptr);
    EXPECT_TRUE(soda->ActiveSelf());
    float y = soda->GetTransform().Position().y;
    // Only a change in height is checked, so the copy must be falling freely rather than resting
    // where it was made.
    f.StepSeconds(0.3f);
    EXPECT_LT(soda->GetTransform().Position().y, y) << "the soda drops out of the slot";
}

TEST_F(Shop, TheMachineSellsTenSodasAScene) {
    auto* machine = Get<VendingMachine>(f, "Soda Machine");
    Inventory::MoneyBalance = 100;
    // Waiting 1.05 s clears the cool-down each time, so the eleventh try fails on the scene's
    // limit alone: ten sodas are sold and 100 becomes 90.
    for (int i = 0; i < 11; ++i) {
        machine->SpawnSoda();
        f.StepSeconds(1.05f);
    }
    EXPECT_EQ(machine->sodasDispensed, 10);
    EXPECT_NEAR(Inventory::MoneyBalance, 90, 1e-4f);
}

TEST_F(Shop, AMachineWithoutSodasSellsNothingAndSaysSo) {
    auto* machine = Get<VendingMachine>(f, "Soda Machine");
    // Emptied after start-up, so the check for a missing soda has to happen at the sale. It must
    // also come before the charge, since the balance stays at 5.
    machine->sodas.clear();
    Inventory::MoneyBalance = 5;
    machine->SpawnSoda();
    EXPECT_EQ(Inventory::MoneyBalance, 5);
    EXPECT_EQ(f.Log().Count("Soda Machine has no sodas to sell"), 1u);
}

TEST_F(Shop, TheStoreOffersThePowersForTheirChipsAndTheStimpackFromADollar) {
    auto* store = Get<StorePanel>(f, "Canvas/Store");
    auto button = [&](const char* name) { return Get<Button>(f, std::string("Canvas/Store/") + name); };
    // The chips are taken along the way: first none, then the mind-control chip, then both.
    struct Case {
        float balance;
        const char* take;
        bool mind, push, stimpack;
    } cases[] = {
        {0.99f, nullptr, false, false, false},    {1.00f, nullptr, false, false, true},
        {20.00f, nullptr, false, false, true},    {0, "Mind Chip", true, false, false},
        {19.99f, "Push Chip", true, false, true}, {20.00f, nullptr, true, true, true},
    };
    // Chips stay in the inventory from row to row, so the order of the cases matters: the mind
    // chip counts from the fourth row on, the push chip from the fifth. Push needs both chip and
    // money: 20.00 without the chip is refused, so is 19.99 with it, and 20.00 with it is
    // accepted. Mind needs only its chip, even at a balance of 0.
    for (const Case& c : cases) {
        if (c.take) Take(c.take);
        Inventory::MoneyBalance = c.balance;
        store->SetButtons();
        EXPECT_EQ(button("Mind")->Interactable, c.mind) << c.balance;
        EXPECT_EQ(button("Push")->Interactable, c.push) << c.balance;
        EXPECT_EQ(button("Stimpack")->Interactable, c.stimpack) << c.balance;
        // A button that cannot be used is also dimmed to 0.3, both its picture and its label, and
        // comes back to 1 when it can.
        EXPECT_FLOAT_EQ(Get<Text>(f, "Canvas/Store/Push/Label")->GetColor().a, c.push ? 1 : 0.3f);
        EXPECT_FLOAT_EQ(Get<Image>(f, "Canvas/Store/Push")->GetColor().a, c.push ? 1 : 0.3f);
    }
    Inventory::MoneyBalance = 1234.5f;
    store->SetButtons();
    // The balance is written with a thousands separator and always two decimals: 1234.5 becomes
    // 1,234.50.
    EXPECT_EQ(Get<Text>(f, "Canvas/Store/Balance")->GetText(), "You have $1,234.50");
}

TEST_F(Shop, BuyingThePushPullPowerUsesTheChipAndTwentyDollars) {
    auto* store = Get<StorePanel>(f, "Canvas/Store");
    Take("Push Chip");
    Inventory::MoneyBalance = 20;
    // Changing the balance directly does not refresh the buttons, so the store has to be asked to.
    store->SetButtons();
    ASSERT_TRUE(Get<Button>(f, "Canvas/Store/Push")->Interactable);
    store->EnablePushPullPower();
    EXPECT_TRUE(Get<DuveruRecticle>(f, "Selector")->PushPullPowerUnlocked);
    EXPECT_TRUE(Carried().empty());
    EXPECT_EQ(Inventory::MoneyBalance, 0);
    EXPECT_EQ(Notice(), "-$20.00");
    // No refresh is requested here: the purchase updates the buttons itself, and with chip and
    // money gone this one is off.
    EXPECT_FALSE(Get<Button>(f, "Canvas/Store/Push")->Interactable);
    EXPECT_EQ(events.Count(GameEvents::DuveruDuveruNewPower), 1u);
}

TEST_F(Shop, TheMindControlPowerIsFreeAndAStimpackFloorsTheBalanceAtZero) {
    auto* store = Get<StorePanel>(f, "Canvas/Store");
    Take("Mind Chip");
    store->EnableMindControlPower();
    EXPECT_TRUE(Get<DuveruRecticle>(f, "Selector")->MindControlPowerUnlocked);
    EXPECT_TRUE(Carried().empty());
    // The price of 5 is more than the 3 held. The sale still goes through, the notice names the
    // full price, and the balance stops at 0 instead of -2.
    Inventory::MoneyBalance = 3;
    store->BuyStimpack();
    EXPECT_EQ(Notice(), "-$5.00");
    EXPECT_EQ(Inventory::MoneyBalance, 0);
    EXPECT_EQ(Carried(), (std::vector<T>{T::DaredevStimpack}));
}

TEST_F(Shop, TheItemsGridShowsTheCarriedItemsAndSelectsTheFirstSilently) {
    Take("Apple 1");
    Take("Apple 2");
    Take("Bug");
    Inventory::MoneyBalance = 12.5f;
    Inventory::KeyCounts[KeyColor::Blue] = 1;
    // The backpack is shown first and its items page second; the page fills its slots from the
    // inventory when it opens.
    screen->Show();
    screen->ShowItemsScreen();
    const auto& slots = items->Slots();
    ASSERT_EQ(slots.size(), 4u);
    // Slots follow the inventory entry by entry, so two apples take two slots rather than being
    // stacked.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(slots[i]->ConsumableItem(), inventory->GetInventoryItems()[i].ConsumableItem.Get()) << i;
    EXPECT_EQ(slots[3]->ConsumableItem(), nullptr);
    // The grid holds the carried object itself, moved under the slot, whereas the preview gets a
    // child of its own.
    EXPECT_EQ(slots[0]->ConsumableItem()->GetTransform().Parent(), &slots[0]->GetObject());
    EXPECT_EQ(Get<Text>(f, "Backpack Screen/Items/Money")->GetText(), "$12.50");
    EXPECT_EQ(Get<Text>(f, "Backpack Screen/Items/Name")->GetText(), "Apple");
    EXPECT_EQ(f.Find("Backpack Screen/Items/Preview")->GetTransform().ChildCount(), 1u);
    // Opening the page selects slot 0 without an event; the click on slot 2 below raises the first
    // one.
    EXPECT_EQ(events.Count(GameEvents::InventorySelectInInventory), 0u);
    EXPECT_EQ(Get<Image>(f, "Backpack Screen/Items/Blue Key/P0")->GetColor(), (Color{0, 0, 1, 1}));
    slots[2]->Button->Click();
    EXPECT_EQ(Get<Text>(f, "Backpack Screen/Items/Name")->GetText(), "Battery Bug");
    EXPECT_EQ(events.Count(GameEvents::InventorySelectInInventory), 1u);
}

TEST_F(Shop, UsingAnItemAppliesItsBonusAndRemovesOneOfItsType) {
    // Taken first, so the page selects it on opening and the first use applies to it.
    Take("Bug");
    Take("Stimpack");
    BatteryBugGuage::BatteryBugJuice = 40;
    screen->Show();
    screen->ShowItemsScreen();
    // The juice goes from 40 to 100 and the bug leaves the inventory. The selection then moves to
    // the stimpack, which is why the next use needs no click between.
    items->UseButtonClick();
    EXPECT_EQ(BatteryBugGuage::BatteryBugJuice, 100);
    EXPECT_EQ(events.Count(GameEvents::DuveruBatteryBugGreen), 1u);
    EXPECT_EQ(Carried(), (std::vector<T>{T::DaredevStimpack}));
    items->UseButtonClick();  // health has no cap from items
    EXPECT_EQ(hero->Health, 180);
    EXPECT_EQ(events.Count(GameEvents::ConsumablesHealthUpLarge), 1u);
    EXPECT_TRUE(Carried().empty());
    // With the last item used, the preview is emptied too, and the calls that follow must cope
    // with having no selection.
    EXPECT_EQ(f.Find("Backpack Screen/Items/Preview")->GetTransform().ChildCount(), 0u);
    items->UseButtonClick();  // nothing selected any more
    EXPECT_EQ(hero->Health, 180);
    items->QuickslotSetButtonClick();  // the preview copy is gone: nothing to set
    EXPECT_EQ(items->QuickSlot->ConsumableItem(), nullptr);
}

TEST_F(Shop, APowerChipIsNotUsedButInstalled) {
    Take("Mind Chip");
    screen->Show();
    screen->ShowItemsScreen();
    // Using a chip leaves it in the inventory and its power locked; only the install call below
    // spends it and unlocks the power.
    items->UseButtonClick();
    EXPECT_EQ(Carried(), (std::vector<T>{T::DuveruMindControl}));
    EXPECT_FALSE(Get<DuveruRecticle>(f, "Selector")->MindControlPowerUnlocked);
    items->InstallMindControlPower();
    EXPECT_TRUE(Carried().empty());
    EXPECT_TRUE(Get<DuveruRecticle>(f, "Selector")->MindControlPowerUnlocked);
}

TEST_F(Shop, TheQuickSlotTakesEntryZeroWhenItsLastItemIsUsed) {
    Take("Apple 1");
    Take("Bandage");
    f.StepSeconds(1.1f);  // filled a second after the screen starts
    ItemsScreenSlot* quick = items->QuickSlot.Get();
    ASSERT_NE(quick->ConsumableItem(), nullptr);
    EXPECT_EQ(quick->ConsumableItem()->Type, T::Apple);
    // The slot holds an object of its own, so the apple in the inventory stays where it is while
    // the slot shows one.
    EXPECT_NE(quick->ConsumableItem(), inventory->GetInventoryItems()[0].ConsumableItem.Get()) << "a copy";
    // That was the only apple, so after its use the slot refills from entry zero, now the bandage.
    // With another apple left, the type would not have run out.
    items->QuickslotButtonClick();
    EXPECT_EQ(hero->Health, 150);
    EXPECT_EQ(events.Count(GameEvents::ConsumablesHealthUpMedium), 1u);
    EXPECT_EQ(Carried(), (std::vector<T>{T::Bandage}));
    ASSERT_NE(quick->ConsumableItem(), nullptr);
    EXPECT_EQ(quick->ConsumableItem()->Type, T::Bandage);
    items->QuickslotButtonClick();
    EXPECT_EQ(events.Count(GameEvents::ConsumablesHealthUpSmall), 1u);  // a bandage (30)
    // Nothing is left to refill from, so the slot is cleared instead of keeping a used item.
    EXPECT_EQ(quick->ConsumableItem(), nullptr);
    Take("Mind Chip");
    // The chip is now the only entry, and the automatic filling leaves the slot empty rather than
    // taking it.
    items->AutoSetQuickslot();
    EXPECT_EQ(quick->ConsumableItem(), nullptr) << "a power chip never sits in the quick slot";
}

TEST_F(Shop, TheBackpackOpensOnlyWithTheBackpackWornAndSlidesAwayWhenClosed) {
    // Gives the screen time to settle in its hidden place, which is compared exactly below.
    f.StepSeconds(1);
    Vec3 shown = screen->Approach().enabledPosition;
    // The backpack hides 20 below its shown place, unlike the prompt, which hides above.
    EXPECT_EQ(screen->Approach().disabledPosition, shown - Vec3(0, 20, 0));
    EXPECT_EQ(f.Find("Backpack Screen")->GetTransform().LocalPosition(), screen->Approach().disabledPosition);
    // Without the backpack the request is dropped, not kept for later: once it is worn, the screen
    // has to be asked again.
    hero->WearingBackpack = false;
    screen->Show();
    EXPECT_FALSE(screen->IsShowing());
    hero->WearingBackpack = true;
    screen->Show();
    f.StepSeconds(1);
    EXPECT_TRUE(screen->IsShowing());
    EXPECT_NEAR(glm::distance(f.Find("Backpack Screen")->GetTransform().LocalPosition(), shown), 0, 0.01f);
    EXPECT_EQ(events.Count(GameEvents::InventoryOpenInventory), 1u);
    screen->HideAll();
    // The closing event comes with the call itself and does not wait for the slide to end.
    EXPECT_EQ(events.Count(GameEvents::InventoryCloseInventory), 1u);
}

TEST_F(Shop, TheCassetteScreenShowsTheSongPlayingAndNothingWhenNonePlays) {
    // Opens the cassette page directly, with no call to Show before it.
    screen->ShowStepkidScreen();
    auto* cassettes = f.Find("Backpack Screen/Cassettes");
    ASSERT_NE(cassettes, nullptr);
    f.Step();
    EXPECT_EQ(Get<Text>(f, "Backpack Screen/Cassettes/Song")->GetText(), "");
    // The press starts the tape, and the song's name is read only after a further step, when the
    // screen has had a frame to pick it up.
    Get<CassetteTape>(f, "Backpack Screen/Cassettes/Tape B")->OnPointerDown();
    f.Step();
    EXPECT_EQ(Get<Text>(f, "Backpack Screen/Cassettes/Song")->GetText(), "Side B");
    EXPECT_TRUE(cassettes->ActiveSelf());
}

}  // namespace
}  // namespace vovo::test
