// FreeCam: the debug fly camera, on the same camera object as the game camera and enabled only in
// debug mode. The mouse turns it, the keyboard axes move it (Shift fast, Control slow), Q and E
// climb and sink. Reads from the scene: its speeds and sensitivity. Offers nothing to others.
#pragma once

#include "platform/core/TypeInfo.h"

class FreeCam final : public platform::Component {
public:
    float cameraSensitivity = 90;  // degrees per unit of mouse movement per second
    float climbSpeed = 4;
    float normalMoveSpeed = 10;
    float slowMoveFactor = 0.25f;
    float fastMoveFactor = 3;
    float rotationX = 0;
    float rotationY = 0;

    // Mouse movement in pixels per unit of the mouse axes.
    static constexpr float kPixelsPerMouseUnit = 10;

    void OnStart() override;
    void OnUpdate() override;

    static void Describe(platform::TypeInfo<FreeCam>& t) {
        t.Summary(
            "The debug fly camera, on the same camera object as the game camera and enabled only in debug "
            "mode.");
        t.Field("cameraSensitivity", &FreeCam::cameraSensitivity);
        t.Field("climbSpeed", &FreeCam::climbSpeed);
        t.Field("normalMoveSpeed", &FreeCam::normalMoveSpeed);
        t.Field("slowMoveFactor", &FreeCam::slowMoveFactor);
        t.Field("fastMoveFactor", &FreeCam::fastMoveFactor);
    }
};
