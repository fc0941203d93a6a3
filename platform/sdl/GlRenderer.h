// GlRenderer: draws a world with OpenGL 3.3 core (through libepoxy): cameras in depth order (those
// drawing into textures first), lit meshes with per-layer light masks, one shadow map for the
// first shadow-casting directional light, transparent meshes back to front, particles as
// billboards, world-space canvases, then screen-space canvases on top. Counts draw calls and
// triangles. Needs a current GL context.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderModule.h"
#include "platform/ui/UIGeometry.h"

namespace platform {

class Camera;
class MeshRenderer;
class Light;

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // False with the reason when the shaders do not build.
    bool Init(std::string* error);
    // Draws one frame into the default framebuffer of the given pixel size.
    RenderStats Draw(World& world, int width, int height);

private:
    struct GpuMesh;
    struct Target;
    struct Program;
    // One canvas's uploaded geometry, kept until the UI is rebuilt.
    struct UIBuffers {
        unsigned Vao = 0, Vbo = 0, Ibo = 0;
    };

    void DrawCamera(World& world, const Camera& cam);
    void DrawShadowMap(const Camera& cam, const Light& light, const std::vector<MeshRenderer*>& casters);
    void DrawMesh(MeshRenderer& r, const std::vector<const Light*>& lights);
    void DrawParticles(World& world, const Camera& cam, const Mat4& viewProj);
    void UploadUI();
    void DrawUI(size_t index, const Mat4& viewProj, bool depthTest, const std::string& contentDir);
    GpuMesh* Upload(const MeshHandle& mesh);
    unsigned TextureFor(std::string_view asset, const std::string& contentDir);
    unsigned AtlasTexture(const std::string& contentDir);
    Target* TargetFor(const Camera& cam);
    void Count(size_t indices);

    std::unique_ptr<Program> lit_, flat_, sprite_;
    std::map<const MeshData*, std::unique_ptr<GpuMesh>> meshes_;
    std::map<std::string, unsigned, std::less<>> textures_;
    std::map<const Camera*, std::unique_ptr<Target>> targets_;
    unsigned white_ = 0, atlas_ = 0;
    unsigned shadowFbo_ = 0, shadowTex_ = 0;
    int shadowSize_ = 2048;
    Mat4 shadowMatrix_{1};
    const Light* shadowLight_ = nullptr;
    unsigned spriteVao_ = 0, spriteVbo_ = 0, spriteIbo_ = 0;
    RenderStats stats_;
    UIGeometry ui_;
    std::vector<UIBuffers> uiBuffers_;
    uint64_t uiUploaded_ = 0;  // the UI geometry's version in uiBuffers_
    // Kept from frame to frame so that a steady frame allocates nothing.
    std::vector<Camera*> cameras_;
    std::vector<const Light*> lights_;
    std::vector<MeshRenderer*> renderers_, casters_, opaque_, transparent_;
    std::vector<size_t> worldUI_;  // this camera's world-space UI lists, far to near
    UIDrawList particles_;
    int uploadedLights_ = -1;  // layer * 2 + receives shadows, of the light set last uploaded
};

}  // namespace platform
