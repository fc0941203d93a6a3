#include "interface/hud/Compass.h"

#include "platform/render/Camera.h"

void Compass::OnUpdate() {
    platform::Camera* camera = platform::Camera::Main();
    if (!camera) return;
    // Turned only when the camera turns, so that a still camera lays out nothing.
    const float yaw = camera->GetTransform().EulerAngles().y;
    if (turned && yaw == turnedToYaw && GetTransform().WorldVersion() == turnedVersion) return;
    platform::Vec3 own = GetTransform().EulerAngles();
    GetTransform().SetEulerAngles({own.x, own.y, yaw});
    turned = true;
    turnedToYaw = yaw;
    turnedVersion = GetTransform().WorldVersion();
}
