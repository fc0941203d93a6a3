// Door: a hinged door of a level. It swings about the vertical axis through its own position toward
// a target angle; taps, gates, door openers, the scene record and the level scripts only set that
// target (and the lock). A door flagged Teleport is an air vent that the taps and the level map use.
// Reads from the scene: Locked, ConnectingAreas, OpenDegrees, Teleport, Zone; its pose (the closed pose,
// angle 0), its x scale (a mirrored door swings the other way) and its name ("door: fridge door" never
// moves). Offers: the open and close operations, IsOpen, and the fields the gates and the scene record set.
#pragma once

#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"

class Area;

class Door final : public platform::Component {
public:
    platform::Vec3 RotationAxis{0, 1, 0};
    bool Locked = false;
    std::vector<platform::Ref<Area>> ConnectingAreas;  // set when the level is wired; read nowhere in play
    float OpenDegrees = 100;
    platform::Vec3 Up{0, 1, 0};
    platform::Vec3 StartRotationEuler{0};
    bool Teleport = false;
    std::string Zone;
    bool isOpen = false;
    float targetAngle = 0;
    float currentAngle = 0;

    bool IsOpen() const { return isOpen; }

    void OpenClockwise(bool triggerEvent = true);
    void OpenCounterClockwise(bool triggerEvent = true);
    void Close(bool triggerEvent = true);
    void TriggerCloseEvent();
    // The opener's position does not choose the direction: a closed door always opens clockwise.
    void Toggle(const platform::Vec3& openerPosition);

    void OnStart() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<Door>& t);

private:
    void Open(float degrees, bool triggerEvent);
    void ApplyAngle();

    bool poseTaken = false;
    platform::Quat closedRotation{1, 0, 0, 0};
};
