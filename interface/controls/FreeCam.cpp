/*
 * Each update turns the camera from accumulated mouse angles, then moves it along its own new
 * axes, scaled by frame time.
 */
#include "interface/controls/FreeCam.h"

#include <algorithm>

#include "platform/core/Input.h"
#include "platform/core/Services.h"

using platform::Input;
using platform::Key;
using platform::Vec3;

void FreeCam::OnStart() {
    Input::SetCursorLocked(true);
}

void FreeCam::OnUpdate() {
    float dt = platform::Time::DeltaTime();
    platform::Vec2 mouse = Input::MouseDelta() / kPixelsPerMouseUnit;
    rotationX += mouse.x * cameraSensitivity * dt;
    rotationY += mouse.y * cameraSensitivity * dt;
    // Pitch stops at straight up and straight down, so the view cannot tip over; yaw is left
    // unbounded.
    rotationY = std::clamp(rotationY, -90.0f, 90.0f);

    platform::Transform& t = GetTransform();
    // Pitch is applied first and yaw then turns about the upright axis, which keeps the horizon
    // level.
    t.SetLocalRotation(platform::math::AngleAxis(rotationX, Vec3(0, 1, 0)) *
                       platform::math::AngleAxis(rotationY, Vec3(-1, 0, 0)));

    float speed = normalMoveSpeed;
    // Shift wins if Control is held too. The defaults give 30 fast, 2.5 slow and 10 otherwise.
    if (Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift))
        speed = normalMoveSpeed * fastMoveFactor;
    else if (Input::GetKey(Key::LeftControl) || Input::GetKey(Key::RightControl))
        speed = normalMoveSpeed * slowMoveFactor;
    t.SetPosition(t.Position() + t.Forward() * speed * Input::GetAxis("Vertical") * dt);
    t.SetPosition(t.Position() + t.Right() * speed * Input::GetAxis("Horizontal") * dt);

    if (Input::GetKey(Key::Q)) t.SetPosition(t.Position() + t.Up() * climbSpeed * dt);
    if (Input::GetKey(Key::E)) t.SetPosition(t.Position() - t.Up() * climbSpeed * dt);

    if (Input::GetKeyDown(Key::End)) Input::SetCursorLocked(!Input::CursorLocked());
}
