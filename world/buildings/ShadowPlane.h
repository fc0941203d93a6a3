// ShadowPlane: a mesh that only casts shadows; the mesh itself is never drawn.
#pragma once

#include "platform/core/TypeInfo.h"

namespace platform {
class MeshRenderer;
}

class ShadowPlane final : public platform::Component {
public:
    platform::Ref<platform::MeshRenderer> meshRenderer;

    void OnCreate() override;
};
