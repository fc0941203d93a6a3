/*
 * Prepares a pickup for use and answers questions about it. On creation it collects its collider
 * and renderers, then overwrites bonuses and texts from a fixed table if its type has a row there;
 * types without a row keep their scene values. On start it resolves the ammunition template from
 * the object's name, and the result is kept for later calls. The renderer lists built on creation
 * are what SetRenderers works on, so it has no effect before that.
 */
#include "interface/items/ConsumableItem.h"

#include <optional>
#include <string_view>

#include "characters/weapons/RangedAmmo.h"
#include "interface/items/ConsumableItemContainer.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

using T = ConsumableItemType;

namespace {

// The bonuses and texts of the ordinary items; the other kinds keep what the scene gives them.
struct ItemRow {
    T Type;
    // An empty bonus means "leave the component's value", which differs from 0, which would
    // overwrite it. The three texts have no such option and are copied whenever a row matches.
    std::optional<int> HealthBonus;
    std::optional<int> BatteryBonus;
    std::string_view BonusText;
    std::string_view ItemName;
    std::string_view ItemFlavorText;
};

constexpr std::string_view kBattery = "Zip zip zap! Don't get shocked!";
constexpr std::string_view kFizz = "Drink it! Fizz Fizz Pop";

// The numbers and the texts are kept in step by hand. At 30 points a heart, 60 goes with "+2", 90
// with "+3" and 30 with "+1", so a change to one needs a change to the other. A type should have
// one row, because the search stops at the first.
const ItemRow kItemTable[] = {
    {T::SynthadeDrink, 60, {}, "+2\nHealth", "Synthade Drink", "Drink it! it has electrolytes."},
    {T::SweetBread, 900, {}, "Adds Heart", "Sweet Bread", "There's something magical about this bread!"},
    {T::Banana, 60, {}, "+2\nHealth", "Banana", "Here's a banana for ya!"},
    {T::Apple, 60, {}, "+2\nHealth", "Apple", "Here's an apple for ya!"},
    {T::Pear, 60, {}, "+2\nHealth", "Pear", "Here's a pear for ya!"},
    {T::Orange, 60, {}, "+2\nHealth", "Orange", "Here's an orange for ya!"},
    {T::DaredevStimpack, 90, {}, "+3\nHealth", "Daredev Stimpack", "Mysterious daredev healing tech!"},
    {T::Cupcakes, 60, {}, "+2\nHealth", "Cupcakes", "Mmmmmm cupcakes..."},
    {T::ChocolateBar, 60, {}, "+2\nHealth", "Chocolate bar", "Mmmmmm chocolate..."},
    {T::PortugueseBreadLoaf,
     90,
     {},
     "+3\nHealth",
     "Portuguese Bread Loaf",
     "Still warm, right out of the oven!"},
    {T::Chips, 60, {}, "+2\nHealth", "Chee-Z Crisps", "Cheezzzy and delicious!"},
    {T::GreenBatteryBug, {}, 100, "+100% Battery", "Battery Bug", kBattery},
    {T::RedBatteryBug, {}, 25, "+25% Battery", "Battery Bug", kBattery},
    {T::YellowBatteryBug, {}, 50, "+50% Battery", "Battery Bug", kBattery},
    {T::Bandage, 30, {}, "+1\nHealth", "Bandage", "Put a bandage on it!"},
    {T::TosserSoda, 30, {}, "+1\nHealth", "Tosser Soda", kFizz},
    {T::Rootbeer, 30, {}, "+1\nHealth", "Head Rootbeer", "Drink it! Time for some head!"},
    {T::Radicola, 30, {}, "+1\nHealth", "Radicola", kFizz},
};

// At this speed a full turn takes 3.6 seconds.
constexpr float kChipTurnDegreesPerSecond = 100;

}  // namespace

// Container, Collider and the renderer lists are not registered here; they are filled in by code,
// the first by the container that finds the item and the others by OnCreate.
void ConsumableItem::Describe(platform::TypeInfo<ConsumableItem>& t) {
    t.Summary(
        "Everything the hero can pick up (food, drinks, healing items, battery bugs, money, ammunition, key "
        "pieces, the gadget's power chips, the backpack, the weapons, the gadget).");
    t.Field("Type", &ConsumableItem::Type);
    t.Field("InventorySlotPosOffset", &ConsumableItem::InventorySlotPosOffset);
    t.Field("InventorySlotScale", &ConsumableItem::InventorySlotScale);
    t.Field("InventorySlotRotation", &ConsumableItem::InventorySlotRotation);
    t.Field("IsVisible", &ConsumableItem::IsVisible);
    t.Field("InventoryViewPosOffset", &ConsumableItem::InventoryViewPosOffset);
    t.Field("InventoryViewScale", &ConsumableItem::InventoryViewScale);
    t.Field("InventoryViewRotation", &ConsumableItem::InventoryViewRotation);
    t.Field("AllowRotate", &ConsumableItem::AllowRotate);
    t.Field("MoneyAmount", &ConsumableItem::MoneyAmount);
    t.Field("RangedAmmo", &ConsumableItem::RangedAmmo);
    t.Field("RangedAmmoCount", &ConsumableItem::RangedAmmoCount);
    t.Field("HealthBonus", &ConsumableItem::HealthBonus);
    t.Field("BatteryBonus", &ConsumableItem::BatteryBonus);
    t.Field("BonusTextColor", &ConsumableItem::BonusTextColor);
    t.Field("BonusText", &ConsumableItem::BonusText);
    t.Field("ItemName", &ConsumableItem::ItemName);
    t.Field("ItemFlavorText", &ConsumableItem::ItemFlavorText);
    t.Field("KeyColor", &ConsumableItem::KeyColor);
    t.Method("SetRenderers", &ConsumableItem::SetRenderers, true);
}

