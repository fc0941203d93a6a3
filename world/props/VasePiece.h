// VasePiece: tags one fragment of a vase (a mesh renderer and a rigid body), shown when it breaks.
#pragma once

#include "platform/core/TypeInfo.h"

class VasePiece final : public platform::Component {
public:
    static void Describe(platform::TypeInfo<VasePiece>& t) {
        t.Summary("Tags one fragment of a vase (a mesh renderer and a rigid body), shown when it breaks.");
    }
};
