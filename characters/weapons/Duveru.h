// PLACEHOLDER: the beams are not built yet; Fire and StopEnergyBeam only record the mode and the stop.
// Duveru: the hero's three-beam gadget. The character component hides it at start, fires it with a
// mode and stops its beam.
#pragma once

#include <array>
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/render/MeshRenderer.h"

enum class DuveruMode { Unlock = 0, MindControl = 1, PushPull = 2 };
inline constexpr std::array<platform::EnumEntry<DuveruMode>, 3> EnumEntries(DuveruMode) {
    return {{{DuveruMode::Unlock, "Unlock"},
             {DuveruMode::MindControl, "MindControl"},
             {DuveruMode::PushPull, "PushPull"}}};
}

class Duveru final : public platform::Component {
public:
    DuveruMode Mode = DuveruMode::Unlock;
    float CoolDown = 0;  // a wind-up or strike waits for exactly 0; nothing sets it
    int FireCalls = 0;
    int StopCalls = 0;

    void OnCreate() override {
        for (auto* r : GetObject().GetComponentsInChildren<platform::MeshRenderer>(true))
            renderers.push_back(r);
    }
    void Hide() {
        for (auto& r : renderers)
            if (r) r->SetEnabled(false);
    }
    void Fire(DuveruMode mode) {
        Mode = mode;
        ++FireCalls;
    }
    void StopEnergyBeam() { ++StopCalls; }

private:
    std::vector<platform::Ref<platform::MeshRenderer>> renderers;
};
