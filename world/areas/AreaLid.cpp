/*
 * Once Enabled is false, each update lowers the alpha of the renderer cached at start, and the
 * object is deactivated when alpha reaches zero.
 */
#include "world/areas/AreaLid.h"

#include <algorithm>

#include "platform/core/Services.h"
#include "platform/render/MeshRenderer.h"

namespace {
constexpr float kFadePerSecond = 2;
}

void AreaLid::SetMaterial(const platform::Material& material) {
    if (auto* r = GetComponent<platform::MeshRenderer>()) r->GetMaterial() = material;
}

void AreaLid::OnStart() {
    Enabled = true;
    meshRenderer = GetComponent<platform::MeshRenderer>();
}

void AreaLid::OnUpdate() {
    platform::MeshRenderer* r = meshRenderer.Get();
    if (!r) return;
    platform::Color c = r->GetColor();
    if (!Enabled && c.a > 0) {
        // The clamp makes alpha land on exactly 0, which the equality test below needs: 0.02 minus
        // a step of 0.03 gives 0, not -0.01.
        c.a = std::clamp(c.a - kFadePerSecond * platform::Time::DeltaTime(), 0.0f, 1.0f);
        r->SetColor(c);
    }
    if (c.a == 0) GetObject().SetActive(false);
}
