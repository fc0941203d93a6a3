// AreaLid: the cover over an unexplored area. Once the hero has entered the area the lid fades out
// over half a second and then deactivates itself.
// Reads from the scene: the mesh renderer on its object (its material must be able to fade).
// Offers: Enabled (false starts the fade) and SetMaterial, which gives the lid its own copy.
#pragma once

#include "platform/core/TypeInfo.h"

namespace platform {
class MeshRenderer;
struct Material;
}  // namespace platform

class AreaLid final : public platform::Component {
public:
    static void Describe(platform::TypeInfo<AreaLid>& t) { t.Summary("The cover over an unexplored area."); }

    bool Enabled = false;
    platform::Ref<platform::MeshRenderer> meshRenderer;

    void SetMaterial(const platform::Material& material);

    void OnStart() override;
    void OnUpdate() override;
};
