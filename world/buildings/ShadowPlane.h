// ShadowPlane: a mesh that only casts shadows; the mesh itself is never drawn.
#pragma once

#include "platform/core/TypeInfo.h"

namespace platform {
class MeshRenderer;
}

class ShadowPlane final : public platform::Component {
public:
    static void Describe(platform::TypeInfo<ShadowPlane>& t) { t.Summary("A mesh that only casts shadows."); }

    platform::Ref<platform::MeshRenderer> meshRenderer;

    void OnCreate() override;
};
