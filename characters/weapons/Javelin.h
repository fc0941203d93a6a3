// PLACEHOLDER: the throw itself (launch, hit, return to the hand) is not built yet; StartThrow only counts.
// Javelin: a thrown weapon a character holds. The character component hides it at start and starts
// its throw; its cool-down counts down each frame.
#pragma once

#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/core/TypeInfo.h"
#include "platform/render/MeshRenderer.h"

class Javelin final : public platform::Component {
public:
    float CoolDown = 0;  // a wind-up or strike waits for exactly 0
    int StartThrowCalls = 0;

    void Hide() {
        platform::Log::Debug("Hiding " + GetObject().Name());
        if (auto* r = GetComponent<platform::MeshRenderer>()) r->SetEnabled(false);
    }
    void StartThrow() { ++StartThrowCalls; }

    void OnUpdate() override {
        CoolDown -= platform::Time::DeltaTime();
        if (CoolDown < 0) CoolDown = 0;
    }
};
