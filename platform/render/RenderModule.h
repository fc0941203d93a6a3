// RenderModule: the rendering state every world keeps, windowed or not: it moves particles in the
// render pass, holds the quality settings (the scene file's "shadowDistance" setting) and the
// counts of the last frame a backend drew (draw calls and triangles, for `vovo --perf`).
// Quality: the facade over the current world's quality settings.
#pragma once

#include <cstdint>

#include "platform/core/World.h"

namespace platform {

struct RenderStats {
    int DrawCalls = 0;
    int64_t Triangles = 0;
    int64_t GlCalls = 0;  // every GL call of the frame's drawing, draws included
};

class RenderModule : public Module {
public:
    explicit RenderModule(World& world) : world_(world) {}

    bool ClaimsSetting(std::string_view key) const override { return key == "shadowDistance"; }
    void CheckSetting(std::string_view key, const DataNode& value, LoadContext& ctx) override;
    void OnSceneLoaded() override;
    void Step(FramePass pass) override;

    float ShadowDistance = 50;  // metres from the camera within which shadows are drawn

    // Written by a drawing backend after each frame.
    void RecordFrame(const RenderStats& stats);
    const RenderStats& LastFrame() const { return last_; }
    const RenderStats& MaxFrame() const { return max_; }
    int64_t FramesDrawn() const { return frames_; }

private:
    World& world_;
    RenderStats last_, max_;
    int64_t frames_ = 0;
};

class Quality {
public:
    static float ShadowDistance();
    static void SetShadowDistance(float metres);
};

// Registers the renderer, light, camera and particle types and the render module.
void RegisterRender();

}  // namespace platform
