/*
 * Keeps render state that needs no window: the shadow distance, the particle step and the drawing
 * counts. A scene load sets the distance, Quality reads and changes it through the current world,
 * and a drawing backend hands in its counts after a frame.
 */
#include "platform/render/RenderModule.h"

#include <algorithm>

#include "platform/core/Modules.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"

namespace platform {

namespace {
constexpr float kDefaultShadowDistance = 50;
}

void RenderModule::CheckSetting(std::string_view, const DataNode& value, LoadContext& ctx) {
    LoadContext::Key key(ctx, "shadowDistance");
    if (ReadNumber(value, ctx) < 0) ctx.Fail("the shadow distance cannot be negative");
}

void RenderModule::OnSceneLoaded() {
    DataNode settings = world_.SceneSettings();
    DataNode d = settings.Valid() ? settings.Get("shadowDistance") : DataNode();
    // A scene without the setting goes back to 50, so a distance set during an earlier scene does
    // not carry over.
    ShadowDistance = d.Valid() && d.IsNumber() ? static_cast<float>(d.AsDouble()) : kDefaultShadowDistance;
}

void RenderModule::Step(FramePass pass) {
    if (pass != FramePass::Render) return;
    float dt = world_.GetTime().Delta;
    world_.ForEachEnabled<ParticleEffect>([dt](ParticleEffect& p) { p.Simulate(dt); });
}

void RenderModule::RecordFrame(const RenderStats& stats) {
    last_ = stats;
    // Each maximum is kept separately, so the three peaks may come from different frames.
    max_.DrawCalls = std::max(max_.DrawCalls, stats.DrawCalls);
    max_.Triangles = std::max(max_.Triangles, stats.Triangles);
    max_.GlCalls = std::max(max_.GlCalls, stats.GlCalls);
    ++frames_;
}

float Quality::ShadowDistance() {
    World* w = World::Current();
    auto* m = w ? w->GetModule<RenderModule>() : nullptr;
    return m ? m->ShadowDistance : kDefaultShadowDistance;
}

void Quality::SetShadowDistance(float metres) {
    World* w = World::Current();
    // Without a current world the call does nothing. Negative distances become 0, which the GL
    // renderer takes as no shadows.
    if (auto* m = w ? w->GetModule<RenderModule>() : nullptr) m->ShadowDistance = std::max(0.0f, metres);
}

void RegisterRender() {
    AddModuleInstaller([](World& world) { world.AddModule(std::make_unique<RenderModule>(world)); });
    TypeRegistry& r = TypeRegistry::Instance();
    r.Register<MeshRenderer>("MeshRenderer");
    r.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    r.Register<Light>("Light");
    r.Register<Camera>("Camera");
    r.Register<ParticleEffect>("ParticleEffect");
}

}  // namespace platform
