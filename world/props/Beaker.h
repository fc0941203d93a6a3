// Beaker: a coloured lab beaker that bursts in its colour when a shot hits it. A beaker broken
// directly sets off a chain: the beakers around it burst one after another, a tenth of a second
// apart, and the crystals among them shatter.
// Reads from the scene: Color, Effect (may be empty; the zone 4 script sets it); its own mesh
// renderer and collider.
// Offers: Break (shots, and named calls), Break(delay) for the chain.
#pragma once

#include "platform/core/TypeInfo.h"
#include "world/props/BeakerColor.h"

namespace platform {
class ParticleEffect;
}

class Beaker final : public platform::Component {
public:
    BeakerColor Color = BeakerColor::Green;
    bool Broken = false;
    platform::Ref<platform::ParticleEffect> Effect;
    bool checkForOthers = true;

    void Break();
    void Break(float delay);

    static void Describe(platform::TypeInfo<Beaker>& t);

private:
    void Burst();
    void BreakOthers();
};
