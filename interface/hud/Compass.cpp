/*
 * Each frame copies the main camera's y angle into its own z angle, if there is a camera.
 */
#include "interface/hud/Compass.h"

#include "platform/render/Camera.h"

void Compass::OnUpdate() {
    platform::Camera* camera = platform::Camera::Main();
    if (!camera) return;
    platform::Vec3 own = GetTransform().EulerAngles();
    GetTransform().SetEulerAngles({own.x, own.y, camera->GetTransform().EulerAngles().y});
}
