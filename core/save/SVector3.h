// SVector3: three floats in which the save records keep positions and Euler angles.
#pragma once

#include "platform/core/Math.h"

class SVector3 {
public:
    float x = 0;
    float y = 0;
    float z = 0;

    SVector3() = default;
    SVector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    explicit SVector3(const platform::Vec3& v) : x(v.x), y(v.y), z(v.z) {}

    platform::Vec3 ToVector3() const { return {x, y, z}; }

    bool operator==(const SVector3&) const = default;
};
