/*
 * Checks how consumable items get their values at load, what they do once frames run, and how a
 * container takes in the item inside it. One test builds its scene text from a table of expected
 * values; the others load the shared "items-level" scene and find objects by path. Table values
 * are read without a frame step, while ammunition links, spinning and containers need stepped
 * time. Each test has its own SceneFixture, so scene changes do not carry over.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/weapons/RangedAmmo.h"
#include "interface/items/ConsumableItem.h"
#include "interface/items/ConsumableItemContainer.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"

using namespace platform;
using T = ConsumableItemType;
using vovo::test::Get;

namespace {

TEST(ConsumableItem, TheItemTableSetsBonusesAndTextsOfOrdinaryItemsAndLeavesTheOthersToTheScene) {
    struct Row {
        T Type;
        // The "+n" texts count in units of 30 health: "+1" goes with 30, "+2" with 60 and "+3"
        // with 90. Sweet Bread stands outside that scale, with 900 under "Adds Heart".
        int Health;
        int Battery;
        const char* Bonus;
        const char* Name;
        const char* Flavor;
    };
    // Every item starts with scene values 7 / 8 / "scene"; the table replaces what it names.
    const Row rows[] = {
        {T::SynthadeDrink, 60, 8, "+2\nHealth", "Synthade Drink", "Drink it! it has electrolytes."},
        {T::SweetBread, 900, 8, "Adds Heart", "Sweet Bread", "There's something magical about this bread!"},
        {T::Banana, 60, 8, "+2\nHealth", "Banana", "Here's a banana for ya!"},
        {T::Apple, 60, 8, "+2\nHealth", "Apple", "Here's an apple for ya!"},
        {T::Pear, 60, 8, "+2\nHealth", "Pear", "Here's a pear for ya!"},
        {T::Orange, 60, 8, "+2\nHealth", "Orange", "Here's an orange for ya!"},
        {T::DaredevStimpack, 90, 8, "+3\nHealth", "Daredev Stimpack", "Mysterious daredev healing tech!"},
        {T::Cupcakes, 60, 8, "+2\nHealth", "Cupcakes", "Mmmmmm cupcakes..."},
        {T::ChocolateBar, 60, 8, "+2\nHealth", "Chocolate bar", "Mmmmmm chocolate..."},
        {T::PortugueseBreadLoaf, 90, 8, "+3\nHealth", "Portuguese Bread Loaf",
         "Still warm, right out of the oven!"},
        {T::Chips, 60, 8, "+2\nHealth", "Chee-Z Crisps", "Cheezzzy and delicious!"},
        {T::GreenBatteryBug, 7, 100, "+100% Battery", "Battery Bug", "Zip zip zap! Don't get shocked!"},
        {T::RedBatteryBug, 7, 25, "+25% Battery", "Battery Bug", "Zip zip zap! Don't get shocked!"},
        {T::YellowBatteryBug, 7, 50, "+50% Battery", "Battery Bug", "Zip zip zap! Don't get shocked!"},
        {T::Bandage, 30, 8, "+1\nHealth", "Bandage", "Put a bandage on it!"},
        {T::Money, 7, 8, "scene", "scene", "scene"},
        {T::Ammo, 7, 8, "scene", "scene", "scene"},
        {T::Key, 7, 8, "scene", "scene", "scene"},
        {T::TosserSoda, 30, 8, "+1\nHealth", "Tosser Soda", "Drink it! Fizz Fizz Pop"},
        {T::Rootbeer, 30, 8, "+1\nHealth", "Head Rootbeer", "Drink it! Time for some head!"},
        {T::Radicola, 30, 8, "+1\nHealth", "Radicola", "Drink it! Fizz Fizz Pop"},
        {T::DuveruMindControl, 7, 8, "scene", "scene", "scene"},
        {T::DuveruPushPull, 7, 8, "scene", "scene", "scene"},
        {T::Backpack, 7, 8, "scene", "scene", "scene"},
        {T::Slingshot, 7, 8, "scene", "scene", "scene"},
        {T::Sword, 7, 8, "scene", "scene", "scene"},
        {T::Duveru, 7, 8, "scene", "scene", "scene"},
        {T::AgamemnonScepter, 7, 8, "scene", "scene", "scene"},
    };
    std::string objects = "[";
    for (const Row& r : rows) {
        std::string name = ToString(r.Type);
        // The text already holds "[", so a size above 1 means an object was written before and a
        // comma is due.
        objects += std::string(objects.size() > 1 ? "," : "") + R"({"name": ")" + name +
                   R"(", "components": [{"type": "ConsumableItem", "Type": ")" + name +
                   R"(", "HealthBonus": 7, "BatteryBonus": 8, "BonusText": "scene", "ItemName": "scene",
                   "ItemFlavorText": "scene"}]})";
    }
    objects += "]";
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(objects)) << f.LastError();
    for (const Row& r : rows) {
        // No frame has run here, so the table must have been applied by the time the scene is
        // loaded.
        auto* item = Get<ConsumableItem>(f, ToString(r.Type));
        SCOPED_TRACE(ToString(r.Type));
        EXPECT_EQ(item->HealthBonus, r.Health);
        EXPECT_EQ(item->BatteryBonus, r.Battery);
        EXPECT_EQ(item->BonusText, r.Bonus);
        EXPECT_EQ(item->ItemName, r.Name);
        EXPECT_EQ(item->ItemFlavorText, r.Flavor);
        // The rows hold no scale, so a further type with its own slot scale needs this condition
        // extended.
        EXPECT_EQ(item->InventorySlotScale, r.Type == T::SynthadeDrink ? Vec3(6) : Vec3(1));
    }
}

TEST(ConsumableItem, AnAmmunitionItemFindsItsTemplateByItsNameWhenItStarts) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadFixture("items-level")) << f.LastError();
    // The link is made when the item starts, so one frame must run before it can be read.
    f.Step();
    // Item and template share just the word "BBs", so the match cannot depend on equal names.
    EXPECT_EQ(Get<ConsumableItem>(f, "Items/BBs Box 1")->RangedAmmo.Get(),
              Get<RangedAmmo>(f, "Ranged Ammo Instances/BBs Ranged Ammo"));
    EXPECT_EQ(Get<ConsumableItem>(f, "Items/Pencils Box")->RangedAmmo.Get(),
              Get<RangedAmmo>(f, "Ranged Ammo Instances/Pencils Ranged Ammo"));
    // An ammunition link can stay empty after the start, so code that reads it must be ready for
    // that.
    EXPECT_FALSE(Get<ConsumableItem>(f, "Items/Marble Bag")->RangedAmmo);
}

TEST(ConsumableItem, APowerChipSpinsAtAHundredDegreesASecondUntilItMayNotRotate) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadFixture("items-level")) << f.LastError();
    auto* chip = Get<ConsumableItem>(f, "Items/Mind Chip");
    auto* banana = Get<ConsumableItem>(f, "Items/Banana 1");
    f.Step();
    Vec3 forward = chip->GetTransform().Forward();
    f.StepSeconds(0.5f);
    // The angle comes from the dot product of the two directions. Rounding can push that product
    // just past 1, where acos gives NaN, so it is clamped first.
    float turned =
        glm::degrees(std::acos(glm::clamp(glm::dot(forward, chip->GetTransform().Forward()), -1.f, 1.f)));
    // 100 degrees a second for 0.5 s gives 50. The margin of 2 covers one frame more or less at 60
    // frames a second, which is 1.67 degrees.
    EXPECT_NEAR(turned, 50, 2);
    EXPECT_EQ(banana->GetTransform().Forward(), Vec3(0, 0, 1));
    chip->AllowRotate = false;
    forward = chip->GetTransform().Forward();
    f.StepSeconds(0.5f);
    EXPECT_EQ(chip->GetTransform().Forward(), forward);
}

TEST(ConsumableItemContainer, ASecondAfterStartItHidesTheItemInsideAndMarksTheFloorUnderIt) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadFixture("items-level")) << f.LastError();
    auto* locker = Get<ConsumableItemContainer>(f, "Locker");
    auto* apple = Get<ConsumableItem>(f, "Locker Apple");
    // 0.9 s stops just short of the one-second mark, and the 0.2 s further down passes it at 1.1
    // s. Until then the locker holds no item and the apple is still drawn.
    f.StepSeconds(0.9f);
    EXPECT_FALSE(locker->Item);
    EXPECT_TRUE(apple->MeshRenderers.front()->Enabled());
    f.StepSeconds(0.2f);
    EXPECT_EQ(locker->Item.Get(), apple);
    EXPECT_EQ(apple->Container.Get(), locker);
    EXPECT_FALSE(apple->MeshRenderers.front()->Enabled());
    EXPECT_TRUE(apple->Collider->Enabled());  // a tap on it still reaches the container
    EXPECT_NEAR(locker->GetMarkerPosition().y, 0, 1e-3);
    EXPECT_NEAR(locker->GetMarkerPosition().x, 15, 1e-3);
}

}  // namespace
