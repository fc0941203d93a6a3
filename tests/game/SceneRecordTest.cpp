/*
 * Plays small levels, saves them and loads them again, to check that taken items, deaths, money,
 * keys, weapons and camera triggers come back as they were left. A record reaches the next level
 * in one of two ways: as file bytes copied into another fixture's data folder before its scene is
 * loaded, or by loading again in the same fixture. Part of the state is static (money, keys,
 * hearts, the dead, the current player), so it does not belong to one level, and the reload tests
 * depend on that. Pointers into a level have to be fetched again after each load.
 */
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "characters/weapons/RangedAmmo.h"
#include "core/flow/GameManager.h"
#include "core/save/InventoryState.h"
#include "core/save/SaveCodec.h"
#include "core/save/SaveState.h"
#include "core/save/SceneState.h"
#include "interface/controls/ButtonPad.h"
#include "interface/controls/CustomButton.h"
#include "interface/controls/GamePanel.h"
#include "interface/controls/UIManager.h"
#include "interface/hud/HealthBar.h"
#include "interface/inventory/AmmoInventoryItem.h"
#include "interface/inventory/Inventory.h"
#include "interface/items/ConsumableItem.h"
#include "interface/items/ConsumableItemContainer.h"
#include "platform/core/Files.h"
#include "platform/navigation/NavAgent.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"
#include "world/triggers/CameraPathTrigger.h"

using namespace platform;
using vovo::test::SceneFixture;

namespace {

// The scene's record is stored under this name, as HighSchool_Zone1_scene.txt, so a level has to
// be loaded under the same name to find it.
constexpr const char* kScene = "HighSchool_Zone1";

// One level of the items fixture with the hero's inventory at hand.
struct Level {
    SceneFixture f;
    // These three point into the loaded level. Loading the fixture again without Load leaves them
    // on the old one, so they must be fetched anew before further use.
    BaseCharacter* hero = nullptr;
    Inventory* inventory = nullptr;
    ButtonPad* pad = nullptr;

