// ConsumableItem: everything the hero can pick up (food, drinks, healing items, battery bugs, money,
// ammunition, key pieces, the gadget's power chips, the backpack, the weapons, the gadget). The type
// decides what a pickup does; the item table fills in the bonuses and texts of the ordinary items.
// One component serves as a loose item in the scene, a hidden inventory entry, a template for
// copies, a vase's or a character's loot, and a soda from the vending machine.
// Reads from the scene: Type and the placements, amounts, colours and texts of its kind; its own
// collider and the mesh renderers of its object and descendants. Offers: SetRenderers,
// GetRangedAmmo and the fields that the inventory, the taps and the scene record read.
#pragma once

#include <string>
#include <vector>

#include "core/save/ConsumableItemType.h"
#include "core/save/KeyColor.h"
#include "platform/core/TypeInfo.h"

class ConsumableItemContainer;
class RangedAmmo;
namespace platform {
class Collider;
class MeshRenderer;
class SkinnedMeshRenderer;
}  // namespace platform

class ConsumableItem final : public platform::Component {
public:
    ConsumableItemType Type = ConsumableItemType::SynthadeDrink;
    std::vector<platform::Ref<platform::MeshRenderer>> MeshRenderers;
    std::vector<platform::Ref<platform::SkinnedMeshRenderer>> SkinnedMeshRenderers;
    platform::Ref<platform::Collider> Collider;
    platform::Vec3 InventorySlotPosOffset{0};
    platform::Vec3 InventorySlotScale{1};
    platform::Vec3 InventorySlotRotation{0};
    bool IsVisible = true;  // still lies in the scene; the scene record lists visible items
    platform::Vec3 InventoryViewPosOffset{0};
    platform::Vec3 InventoryViewScale{1};
    platform::Vec3 InventoryViewRotation{0};
    platform::Ref<ConsumableItemContainer> Container;
    bool AllowRotate = true;  // lets a power chip spin
    float MoneyAmount = 0;    // dollars
    platform::Ref<::RangedAmmo> RangedAmmo;
    int RangedAmmoCount = 0;
    int HealthBonus = 0;  // 30 points are one heart
    int BatteryBonus = 0;
    platform::Color BonusTextColor = platform::Color::White();
    std::string BonusText;
    std::string ItemName;
    std::string ItemFlavorText;
    ::KeyColor KeyColor = ::KeyColor::Red;

    // Before the backpack the hero can take only what he wears or holds in hand: the backpack, the
    // slingshot, the sword and the gadget. Taps and item markers both ask here.
    static bool TakenWithoutBackpack(ConsumableItemType type);

    // Switches every listed renderer that still exists.
    void SetRenderers(bool enabled);
    // The ammunition kind of an Ammo item: the one set in the scene, else the template that the
    // object's name points at ("BBs", "RubberBalls", "Pencils", "CherryBombs"), else none.
    ::RangedAmmo* GetRangedAmmo();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<ConsumableItem>& t);

private:
    void ApplyItemTable();
};
