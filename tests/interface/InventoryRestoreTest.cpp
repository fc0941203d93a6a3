/*
 * Enters a level with and without a saved inventory record and checks what the game state looks
 * like afterwards. Restored writes the record, loads the level, lets it run and then picks up the
 * hero and his inventory for the tests to inspect. Much of the restored state is static, such as
 * money, keys, hearts and quest lists, so it is read directly from the classes that hold it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "characters/weapons/RangedAmmo.h"
#include "core/flow/GameManager.h"
#include "core/save/InventoryState.h"
#include "interface/controls/ButtonPad.h"
#include "interface/controls/CustomButton.h"
#include "interface/controls/GamePanel.h"
#include "interface/controls/UIManager.h"
#include "interface/hud/HealthBar.h"
#include "interface/inventory/AmmoInventoryItem.h"
#include "interface/inventory/Inventory.h"
#include "interface/items/ConsumableItem.h"
#include "interface/screens/KidsSavedPage.h"
#include "interface/screens/QuestLog.h"
#include "platform/render/MeshRenderer.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"

using namespace platform;
using T = ConsumableItemType;

namespace {

// One entry into the level. It owns the scene fixture, so the hero and inventory pointers, which
// stay null until Enter has run, are valid as long as this object lives.
struct Restored {
    vovo::test::SceneFixture f;
    BaseCharacter* hero = nullptr;
    Inventory* inventory = nullptr;

    // Writes the record (when given) into the fresh data folder, then enters the level.
    void Enter(const std::optional<InventoryState>& record) {
        // Saving comes before loading, since the level reads the record while it starts; a record
        // written later would have no effect on this entry.
        if (record) InventoryState::SaveInventoryState(*record);
        ASSERT_TRUE(f.LoadFixture("items-level")) << f.LastError();
        // The level runs for 1.2 seconds before the hero is looked up, so the checks see the state
        // after startup, not the raw scene.
        f.StepSeconds(1.2f);
        hero = GameManager::CurrentPlayerCharacter.Get();
        inventory = hero->Inventory.Get();
    }
    // Adds up the entries of one kind. A kind without an entry and a kind with an empty entry both
    // give 0.
    int Ammo(RangedAmmoType type) {
        int n = 0;
        for (auto& e : inventory->GetAmmoInventoryItems())
            if (e->RangedAmmo->Type == type) n += e->Count;
        return n;
    }
    // Gives an empty string when no button is active, so a comparison fails with a readable value
    // instead of a null access.
    std::string ActiveWeapon() {
        ButtonPad* pad = UIManager::Current()->GamePanel->ButtonPad.Get();
        return pad->ActiveButton ? pad->ActiveButton->GetObject().Name() : "";
    }
};

TEST(InventoryRestore, WithoutARecordTheLevelStartsWithNoMoneyNoKeysAndTheScenesAmmunition) {
    // Leftovers from an earlier level, planted in the static members. Zero money and an empty key
    // map afterwards prove that entering without a record clears them.
    Inventory::MoneyBalance = 12;
    Inventory::KeyCounts[KeyColor::Green] = 2;
    Restored r;
    r.Enter(std::nullopt);
    EXPECT_EQ(Inventory::MoneyBalance, 0);
    EXPECT_TRUE(Inventory::KeyCounts.empty());
    EXPECT_EQ(r.Ammo(RangedAmmoType::Marbles), 5);
    EXPECT_TRUE(r.inventory->GetInventoryItems().empty());
    EXPECT_TRUE(r.f.Log().Contains("NO INVENTORY STATE FOUND"));
    EXPECT_TRUE(r.f.Find("Items/Banana 1"));  // no scene record: nothing hidden
}

TEST(InventoryRestore, TheRecordBringsBackKeysItemsAmmunitionProgressAndTheSelectedWeapon) {
    InventoryState record;
    // The entries take different routes. The key becomes a count of 2 under Blue, the banana and
    // the chip become carried items, and the scepter finds no item to copy and logs an error. The
    // colour on entries other than the key has no effect: no Red count appears.
    record.ConsumableItemCounts = {{T::Key, KeyColor::Blue, 2},
                                   {T::Banana, KeyColor::Red, 1},
                                   {T::DuveruMindControl, KeyColor::Red, 1},
                                   {T::AgamemnonScepter, KeyColor::Red, 1}};
    record.AmmoItemCounts = {{RangedAmmoType::BBs, 12}};
    record.MoneyBalance = 5.25f;
    record.NumberOfHearts = 5;
    record.WearingBackpack = true;
    // The selected weapon is unlocked as well, so its button is in the carousel when the selection
    // is applied.
    record.UnlockedSword = true;
    record.UnlockedSlingshot = true;
    record.SelectedWeapon = "Sword";
    record.NewQuestItems = {"Find the gym"};
    record.CompletedQuestItems = {"Stop Coach Brackett"};
    record.Zone3KidsSaved = 4;
    record.BasementUnlocked = true;
    Restored r;
    r.Enter(record);

    EXPECT_EQ(Inventory::KeyCounts, (std::map<KeyColor, int>{{KeyColor::Blue, 2}}));
    EXPECT_FLOAT_EQ(Inventory::MoneyBalance, 5.25f);
    EXPECT_EQ(r.Ammo(RangedAmmoType::BBs), 12);
    EXPECT_EQ(r.Ammo(RangedAmmoType::Marbles), 0);  // a kind the record does not hold is emptied
    // Asserted because the next lines index both entries. They come in the order of the record,
    // without the key and the scepter.
    ASSERT_EQ(r.inventory->GetInventoryItems().size(), 2u);
    ConsumableItem* banana = r.inventory->GetInventoryItems()[0].ConsumableItem.Get();
    ConsumableItem* chip = r.inventory->GetInventoryItems()[1].ConsumableItem.Get();
    EXPECT_EQ(banana->Type, T::Banana);
    EXPECT_EQ(banana->ItemName, "Banana");                 // the copy ran its creation step
    EXPECT_TRUE(banana->GetObject().ActiveInHierarchy());  // spared by the hiding of taken items
    EXPECT_FALSE(chip->AllowRotate);
    EXPECT_TRUE(r.f.Log().Contains("Consumable item not found ConsumableItemCount", LogLevel::Error));

    EXPECT_EQ(HealthBar::NumHearts, 5);
    // Five hearts at 30 points each: restoring the heart count also fills the hero's health.
    EXPECT_EQ(r.hero->Health, 150);
    EXPECT_TRUE(r.hero->WearingBackpack);
    EXPECT_TRUE(vovo::test::Get<MeshRenderer>(r.f, "Vovo/Backpack")->Enabled());
    EXPECT_EQ(QuestLog::GetNewItems(), std::vector<std::string>{"Find the gym"});
    EXPECT_EQ(QuestLog::GetCompletedItems(), std::vector<std::string>{"Stop Coach Brackett"});
    EXPECT_EQ(KidsSavedPage::Zone3KidsSaved, 4);
    EXPECT_TRUE(GameManager::Current()->BasementUnlocked);
    EXPECT_EQ(r.ActiveWeapon(), "Sword");
}

// An empty list and a list lacking a kind differ: here the scene's five marbles stay, while the
// record above, which lists BBs alone, empties them. A weapon name matching no button leaves
// Sprint active.
TEST(InventoryRestore, AnEmptyAmmunitionListKeepsTheScenesCountsAndAnUnknownWeaponIsLogged) {
    InventoryState record;
    record.SelectedWeapon = "Bazooka";
    Restored r;
    r.Enter(record);
    EXPECT_EQ(r.Ammo(RangedAmmoType::Marbles), 5);
    EXPECT_TRUE(r.f.Log().Contains("CANNOT SET SELECTED WEAPON - NAME MISMATCH"));
    EXPECT_EQ(r.ActiveWeapon(), "Sprint");
}

}  // namespace
