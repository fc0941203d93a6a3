// PLACEHOLDER: only its presence is used so far (its spear thrust raises its own event); the bosses' issue
// builds it. Odysseus: the behaviour component of the library boss, beside his BaseCharacter.
#pragma once

#include "platform/core/TypeInfo.h"

class Odysseus final : public platform::Component {};
