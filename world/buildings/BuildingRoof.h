// BuildingRoof: tags a roof mesh. Nothing uses it.
#pragma once

#include "platform/core/TypeInfo.h"

class BuildingRoof final : public platform::Component {};
