// PLACEHOLDER: only the members that built code calls; its own issue builds the rest.
// Vase: a breakable vase. Only its presence is used so far (targeting finds it); its own issue
// builds it whole.
#pragma once

#include "platform/core/TypeInfo.h"

class Vase final : public platform::Component {};