    void Load() {
        ASSERT_TRUE(f.LoadFixture("items-level", kScene)) << f.LastError();
        // The hero and the button pad are looked up only after the level has run for 1.2 s, so the
        // tests start from a level that has settled.
        f.StepSeconds(1.2f);
        hero = GameManager::CurrentPlayerCharacter.Get();
        ASSERT_NE(hero, nullptr);
        inventory = hero->Inventory.Get();
        pad = UIManager::Current()->GamePanel->ButtonPad.Get();
    }
    // Finds objects whether active or not.
    Object* Any(const std::string& name) {
        Object* found = nullptr;
        // Goes through all objects but keeps the first match. Hidden items need this search,
        // because Find gives nothing for an item that has been put away.
        f.World().ForEachObject(
            [&](Object& o) {
                if (!found && o.Name() == name) found = &o;
            },
            true);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    ConsumableItem* Item(const std::string& name) { return Any(name)->GetComponent<ConsumableItem>(); }
    BaseCharacter* Character(const std::string& name) { return Any(name)->GetComponent<BaseCharacter>(); }
    // Hands the item straight to the inventory, so the hero need not walk to it.
    void Take(const std::string& name) { inventory->AddInventoryItem(Item(name), true); }
    // Adds up the counts of all entries of the type, so the result does not depend on how the
    // rounds are split between entries.
    int Ammo(RangedAmmoType type) {
        int n = 0;
        for (auto& e : inventory->GetAmmoInventoryItems())
            if (e->RangedAmmo->Type == type) n += e->Count;
        return n;
    }
    // Keeps the inventory's order and its repeats: two bananas give two entries, so a comparison
    // also catches a lost copy or a changed order.
    std::vector<ConsumableItemType> Carried() {
        std::vector<ConsumableItemType> out;
        for (const auto& e : inventory->GetInventoryItems())
            out.push_back(e.ConsumableItem->Type);
        return out;
    }
    // An empty string when no weapon is active, otherwise the name of the button's object, such as
    // "Sword".
    std::string ActiveWeapon() { return pad->ActiveButton ? pad->ActiveButton->GetObject().Name() : ""; }
};

// Flushes before it lists the folder, so that writes still under way are included. The keys are
// bare file names without the folder, which lets PutFiles write the same set elsewhere.
std::map<std::string, std::vector<uint8_t>> SaveFiles(const std::string& dir) {
    std::map<std::string, std::vector<uint8_t>> files;
    Files::Flush();
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.is_regular_file())
            files[entry.path().filename().string()] = *Files::ReadAll(entry.path().string());
    return files;
}

// Has to run before the level is loaded, since loading is what reads the records.
void PutFiles(const std::map<std::string, std::vector<uint8_t>>& files, const std::string& dir) {
    for (const auto& [name, bytes] : files)
        ASSERT_TRUE(Files::WriteAll(dir + "/" + name, bytes));
}

// Counts the matches and does not stop at the first, so that a character recorded twice shows up.
size_t EntriesFor(const SceneState& record, const std::string& name) {
    size_t n = 0;
    for (const auto& s : record.CharacterStates)
        n += s.CharacterName == name;
    return n;
}

// The first level lives in a block of its own and is gone before the second is made. Only the map
// of file bytes, declared outside the block, is handed on.
TEST(SceneRecord, WhatWasTakenKilledAndCarriedIsBackAfterASaveAndAReloadInAFreshWorld) {
    std::map<std::string, std::vector<uint8_t>> files;
    {
        Level a;
        a.Load();
        for (const char* name :
             {"Backpack Item", "Sword Item", "Slingshot Item", "Money 1", "Money 2", "Key Blue 1",
              "Key Blue 2", "Key Red 1", "BBs Box 1", "Banana 1", "Banana 2", "Mind Chip"})
            a.Take(name);
        auto* locker = a.Any("Locker")->GetComponent<ConsumableItemContainer>();
        ASSERT_TRUE(locker->Item);
        // The item is handed over before the locker's reference is cleared; the other way round
        // there would be nothing left to pass.
        a.inventory->AddInventoryItem(locker->Item.Get(), true);
        locker->Item = nullptr;
        a.Character("Student")->Health = 33;
        BaseCharacter* alien = a.Character("Alien");
        alien->Health = 0;
        alien->Die();
        a.f.StepSeconds(0.5f);
        a.Take("Alien Coin");  // dropped by the body
        // Switches weapons until the sword comes up. Nothing else ends the loop, so the sword must
        // have been taken before.
        while (a.ActiveWeapon() != "Sword")
            a.pad->ChangeWeapon();
        // This stays the last thing taken, because the save it sets off is the one copied on the
        // next line.
        a.Take("Sweet Bread 1");  // a heart, and the game is saved
        files = SaveFiles(a.f.DataDir());
    }
    // The names are checked first because the square brackets used below would add an empty entry
    // for a file that is not there.
    ASSERT_TRUE(files.count(std::string(kScene) + "_scene.txt"));
    ASSERT_TRUE(files.count("inventory.txt"));
    ASSERT_TRUE(files.count("savestate.txt"));

    // The strict reader takes every file, and writing what it read gives the same bytes.
    auto scene = SaveCodec::ReadSceneState(files[std::string(kScene) + "_scene.txt"]);
    auto inventory = SaveCodec::ReadInventoryState(files["inventory.txt"]);
    auto save = SaveCodec::ReadSaveState(files["savestate.txt"]);
    ASSERT_TRUE(scene && inventory && save);
    EXPECT_EQ(SaveCodec::Write(*scene), files[std::string(kScene) + "_scene.txt"]);
    EXPECT_EQ(SaveCodec::Write(*inventory), files["inventory.txt"]);
    EXPECT_EQ(save->LastSceneName, kScene);

    Level b;
    // The files must be in place before Load, or the level would start as new.
    PutFiles(files, b.f.DataDir());
    b.Load();
    for (const char* taken :
         {"Backpack Item", "Sword Item", "Money 1", "Money 2", "Key Blue 1", "BBs Box 1", "Sweet Bread 1"})
        EXPECT_FALSE(b.Any(taken)->ActiveInHierarchy()) << taken;
    for (const char* carried : {"Banana 1", "Banana 2", "Locker Apple"})  // the copies are carried instead
        EXPECT_FALSE(b.Any(carried)->ActiveInHierarchy()) << carried;
    // "Sword Item Again" still lies there although "Sword Item" was taken: the record tells items
    // apart by object name, not by type.
    for (const char* lying : {"Apple 1", "Pencils Box", "Scepter Item", "Sword Item Again"})
        EXPECT_TRUE(b.Any(lying)->ActiveInHierarchy()) << lying;

    BaseCharacter* alien = b.Character("Alien");
    EXPECT_TRUE(alien->Dead);
    EXPECT_FALSE(b.Item("Alien Bread")->IsVisible);
    EXPECT_EQ(b.Character("Student")->Health, 33);
    b.f.StepSeconds(1.5f);  // the body drops what it holds again: nothing that was taken
    EXPECT_FALSE(b.Item("Alien Coin")->IsVisible);
    // Being invisible is not enough: the place is checked too, so that an unseen item is not still
    // lying near the body.
    EXPECT_GT(b.Item("Alien Coin")->GetTransform().Position().x, 5000);
    EXPECT_GT(b.Item("Alien Bread")->GetTransform().Position().x, 5000);

    EXPECT_EQ(HealthBar::NumHearts, 4);
    EXPECT_EQ(b.hero->Health, 120);
    // The Alien Coin accounts for 2 of this: the next test, with the same two Money items and no
    // coin, expects 1001.5.
    EXPECT_FLOAT_EQ(Inventory::MoneyBalance, 1003.5f);
    EXPECT_EQ(Inventory::KeyCounts.at(KeyColor::Blue), 2);
    EXPECT_EQ(Inventory::KeyCounts.at(KeyColor::Red), 1);
    EXPECT_EQ(b.Ammo(RangedAmmoType::BBs), 10);
    EXPECT_EQ(b.Ammo(RangedAmmoType::Marbles), 5);
    using T = ConsumableItemType;
    // The order is that of the taking: both bananas, the mind chip, then the apple from the
    // locker. Money, keys, weapons and the bread that was eaten are not in this list.
    EXPECT_EQ(b.Carried(), (std::vector<T>{T::Banana, T::Banana, T::DuveruMindControl, T::Apple}));
    EXPECT_TRUE(b.hero->WearingBackpack);
    EXPECT_TRUE(b.pad->CanUseSword() && b.pad->CanUseSlingshot());
    EXPECT_FALSE(b.pad->CanUseScepter());
    EXPECT_EQ(b.ActiveWeapon(), "Sword");

    // Saving and entering again keeps one entry for the dead.
    GameManager::SaveGameState();
    // The count is noted before the level is entered again, so a second entry for the same body
    // would make the later count larger.
    size_t entries = EntriesFor(*SceneState::LoadSceneState(), "Alien");
    // Loads through the fixture and not through Load, so b's own pointers belong to the earlier
    // level from here on and are not used again.
    ASSERT_TRUE(b.f.LoadFixture("items-level", kScene));
    b.f.StepSeconds(1.2f);
    GameManager::SaveGameState();
    EXPECT_EQ(EntriesFor(*SceneState::LoadSceneState(), "Alien"), entries);
    // This list is static and outlives the reload, so a dead character restored into it a second
    // time would make it 2.
    EXPECT_EQ(GameManager::DeadCharacterStates.size(), 1u);
}

// The two records are of different ages here. The scene's record knows of Money 1 and the sword,
// while the later inventory record also holds Money 2, the slingshot and a blue key. Those three
// must not lie in the level after the reload, or they could be taken again.
TEST(SceneRecord, AReloadAfterDeathFollowingAnInventoryOnlyWriteHandsNothingOutTwice) {
    Level a;
    a.Load();
    a.Take("Money 1");
    a.Take("Sword Item");
    GameManager::SaveGameState();
    a.Take("Money 2");
    a.Take("Slingshot Item");
    a.Take("Key Blue 1");
    InventoryState::SaveCurrentInventoryState();          // as a vent discovery does
    a.Take("Key Red 1");                                  // lost with the death: it lies there again
    ASSERT_TRUE(a.f.LoadFixture("items-level", kScene));  // the reload after death, same process
    a.f.StepSeconds(1.2f);
    // The reload made a new hero and a new pad, so the pointers are fetched again before anything
    // else is taken.
    a.hero = GameManager::CurrentPlayerCharacter.Get();
    a.inventory = a.hero->Inventory.Get();
    a.pad = UIManager::Current()->GamePanel->ButtonPad.Get();
    EXPECT_FALSE(a.f.Find("Items/Money 2"));
    EXPECT_FALSE(a.f.Find("Items/Slingshot Item"));
    EXPECT_FALSE(a.f.Find("Items/Key Blue 1"));
    EXPECT_TRUE(a.f.Find("Items/Key Red 1"));
    // Both Money items are counted once each, though only the first was taken before the full
    // save.
    EXPECT_FLOAT_EQ(Inventory::MoneyBalance, 1001.5f);
    EXPECT_EQ(Inventory::KeyCounts.at(KeyColor::Blue), 1);
    // Asks with count because at would throw for a colour that has no entry, which is the state
    // expected here.
    EXPECT_EQ(Inventory::KeyCounts.count(KeyColor::Red), 0u);
    // Taking another sword must not add a second button for a weapon the hero already has.
    size_t buttons = a.pad->ActiveWeaponButtons.size();
    a.Take("Sword Item Again");
    EXPECT_EQ(a.pad->ActiveWeaponButtons.size(), buttons);
}

}  // namespace

