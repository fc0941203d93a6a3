// PLACEHOLDER: only the members that built code calls; its own issue builds the rest.
// Beaker: a breakable beaker of the science lab. Only its presence is used so far (targeting finds it); its
// own issue builds it whole.
#pragma once

#include "platform/core/TypeInfo.h"

class Beaker final : public platform::Component {};
