// PLACEHOLDER: only the members that built code calls; its own issue builds the rest.
// Inventory: the hero's items and ammunition. Only its presence is used so far (the character holds
// a reference to it); the inventory's issue builds it whole.
#pragma once

#include "platform/core/TypeInfo.h"

class Inventory final : public platform::Component {};
