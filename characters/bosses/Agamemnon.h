// PLACEHOLDER: only its presence is used so far (the scepter he holds cannot be picked up); the bosses' issue
// builds it. Agamemnon: the behaviour component of the auto-shop boss, beside his BaseCharacter.
#pragma once

#include "platform/core/TypeInfo.h"

class Agamemnon final : public platform::Component {};
