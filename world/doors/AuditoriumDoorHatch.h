// AuditoriumDoorHatch: the auditorium's hinged hatch. It swings about world forward through a hinge
// at the top edge of its box collider, easing like a door; it opens only counter-clockwise.
// Reads from the scene: OpenDegrees; its pose and its own box collider (the hinge).
// Offers: OpenCounterClockwise, Close, Toggle for the zone-2 script and scene events.
#pragma once

#include "platform/core/TypeInfo.h"

namespace platform {
class BoxCollider;
}

class AuditoriumDoorHatch final : public platform::Component {
public:
    bool Locked = true;  // until it starts
    float OpenDegrees = 100;
    bool isOpen = false;
    float targetAngle = 0;
    float currentAngle = 0;

    void OpenCounterClockwise(bool triggerEvent = true);
    void Close(bool triggerEvent = true);
    void TriggerCloseEvent();
    void Toggle();

    void OnStart() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<AuditoriumDoorHatch>& t);

private:
    void ApplyAngle();

    platform::Ref<platform::BoxCollider> boxCollider;
    platform::Vec3 rotationPosition{0};
    bool poseTaken = false;
    platform::Vec3 closedPosition{0};
    platform::Quat closedRotation{1, 0, 0, 0};
};
