// Prop: flags on a decoration object. Only CastShadow has an effect: the prop casts a shadow while
// both it and the shadows setting are on.
// Reads from the scene: Breakable, Movable, Inspectable, CastShadow; its own mesh renderer.
// Offers: ApplyShadowSetting, which the settings page calls when the setting changes.
#pragma once

#include "platform/core/TypeInfo.h"

namespace platform {
class MeshRenderer;
}

class Prop final : public platform::Component {
public:
    bool Breakable = false;
    bool Movable = false;
    bool Inspectable = false;
    bool CastShadow = false;
    platform::Ref<platform::MeshRenderer> meshRenderer;

    void ApplyShadowSetting();

    void OnCreate() override;
    void OnStart() override;

    static void Describe(platform::TypeInfo<Prop>& t);
};