void ConsumableItem::OnCreate() {
    Collider = GetComponent<platform::Collider>();
    // Cleared first, so running this again does not list a renderer twice.
    MeshRenderers.clear();
    SkinnedMeshRenderers.clear();
    for (platform::MeshRenderer* r : GetObject().GetComponentsInChildren<platform::MeshRenderer>(true)) {
        // A skinned renderer is also a MeshRenderer, so the one search returns both kinds and the
        // cast sorts them; each renderer ends up in exactly one list.
        if (auto* skinned = dynamic_cast<platform::SkinnedMeshRenderer*>(r))
            SkinnedMeshRenderers.push_back(skinned);
        else
            MeshRenderers.push_back(r);
    }
    // Replaces whatever slot scale the scene gave this type.
    if (Type == T::SynthadeDrink) InventorySlotScale = platform::Vec3(6);
    ApplyItemTable();
}

// Runs on creation, so for a type in the table the texts set in the scene are lost, and so is a
// bonus that its row fills. For example, a GreenBatteryBug gets BatteryBonus 100 but keeps its own
// HealthBonus.
void ConsumableItem::ApplyItemTable() {
    for (const ItemRow& row : kItemTable) {
        if (row.Type != Type) continue;
        if (row.HealthBonus) HealthBonus = *row.HealthBonus;
        if (row.BatteryBonus) BatteryBonus = *row.BatteryBonus;
        BonusText = row.BonusText;
        ItemName = row.ItemName;
        ItemFlavorText = row.ItemFlavorText;
        return;
    }
}

// The result is ignored; the call is made for its side effect of filling RangedAmmo. It does not
// look at Type, so the object's name alone decides whether a search happens.
void ConsumableItem::OnStart() {
    GetRangedAmmo();
}

bool ConsumableItem::TakenWithoutBackpack(ConsumableItemType type) {
    return type == T::Backpack || type == T::Slingshot || type == T::Sword || type == T::Duveru;
}

::RangedAmmo* ConsumableItem::GetRangedAmmo() {
    // A template set in the scene or found earlier is returned at once, so a later change of the
    // object's name has no effect.
    if (RangedAmmo) return RangedAmmo.Get();
    static constexpr std::pair<std::string_view, std::string_view> kByName[] = {
        {"BBs", "BBs Ranged Ammo"},
        {"RubberBalls", "BouncyBalls Ranged Ammo"},
        {"Pencils", "Pencils Ranged Ammo"},
        {"CherryBombs", "CherryBombs Ranged Ammo"},
    };
    const std::string& name = GetObject().Name();
    for (const auto& [part, templateName] : kByName) {
        // Matches part of the name, so a copy called "Pencils(Clone)" still finds "Pencils Ranged
        // Ammo". Note that "RubberBalls" leads to a template named with "BouncyBalls".
        if (name.find(part) == std::string::npos) continue;
        platform::Object* found = platform::Find(templateName);
        RangedAmmo = found ? found->GetComponent<::RangedAmmo>() : nullptr;
        // The first matching part settles the search, even if its template was not found.
        // RangedAmmo then stays empty, and the next call looks again.
        break;
    }
    return RangedAmmo.Get();
}

void ConsumableItem::OnUpdate() {
    // Of all types only the two power chips spin, and clearing AllowRotate stops them, as the
    // inventory restore does for its copies.
    if (!AllowRotate || (Type != T::DuveruMindControl && Type != T::DuveruPushPull)) return;
    // Scaled by the frame time, so the speed does not depend on the frame rate: a frame of 0.02
    // seconds turns the chip by 2 degrees.
    GetTransform().Rotate(platform::Vec3(0, 1, 0), kChipTurnDegreesPerSecond * platform::Time::DeltaTime());
}

// Changes the renderers alone; IsVisible and the collider stay as they are, so a caller that wants
// the item gone must handle those itself.
void ConsumableItem::SetRenderers(bool enabled) {
    for (auto& r : MeshRenderers)
        if (r) r->SetEnabled(enabled);
    for (auto& r : SkinnedMeshRenderers)
        if (r) r->SetEnabled(enabled);
}
