// VendingMachine: the school's soda machine. A tap sells one random soda for $1.00 (only with more
// than $1.00 on hand), at most ten a scene load, one a second; the soda drops out of the slot as an
// ordinary item to be picked up.
// Reads from the scene: the soda templates under "Consumable Templates" (TosserSoda, Rootbeer,
// Radicola). Offers: SpawnSoda (the tap), EnableSpawn (its own timer).
#pragma once

#include <vector>

#include "platform/core/TypeInfo.h"

class ConsumableItem;

class VendingMachine final : public platform::Component {
public:
    std::vector<platform::Ref<ConsumableItem>> sodas;
    platform::Vec3 sodaPosition{0.0032f, -0.00071f, -0.00863f};
    platform::Vec3 sodaScale{0.2669979f, 0.2669976f, 0.2669977f};
    platform::Quat sodaRotation{1, 0, 0, 0};
    bool allowSpawn = true;
    int sodasDispensed = 0;

    void SpawnSoda();
    void EnableSpawn() { allowSpawn = true; }

    void OnStart() override;

    static void Describe(platform::TypeInfo<VendingMachine>& t);
};