namespace {

// A level small enough to list its whole record. The floor is 1 thick and centred at -0.5, so its
// top is at height 0, and it reaches 20 each way, which keeps the path triggers at 15 and the
// guard's new place on it. The tests look objects up by name and compare the names in the record,
// so a renamed object has to be changed there too.
const char* kSmallLevel = R"([
  {"name": "Game Manager", "components": [{"type": "GameManager"}]},
  {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "Size": [40, 1, 40]}]},
  {"name": "Vovo", "components": [{"type": "CapsuleCollider", "Center": [0, 1, 0], "Radius": 0.4, "Height": 2},
    {"type": "NavAgent"}, {"type": "BaseCharacter", "IsPlayerControlled": true}, {"type": "Vovo"}]},
  {"name": "Guard", "position": [4, 0, 4], "components": [{"type": "CapsuleCollider", "Center": [0, 1, 0], "Radius": 0.4,
    "Height": 2}, {"type": "NavAgent"}, {"type": "BaseCharacter", "Health": 40}]},
  {"name": "Basement", "components": [{"type": "HighSchoolBasementLevel", "CurrentConversationIndex": 3,
    "PlayedGilVarnumIntro": true}]},
  {"name": "Intro Path", "position": [15, 1, 15], "components": [{"type": "BoxCollider", "IsTrigger": true}, {"type": "CameraPathTrigger"}]},
  {"name": "Fight Path", "position": [-15, 1, 15], "components": [{"type": "BoxCollider", "IsTrigger": true}, {"type": "CameraPathTrigger"}]},
  {"name": "Pear", "position": [8, 0.3, 0], "components": [{"type": "SphereCollider", "Radius": 0.3},
    {"type": "ConsumableItem", "Type": "Pear"}]},
  {"name": "Old PEAR TEMPLATE", "position": [9, 0.3, 0], "components": [{"type": "SphereCollider", "Radius": 0.3},
    {"type": "ConsumableItem", "Type": "Pear"}]}
])";

