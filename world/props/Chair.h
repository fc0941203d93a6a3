// PLACEHOLDER: only the members that built code calls; its own issue builds the rest.
// Chair: a seat that one character sits on. Only its sitter and seat point are used so far (the
// auditorium kids sit down on chairs); the furniture's issue builds it whole.
#pragma once

#include "platform/core/TypeInfo.h"

class BaseCharacter;

class Chair final : public platform::Component {
public:
    platform::Ref<BaseCharacter> Sitter;

    platform::Vec3 GetSittingPosition() const { return GetTransform().Position(); }
};
