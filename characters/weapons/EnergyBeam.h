// EnergyBeam: what one of the gadget's beams does to what enters its trigger volume: the push beam
// shoves live enemies away from the hero, the mind-control beam turns a live enemy into the hero's
// follower for 10 to 24 s (or renews the control of a follower), the unlock beam opens a cage in
// the hero's area.
// Reads from the scene: Mode; the trigger collider on its object.
#pragma once

#include "characters/weapons/Duveru.h"
#include "platform/core/TypeInfo.h"

class EnergyBeam final : public platform::Component {
public:
    DuveruMode Mode = DuveruMode::Unlock;

    void OnCreate() override;
    void OnTriggerEnter(platform::Collider& other) override;

    static void Describe(platform::TypeInfo<EnergyBeam>& t) {
        t.Summary(
            "What one of the gadget's beams does to what enters its trigger volume: the push beam shoves "
            "live enemies away from the hero, the mind-control beam turns a live enemy into the hero's "
            "follower for 10 to 24 s (or renews the control of a follower), the unlock beam opens a cage in "
            "the hero's area.");
        t.Field("Mode", &EnergyBeam::Mode);
    }

private:
    void Push(platform::Object& other);
    void MindControl(platform::Object& other);
    void Unlock(platform::Object& other);
};
