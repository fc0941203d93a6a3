// PLACEHOLDER: only the members that built code calls; its own issue builds the rest.
// LightSwitch: a light switch of an area. Only its presence is used so far (targeting finds it); its own
// issue builds it whole.
#pragma once

#include "platform/core/TypeInfo.h"

class LightSwitch final : public platform::Component {};
