// Duveru: the hero's hand-held gadget with three beams, one per mode: the unlock beam opens cages in
// the hero's area, the mind-control beam turns an enemy into the hero's follower for a while, the
// push beam shoves enemies away. Each beam is a particle effect on an object of its own with an
// EnergyBeam trigger; a beam acts while its object is active.
// Reads from the scene: EnergyBeam, MindControlBeam, PushPullBeam; its mesh renderers (the model).
// Offers: Fire and StopEnergyBeam for the character's gadget steps, Show, Hide and IsShowing for
// the controls and the weapon selector.
#pragma once

#include <array>
#include <vector>

#include "platform/core/TypeInfo.h"

namespace platform {
class MeshRenderer;
class ParticleEffect;
}  // namespace platform

enum class DuveruMode { Unlock = 0, MindControl = 1, PushPull = 2 };
inline constexpr std::array<platform::EnumEntry<DuveruMode>, 3> EnumEntries(DuveruMode) {
    return {{{DuveruMode::Unlock, "Unlock"},
             {DuveruMode::MindControl, "MindControl"},
             {DuveruMode::PushPull, "PushPull"}}};
}

class Duveru final : public platform::Component {
public:
    DuveruMode Mode = DuveruMode::Unlock;
    float CoolDown = 0;  // a wind-up waits for exactly 0; nothing in the game sets it
    platform::Ref<platform::ParticleEffect> EnergyBeam;
    platform::Ref<platform::ParticleEffect> MindControlBeam;
    platform::Ref<platform::ParticleEffect> PushPullBeam;

    void Show();
    void Hide();
    bool IsShowing() const;

    // The beam of this mode starts 0.3 s later.
    void Fire(DuveruMode mode);
    void StartEnergyBeam();
    void TriggerEvent();
    void StopEnergyBeam();

    void OnCreate() override;
    void OnStart() override;

    static void Describe(platform::TypeInfo<Duveru>& t);

private:
    platform::ParticleEffect* BeamOf(DuveruMode mode) const;

    std::vector<platform::Ref<platform::MeshRenderer>> renderers;
};
