// PLACEHOLDER: only the members that built code calls; its own issue builds the rest.
// Spear: a weapon a character holds. Only what the character component calls is here so far (hiding
// it at start); the weapons' own issue builds it whole.
#pragma once

#include "platform/core/TypeInfo.h"
#include "platform/render/MeshRenderer.h"

class Spear final : public platform::Component {
public:
    void Hide() {
        if (auto* r = GetComponent<platform::MeshRenderer>()) r->SetEnabled(false);
    }
};
