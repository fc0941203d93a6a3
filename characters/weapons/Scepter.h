// PLACEHOLDER: only the members that built code calls; its own issue builds the rest.
// Scepter: a weapon a character holds. Only what the character component calls is here so far (hiding
// it at start); the weapons' own issue builds it whole.
#pragma once

#include "platform/core/Log.h"
#include "platform/core/TypeInfo.h"
#include "platform/render/MeshRenderer.h"

class Scepter final : public platform::Component {
public:
    float CoolDown = 0;  // a wind-up or strike waits for exactly 0
    void Hide() {
        platform::Log::Info("Hiding " + GetObject().Name());
        if (auto* r = GetComponent<platform::MeshRenderer>()) r->SetEnabled(false);
    }
};