TEST(SceneRecord, TheGatheredRecordListsWhatIsStillToComeAndTheRestoreAppliesIt) {
    // Kept outside the block so that its contents can be checked after both worlds are gone.
    std::optional<SceneState> saved;
    {
        SceneFixture f;
        ASSERT_TRUE(f.LoadText(kSmallLevel, kScene));
        f.StepSeconds(0.5f);
        f.Find("Intro Path")->GetComponent<CameraPathTrigger>()->Disable();  // played
        // The guard starts with health 40 at (4, 0, 4). The new values differ from these, so the
        // second world can get them only from the record.
        f.Find("Guard")->GetComponent<BaseCharacter>()->Health = 12;
        f.Find("Guard")->GetComponent<NavAgent>()->Warp(Vec3(6, 0, -3));
        f.Find("Pear")->GetComponent<ConsumableItem>()->IsVisible = false;  // taken
        f.StepSeconds(0.1f);
        saved = SceneState::GatherCurrentSceneState();
        SceneState::Save(*saved);
        auto files = SaveFiles(f.DataDir());
        SceneFixture g;
        PutFiles(files, g.DataDir());
        ASSERT_TRUE(g.LoadText(kSmallLevel, kScene));
        // Read straight after the load with no step between, so health and place must be restored
        // during the load itself.
        auto* guard = g.Find("Guard")->GetComponent<BaseCharacter>();
        EXPECT_EQ(guard->Health, 12);
        EXPECT_NEAR(guard->GetTransform().Position().x, 6, 1e-3);
        EXPECT_FALSE(guard->GetComponent<NavAgent>()->Enabled());  // back on 0.01 s later
        g.StepSeconds(0.05f);
        EXPECT_TRUE(guard->GetComponent<NavAgent>()->Enabled());
        EXPECT_FALSE(g.Find("Intro Path"));
        EXPECT_TRUE(g.Find("Fight Path"));
        // The pear is hidden by this call, made by hand here, because the record lists the items
        // still to be had and the pear is not among them.
        GameManager::Current()->HideUsedItems();
        EXPECT_FALSE(g.Find("Pear"));
        EXPECT_TRUE(g.Find("Old PEAR TEMPLATE"));  // a template is never hidden, whatever its case
    }
    EXPECT_EQ(saved->SceneName, kScene);
    EXPECT_TRUE(saved->PlayedOpeningPath);
    EXPECT_EQ(saved->CurrentConversationIndex, 3);
    EXPECT_TRUE(saved->PlayedIntroConversation1);
    // These lists name what is left, not what is used up: the played path and the taken pear are
    // known by their absence.
    EXPECT_EQ(saved->EnabledCameraPathTriggers, std::vector<std::string>{"Fight Path"});
    EXPECT_EQ(saved->EnabledConsumableItems, std::vector<std::string>{"Old PEAR TEMPLATE"});
    // The hero and the guard, in the order of the scene, which puts the guard at index 1.
    ASSERT_EQ(saved->CharacterStates.size(), 2u);
    EXPECT_EQ(saved->CharacterStates[1].CharacterName, "Guard");
    EXPECT_EQ(saved->CharacterStates[1].Health, 12);
    // A destination is recorded for the guard even though he was moved by a warp and never told to
    // walk anywhere.
    ASSERT_TRUE(saved->CharacterStates[1].Destination);
}

}  // namespace
