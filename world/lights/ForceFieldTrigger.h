// ForceFieldTrigger: lowers the scene's force field when it starts and raises it again, with the
// wall shown and its sound, Delay seconds after the hero first walks into its volume.
// Reads from the scene: Delay; its trigger collider; the scene's ForceField.
// Offers: RaiseForceField, a named call.
#pragma once

#include "platform/core/TypeInfo.h"

class ForceFieldTrigger final : public platform::Component {
public:
    float Delay = 0;
    bool Triggered = false;

    void RaiseForceField();

    void OnStart() override;
    void OnTriggerEnter(platform::Collider& other) override;

    static void Describe(platform::TypeInfo<ForceFieldTrigger>& t);
};
