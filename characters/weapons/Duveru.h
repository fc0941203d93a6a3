// PLACEHOLDER: only the members that built code calls; its own issue builds the rest.
// Duveru: the hero's three-beam gadget. Only what the character component calls is here so far
// (its modes, hiding it at start); the gadget's own issue builds it whole.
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
    float CoolDown = 0;  // a wind-up or strike waits for exactly 0
    void OnCreate() override {
        for (auto* r : GetObject().GetComponentsInChildren<platform::MeshRenderer>(true))
            renderers.push_back(r);
    }
    void Hide() {
        for (auto& r : renderers)
            if (r) r->SetEnabled(false);
    }

private:
    std::vector<platform::Ref<platform::MeshRenderer>> renderers;
};
