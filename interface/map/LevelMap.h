// PLACEHOLDER: only the members that built code calls; its own issue builds the rest.
// LevelMap: the level map with vent travel. Only its presence is used so far (the UI manager holds it for
// others and reports it when missing); its own issue builds it whole.
#pragma once

#include "platform/core/TypeInfo.h"

class LevelMap final : public platform::Component {};
