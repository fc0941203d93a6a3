// InventoryItem: one carried item of the hero's inventory. It holds the picked-up item object
// itself, which stays in the scene hidden (interface layer, renderers and collider off).
#pragma once

#include "platform/core/Ref.h"

class ConsumableItem;

class InventoryItem {
public:
    platform::Ref<::ConsumableItem> ConsumableItem;
};
