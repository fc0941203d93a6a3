// PLACEHOLDER: only the members that built code calls; its own issue builds the rest.
// Backpack: the backpack model on the hero. Only its presence is used so far (the character shows
// and hides its mesh renderer); the items' issue builds it whole.
#pragma once

#include "platform/core/TypeInfo.h"

class Backpack final : public platform::Component {};
