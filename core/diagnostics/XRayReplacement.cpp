/*
 * Switches the sibling camera's replacement shader with the component's enabled state; without a
 * camera nothing happens.
 */
#include "core/diagnostics/XRayReplacement.h"

#include "platform/render/Camera.h"

void XRayReplacement::OnEnable() {
    if (auto* cam = GetComponent<platform::Camera>()) cam->SetReplacementShader(XRayShader, "XRay");
}

void XRayReplacement::OnDisable() {
    if (auto* cam = GetComponent<platform::Camera>()) cam->ResetReplacementShader();
}
