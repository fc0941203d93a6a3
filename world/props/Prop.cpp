/*
 * Combines the prop's own flag with the shadows setting to choose its renderer's shadow mode.
 * OnCreate must find the renderer before OnStart applies the setting; later calls to
 * ApplyShadowSetting work the mode out afresh.
 */
#include "world/props/Prop.h"

#include "core/save/GameSettings.h"
#include "platform/render/MeshRenderer.h"

void Prop::Describe(platform::TypeInfo<Prop>& t) {
    t.Summary("Flags on a decoration object.");
    t.Field("Breakable", &Prop::Breakable);
    t.Field("Movable", &Prop::Movable);
    t.Field("Inspectable", &Prop::Inspectable);
    t.Field("CastShadow", &Prop::CastShadow);
    t.Method("ApplyShadowSetting", &Prop::ApplyShadowSetting);
}

void Prop::OnCreate() {
    meshRenderer = GetComponent<platform::MeshRenderer>();
}

void Prop::OnStart() {
    ApplyShadowSetting();
}

void Prop::ApplyShadowSetting() {
    platform::MeshRenderer* r = meshRenderer.Get();
    if (!r) return;
    // While there are no current settings, a default-built GameSettings supplies the value.
    bool shadows =
        GameSettings::Current ? GameSettings::Current->ShadowsEnabled : GameSettings{}.ShadowsEnabled;
    r->ShadowMode =
        CastShadow && shadows ? platform::ShadowCastingMode::On : platform::ShadowCastingMode::Off;
}
