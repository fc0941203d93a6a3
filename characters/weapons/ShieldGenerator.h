// ShieldGenerator: marks a shield generator model in the scene; it has no fields and no behaviour.
#pragma once

#include "platform/core/TypeInfo.h"

class ShieldGenerator final : public platform::Component {};
