// XRayReplacement: while enabled, the camera on its object draws the renderers tagged "XRay" with
// the x-ray shader (seen through what stands in front of them).
//
// Reads from the scene: XRayShader, the shader's name ("XRay" by default).
#pragma once

#include <string>

#include "platform/core/TypeInfo.h"

class XRayReplacement final : public platform::Component {
public:
    std::string XRayShader = "XRay";

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(platform::TypeInfo<XRayReplacement>& t) {
        t.Summary(
            "While enabled, the camera on its object draws the renderers tagged \"XRay\" with the x-ray "
            "shader (seen through what stands in front of them).");
        t.Field("XRayShader", &XRayReplacement::XRayShader);
    }
};
