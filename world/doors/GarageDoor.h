// GarageDoor: the up-and-over garage door. Its local pose is the Euler angles (currentRotation, 0,
// -90), easing toward targetRotation: -90 closed, -180 open.
// Reads from the scene: its local rotation, which gives the starting angle. Offers: Open, Close,
// Toggle, and the two fields the zone-6 script writes.
#pragma once

#include "platform/core/TypeInfo.h"

class GarageDoor final : public platform::Component {
public:
    float currentRotation = 0;
    float targetRotation = 0;
    bool isOpen = false;

    void Open();
    void Close();
    void Toggle();

    void OnCreate() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<GarageDoor>& t);

private:
    bool applied = false;  // the pose is written once, then only when the angle moves
    float appliedRotation = 0;
};
