// ForceFieldBeam: a beam of the force field that closes the way to the final fight. Its texture
// scrolls for ever; once lifted it flies up out of sight. A scepter swing into it starts the final
// path.
// Reads from the scene: its own mesh renderer.
// Offers: Lift; the zone 6 script writes lift directly.
#pragma once

#include "platform/core/TypeInfo.h"

namespace platform {
class MeshRenderer;
}

class ForceFieldBeam final : public platform::Component {
public:
    platform::Ref<platform::MeshRenderer> meshRenderer;
    bool lift = false;

    void Lift() { lift = true; }

    void OnCreate() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<ForceFieldBeam>& t);
};
