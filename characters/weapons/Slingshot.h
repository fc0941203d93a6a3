// PLACEHOLDER: only the members that built code calls; its own issue builds the rest.
// Slingshot: the hero's ranged weapon. Only what the character component calls is here so far
// (hiding its body at start); the weapons' own issue builds it whole.
#pragma once

#include "platform/core/TypeInfo.h"
#include "platform/render/MeshRenderer.h"

class Slingshot final : public platform::Component {
public:
    float CoolDown = 0;  // a wind-up or strike waits for exactly 0
    platform::Ref<platform::MeshRenderer> BodyMeshRenderer;

    void Hide() {
        if (BodyMeshRenderer) BodyMeshRenderer->SetEnabled(false);
    }

    static void Describe(platform::TypeInfo<Slingshot>& t) {
        t.Field("BodyMeshRenderer", &Slingshot::BodyMeshRenderer);
    }
};
