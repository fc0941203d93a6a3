/*
 * Sells a random soda on each accepted tap and lets it fall out of the machine as a physical
 * object. OnStart gathers the soda templates, and SpawnSoda copies one, places it, pushes it,
 * takes the money and starts the pause before the next sale. The allowSpawn flag and the count of
 * sodas sold are kept per machine, while the balance is shared with the rest of the game.
 */
#include "interface/store/VendingMachine.h"

#include "core/events/GameEvents.h"
#include "core/flow/GameUtils.h"
#include "interface/hud/MoneyText.h"
#include "interface/inventory/Inventory.h"
#include "interface/items/ConsumableItem.h"
#include "interface/store/Prices.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"

namespace {
bool IsSoda(ConsumableItemType type) {
    return type == ConsumableItemType::TosserSoda || type == ConsumableItemType::Rootbeer ||
           type == ConsumableItemType::Radicola;
}
}  // namespace

void VendingMachine::Describe(platform::TypeInfo<VendingMachine>& t) {
    t.Summary("The school's soda machine.");
    t.Method("SpawnSoda", &VendingMachine::SpawnSoda);
    t.Method("EnableSpawn", &VendingMachine::EnableSpawn);
}

void VendingMachine::OnStart() {
    sodaPosition = {0.0032f, -0.00071f, -0.00863f};
    sodaScale = {0.2669979f, 0.2669976f, 0.2669977f};
    sodaRotation = platform::math::Euler({0, 90, 0});
    sodas.clear();
    // The search includes inactive objects, so the templates can be kept switched off. The
    // container itself is left out, and only the three soda kinds are taken from it.
    if (platform::Object* templates = GetWorld().FindIncludingInactive("Consumable Templates"))
        for (ConsumableItem* item : templates->GetComponentsInChildren<ConsumableItem>(true))
            if (&item->GetObject() != templates && IsSoda(item->Type)) sodas.emplace_back(item);
}

void VendingMachine::SpawnSoda() {
    // The count is tested before it rises, so values 0 to 9 pass and the eleventh tap is refused.
    // A balance of exactly 1.00 is refused too; 1.01 is enough.
    if (!allowSpawn || sodasDispensed > 9 || !prices::MoreThan(Inventory::MoneyBalance, prices::kSoda))
        return;
    // Tested before the machine locks and charges, so an empty one takes no money.
    if (sodas.empty()) {
        platform::Log::Warning("VendingMachine " + GetObject().Name() + " has no sodas to sell");
        return;
    }
    allowSpawn = false;
    ConsumableItem* soda = sodas[platform::Random::Range(0, static_cast<int>(sodas.size()))].Get();
    if (soda) {
        // The copy becomes a child of the machine, which is why its place, turn and size below are
        // local values.
        platform::Object* copy = GetWorld().Instantiate(soda->GetObject(), &GetObject());
        copy->SetActive(true);
        platform::Transform& tr = copy->GetTransform();
        tr.SetLocalPosition(sodaPosition);
        tr.SetLocalRotation(sodaRotation);
        tr.SetLocalScale(sodaScale);
        if (auto* body = copy->GetComponent<platform::Rigidbody>()) {
            // Has to precede the push, because a kinematic body does not respond to forces.
            body->SetIsKinematic(false);
            body->SetUseGravity(true);
            // Down along the machine's own axis, so a tilted machine still ejects the right way.
            body->AddForce(-GetTransform().Up(), platform::ForceMode::Impulse);
        }
    }
    Inventory::MoneyBalance -= prices::kSoda;
    if (MoneyText* notice = MoneyText::Current()) notice->SendText("-$1.00", platform::Color::Red());
    sodasDispensed += 1;
    // Lifts the lock set above after one second; without it the machine would sell only once.
    Schedule(&VendingMachine::EnableSpawn, 1);
    GameUtils::TriggerEvent(GameEvents::ConsumablesVendingMachineSoda);
}
