// PLACEHOLDER: only the members that built code calls; the house level's issue builds the rest.
// PetesHouseLevel: the house level's script. Only the upper-storey flag that the storey trigger
// writes is here so far.
#pragma once

#include "platform/core/TypeInfo.h"

class PetesHouseLevel final : public platform::Component {
public:
    // Process-wide, true at start-up and never reset.
    static inline bool SecondFloorVisible = true;
};
