// PLACEHOLDER: only its presence is used so far (a scepter swing into it starts the final path); the force
// field's issue builds it. ForceFieldBeam: a beam of the force field that closes the way to the final fight.
#pragma once

#include "platform/core/TypeInfo.h"

class ForceFieldBeam final : public platform::Component {};
