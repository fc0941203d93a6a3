// PLACEHOLDER: the shot itself (spin, stone launch) is not built yet; StartSlingShot only counts.
// Sling: a sling a character holds. The character component hides it at start and starts its shot;
// its cool-down counts down each frame.
#pragma once

#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/core/TypeInfo.h"
#include "platform/render/MeshRenderer.h"

class Sling final : public platform::Component {
public:
    float CoolDown = 0;  // a wind-up or strike waits for exactly 0
    int StartSlingShotCalls = 0;

    void Hide() {
        platform::Log::Debug("Hiding " + GetObject().Name());
        if (auto* r = GetComponent<platform::MeshRenderer>()) r->SetEnabled(false);
    }
    void StartSlingShot() { ++StartSlingShotCalls; }

    void OnUpdate() override {
        CoolDown -= platform::Time::DeltaTime();
        if (CoolDown < 0) CoolDown = 0;
    }
};
