/*
 * Switches the object's renderer to shadows only at creation; without a renderer nothing happens.
 */
#include "world/buildings/ShadowPlane.h"

#include "platform/render/MeshRenderer.h"

void ShadowPlane::OnCreate() {
    meshRenderer = GetComponent<platform::MeshRenderer>();
    if (platform::MeshRenderer* r = meshRenderer.Get())
        r->ShadowMode = platform::ShadowCastingMode::ShadowsOnly;
}
