// Shield: marks a shield model in the scene; it has no fields and no behaviour.
#pragma once

#include "platform/core/TypeInfo.h"

class Shield final : public platform::Component {};
