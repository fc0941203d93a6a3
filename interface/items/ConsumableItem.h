// PLACEHOLDER: only the members that built code calls; its own issue builds the rest.
// ConsumableItem: an item in the world or in the inventory. Only its presence is used so far (a
// character's held items); the items' issue builds it whole.
#pragma once

#include "platform/core/TypeInfo.h"

class ConsumableItem final : public platform::Component {};
