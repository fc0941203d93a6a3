// PLACEHOLDER: only the members that built code calls; its own issue builds the rest.
// Compass: the HUD compass. Only its presence is used so far (the game panel shows and hides it
// by its scale); the HUD widgets' issue builds it whole.
#pragma once

#include "platform/core/TypeInfo.h"

class Compass final : public platform::Component {};
