#include "platform/sdl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/sdl/GlCounted.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace platform {

namespace {

// A vertex array over a vertex and an index buffer of UIVertex: the layout of sprites and UI.
void MakeSpriteArrays(unsigned& vao, unsigned& vbo, unsigned& ibo) {
    // The vertex array records the index buffer binding and the attribute layout, but not the
    // array buffer binding. Later uploads therefore bind the vertex array and the vertex buffer,
    // and reach the index buffer without naming it.
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                          reinterpret_cast<void*>(offsetof(UIVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                          reinterpret_cast<void*>(offsetof(UIVertex, Uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                          reinterpret_cast<void*>(offsetof(UIVertex, Tint)));
    glBindVertexArray(0);
}

// Must equal the length of the light arrays in the lit fragment shader, which is written there as
// a literal 8.
constexpr int kMaxLights = 8;
// The light every lit surface receives: with no lamp reaching it, it shows a fifth of its own
// colour.
constexpr float kAmbient = 0.2f;

// The world is left-handed (z forward); GL's view space looks down -z.
const Mat4 kFlipZ = glm::scale(Mat4(1), Vec3(1, 1, -1));

// Lighting is done in world space, so the world position and normal are passed on. The shadow
// matrix is applied to the world position as well, giving shadow map coordinates from 0 to 1. The
// attribute locations 0, 1 and 2 match the layout set in Upload.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform mat4 uShadowMat;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadow;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    vUv = aUv;
    vShadow = uShadowMat * w;
    gl_Position = uViewProj * w;
}
)";

// Sums the ambient light and up to eight lamps. Point and spot light fades with the square of the
// remaining range: at distance 5 of range 10, k is 0.5 and the light a quarter. A spot fades in
// over the first 15 percent between the cosine of its half angle and 1, so 0.866 gives full light
// from about 0.886. Points outside the shadow map count as lit, and the small 0.002 offset keeps
// surfaces from shadowing themselves.
const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadow;
out vec4 oColor;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform vec2 uTexOffset;
uniform int uLightCount;
uniform vec4 uLightPos[8];    // xyz position, w kind: 0 directional, 1 point, 2 spot
uniform vec3 uLightDir[8];
uniform vec3 uLightColor[8];  // colour times intensity
uniform vec2 uLightCone[8];   // cosine of the half angle, range
uniform int uShadowLight;
uniform sampler2DShadow uShadowMap;
uniform float uAmbient;
float Shadow() {
    vec3 p = vShadow.xyz / vShadow.w;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    return texture(uShadowMap, vec3(p.xy, p.z - 0.002));
}
void main() {
    vec4 base = uColor * texture(uTex, vUv + uTexOffset);
    vec3 n = normalize(vNormal);
    vec3 lit = vec3(uAmbient);
    for (int i = 0; i < uLightCount; ++i) {
        vec3 L;
        float att = 1.0;
        int kind = int(uLightPos[i].w);
        if (kind == 0) {
            L = -uLightDir[i];
        } else {
            vec3 d = uLightPos[i].xyz - vWorld;
            float dist = length(d);
            L = d / max(dist, 1e-4);
            float k = clamp(1.0 - dist / max(uLightCone[i].y, 1e-4), 0.0, 1.0);
            att = k * k;
            if (kind == 2) {
                float c = dot(-L, uLightDir[i]);
                att *= smoothstep(uLightCone[i].x, mix(uLightCone[i].x, 1.0, 0.15), c);
            }
        }
        float s = i == uShadowLight ? Shadow() : 1.0;
        lit += uLightColor[i] * max(dot(n, L), 0.0) * att * s;
    }
    oColor = vec4(base.rgb * lit, base.a);
}
)";

// Used for the shadow map and for replacement shaders, which need positions alone. It reads
// location 0 of the same vertex arrays as the lit program and ignores the normals and texture
// coordinates.
const char* kFlatVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uModel * vec4(aPos, 1.0); }
)";

// The shadow pass does not set the colour: its framebuffer has no colour buffer, so only the depth
// is kept.
const char* kFlatFragment = R"(#version 330 core
out vec4 oColor;
uniform vec4 uColor;
void main() { oColor = uColor; }
)";

// There is no model matrix: UI and particle vertices arrive already placed in the world or on the
// screen.
const char* kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// In mode 2 the radius is 0 at the quad's centre and 1 at the middle of an edge. The disc is solid
// up to 0.6, fades out by 1, and the corners, at about 1.41, stay invisible.
const char* kSpriteFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 oColor;
uniform sampler2D uTex;
uniform int uMode;  // 0 colour texture, 1 coverage (font atlas), 2 round particle
void main() {
    if (uMode == 1) {
        oColor = vec4(vColor.rgb, vColor.a * texture(uTex, vUv).r);
    } else if (uMode == 2) {
        float r = length(vUv * 2.0 - 1.0);
        oColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.6, 1.0, r)));
    } else {
        oColor = vColor * texture(uTex, vUv);
    }
}
)";

// Returns 0 on failure, after deleting the shader and copying the driver's log, cut to 2048 bytes,
// into error if one was given. On success the caller owns the shader.
GLuint Compile(GLenum kind, const char* source, std::string* error) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        if (error) *error = std::string("shader: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Every uniform any of the programs has; each program looks its locations up once, when built.
enum Uniform {
    // The order must match kUniformNames, since one index serves both the name and the location.
    // New entries go before kUniformCount, which sizes the two arrays.
    uViewProj,
    uModel,
    uNormalMat,
    uShadowMat,
    uAmbient,
    uTex,
    uShadowMap,
    uColor,
    uTexOffset,
    uLightCount,
    uShadowLight,
    uLightPos,
    uLightDir,
    uLightColor,
    uLightCone,
    uMode,
    kUniformCount
};
// A program that lacks a uniform gets location -1 for it, which GL silently ignores when a value
// is set.
constexpr const char* kUniformNames[kUniformCount] = {
    "uViewProj",  "uModel",      "uNormalMat", "uShadowMat",  "uAmbient",     "uTex",
    "uShadowMap", "uColor",      "uTexOffset", "uLightCount", "uShadowLight", "uLightPos",
    "uLightDir",  "uLightColor", "uLightCone", "uMode"};

// A stable sort that needs no buffer: for the frame's short lists (cameras, lights), which a
// standard stable sort would allocate for every frame.
template <class T, class Less>
void InsertionSort(std::vector<T>& v, Less less) {
    // Each element moves left only while it is strictly less than its neighbour, so equal ones
    // keep their order. The cost grows with the square of the length in the worst case.
    for (size_t i = 1; i < v.size(); ++i)
        for (size_t j = i; j > 0 && less(v[j], v[j - 1]); --j)
            std::swap(v[j], v[j - 1]);
}

// World bounds of a box given in its own space, tested against the six planes of a view-projection.
struct Frustum {
    // Each plane holds an inward normal in xyz and its offset in w. They are not normalised, which
    // is harmless because both sides of the test in Sees scale by the same factor.
    Vec4 Planes[6];
    explicit Frustum(const Mat4& m) {
        // GLM stores columns, so transposing makes t[i] the i-th row. A point is inside when -w <=
        // x <= w, and likewise for y and z; each half of that is row 3 plus or minus one other
        // row.
        Mat4 t = glm::transpose(m);
        Planes[0] = t[3] + t[0];
        Planes[1] = t[3] - t[0];
        Planes[2] = t[3] + t[1];
        Planes[3] = t[3] - t[1];
        Planes[4] = t[3] + t[2];
        Planes[5] = t[3] - t[2];
    }
    // Errs on the side of drawing: false means the box lies wholly behind one plane, while a box
    // outside near a corner of the view may still pass.
    bool Sees(const Vec3& lo, const Vec3& hi, const Mat4& model) const {
        Vec3 centre = Vec3(model * Vec4((lo + hi) * 0.5f, 1));
        Vec3 half = (hi - lo) * 0.5f;
        glm::mat3 a(model);
        // The half size of the world-aligned box around the transformed one: the absolute columns
        // add up each axis's reach. A unit cube turned 45 degrees about y goes from 0.5 to about
        // 0.707 along x and z.
        Vec3 extent = glm::abs(a[0]) * half.x + glm::abs(a[1]) * half.y + glm::abs(a[2]) * half.z;
        for (const Vec4& p : Planes) {
            Vec3 n(p);
            // Compares the centre's distance with the box's reach along the normal. With a unit
            // normal, a centre 2 behind the plane and a reach of 1 is rejected; with a reach of 3
            // it is kept.
            if (glm::dot(n, centre) + p.w < -glm::dot(glm::abs(n), extent)) return false;
        }
        return true;
    }
};

Mat4 Projection(const Camera& cam) {
    // The clamps keep the matrix usable whatever the scene says: a field of view of 200 becomes
    // 179, a near plane of 0 becomes 0.001, and the far plane stays at least 0.01 beyond the
    // camera's near setting.
    return glm::perspective(glm::radians(std::clamp(cam.FieldOfView, 1.0f, 179.0f)), cam.Aspect(),
                            std::max(cam.NearClip, 1e-3f), std::max(cam.FarClip, cam.NearClip + 1e-2f));
}

Mat4 ViewProjection(const Camera& cam) {
    // Read from right to left: world to camera, z flipped, then projected. A point 5 ahead of the
    // camera has z 5, becomes -5, and so lands in front of GL's viewer.
    return Projection(cam) * kFlipZ * cam.WorldToCamera();
}

}  // namespace

// Owns one linked GL program and its uniform locations. Loc is filled only at the end of a
// successful Build, so the uniforms must not be set before that.
struct GlRenderer::Program {
    GLuint Id = 0;
    GLint Loc[kUniformCount];
    void Mat4Uniform(Uniform u, const Mat4& m) const {
        glUniformMatrix4fv(Loc[u], 1, GL_FALSE, glm::value_ptr(m));
    }
    ~Program() {
        if (Id) glDeleteProgram(Id);
    }
    bool Build(const char* vs, const char* fs, std::string* error) {
        GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
        GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
        if (!v || !f) return false;
        Id = glCreateProgram();
        glAttachShader(Id, v);
        glAttachShader(Id, f);
        glLinkProgram(Id);
        // A shader attached to a program is only marked here, and goes when the program is
        // deleted.
        glDeleteShader(v);
        glDeleteShader(f);
        GLint ok = 0;
        glGetProgramiv(Id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048];
            glGetProgramInfoLog(Id, sizeof log, nullptr, log);
            if (error) *error = std::string("shader link: ") + log;
            // Id stays set after a failed link, and the destructor deletes that program.
            return false;
        }
        // Locations are assigned by linking, so they can be asked for only after it has succeeded.
        for (int u = 0; u < kUniformCount; ++u)
            Loc[u] = glGetUniformLocation(Id, kUniformNames[u]);
        return true;
    }
};

// One mesh's copy in GL buffers, owned by the meshes_ cache. Keep holds the handle for as long as
// the entry lives, because the cache is keyed by the mesh's address and culling reads the bounds
// through it.
struct GlRenderer::GpuMesh {
    MeshHandle Keep;
    GLuint Vao = 0, Vbo = 0, Ibo = 0;
    GLsizei Count = 0;
    ~GpuMesh() {
        glDeleteBuffers(1, &Vbo);
        glDeleteBuffers(1, &Ibo);
        glDeleteVertexArrays(1, &Vao);
    }
};

// The colour texture and depth buffer that a camera rendering to texture draws into. Owner tells
// Draw when the camera is gone, so that the entry can be dropped.
struct GlRenderer::Target {
    Ref<Camera> Owner;
    GLuint Fbo = 0, Color = 0, Depth = 0;
    int Width = 0, Height = 0;
    ~Target() {
        glDeleteFramebuffers(1, &Fbo);
        glDeleteTextures(1, &Color);
        glDeleteRenderbuffers(1, &Depth);
    }
};

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
    // These entries free their GL objects in their own destructors, and the programs follow when
    // the members are destroyed after this body. The GL context must outlive all of it.
    meshes_.clear();
    targets_.clear();
    // Names that could not be loaded are cached with the shared white texture, possibly many
    // times, so it is skipped here and deleted once below.
    for (auto& [name, tex] : textures_)
        if (tex != white_) glDeleteTextures(1, &tex);
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &atlas_);
    glDeleteTextures(1, &shadowTex_);
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteBuffers(1, &spriteVbo_);
    glDeleteBuffers(1, &spriteIbo_);
    glDeleteVertexArrays(1, &spriteVao_);
    for (UIBuffers& b : uiBuffers_) {
        glDeleteBuffers(1, &b.Vbo);
        glDeleteBuffers(1, &b.Ibo);
        glDeleteVertexArrays(1, &b.Vao);
    }
}

// Must succeed before the first Draw. On failure it returns false and leaves the reason in error,
// if one was given.
bool GlRenderer::Init(std::string* error) {
    lit_ = std::make_unique<Program>();
    flat_ = std::make_unique<Program>();
    sprite_ = std::make_unique<Program>();
    if (!lit_->Build(kLitVertex, kLitFragment, error) || !flat_->Build(kFlatVertex, kFlatFragment, error) ||
        !sprite_->Build(kSpriteVertex, kSpriteFragment, error))
        return false;

    // Stands in wherever there is no texture: the shaders multiply by the sample, and white leaves
    // the colour as it is.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps. Without them the texture would be incomplete
    // and sample as black, so a filter that needs none is set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT,
                 GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The shader's sampler2DShadow needs comparison mode: a lookup returns 1 where the point's
    // depth is at most the stored depth, meaning lit. With linear filtering neighbouring results
    // are blended, which softens the edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    // There is no colour attachment, so drawing and reading colour are both turned off. GL 3.3
    // would otherwise report the framebuffer as incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        if (error) *error = "the shadow map framebuffer is incomplete";
        return false;
    }

    MakeSpriteArrays(spriteVao_, spriteVbo_, spriteIbo_);
    return true;
}

void GlRenderer::UploadUI() {
    const std::vector<UIDrawList>& lists = ui_.Lists();
    // The buffers pair with the lists by index. They only grow in number, so a UI that shrinks
    // keeps its spare buffers for later.
    while (uiBuffers_.size() < lists.size()) {
        UIBuffers& b = uiBuffers_.emplace_back();
        MakeSpriteArrays(b.Vao, b.Vbo, b.Ibo);
    }
    for (size_t i = 0; i < lists.size(); ++i) {
        const UIDrawList& list = lists[i];
        // An empty list keeps whatever its buffers held before; DrawUI skips such lists too, so
        // the old content is not drawn.
        if (list.Indices.empty()) continue;
        glBindVertexArray(uiBuffers_[i].Vao);
        glBindBuffer(GL_ARRAY_BUFFER, uiBuffers_[i].Vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Vertices.size() * sizeof(UIVertex)),
                     list.Vertices.data(), GL_DYNAMIC_DRAW);
        // Goes to the index buffer recorded in the vertex array bound above, so that binding must
        // come first.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Indices.size() * sizeof(uint32_t)),
                     list.Indices.data(), GL_DYNAMIC_DRAW);
    }
    glBindVertexArray(0);
    // Remembers which build of the UI is on the GPU; Draw uploads again when the version differs.
    uiUploaded_ = ui_.Version();
}

// Called after each glDrawElements with the number of indices drawn: 36 indices add one draw call
// and 12 triangles.
void GlRenderer::Count(size_t indices) {
    ++stats_.DrawCalls;
    stats_.Triangles += static_cast<int64_t>(indices / 3);
}

// Returns the cached copy, or makes it at first use. A null mesh or one without indices gives
// nullptr, which callers treat as nothing to draw. The cache owns the result, and later insertions
// do not move it. Changes made to a mesh after its first upload are not picked up.
GlRenderer::GpuMesh* GlRenderer::Upload(const MeshHandle& mesh) {
    if (!mesh || mesh->Indices.empty()) return nullptr;
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end()) return it->second.get();
    auto gpu = std::make_unique<GpuMesh>();
    gpu->Keep = mesh;
    std::vector<float> data;
    // Eight floats per vertex: position, normal, texture coordinate. A mesh with too few normals
    // gets an upward one, and missing coordinates become 0, so the layout is the same for all
    // meshes.
    data.reserve(mesh->Positions.size() * 8);
    for (size_t i = 0; i < mesh->Positions.size(); ++i) {
        const Vec3& p = mesh->Positions[i];
        Vec3 n = i < mesh->Normals.size() ? mesh->Normals[i] : Vec3(0, 1, 0);
        Vec2 uv = i < mesh->Uvs.size() ? mesh->Uvs[i] : Vec2(0);
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    glGenVertexArrays(1, &gpu->Vao);
    glGenBuffers(1, &gpu->Vbo);
    glGenBuffers(1, &gpu->Ibo);
    glBindVertexArray(gpu->Vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu->Vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->Ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->Indices.size() * sizeof(uint32_t)),
                 mesh->Indices.data(), GL_STATIC_DRAW);
    // A vertex takes 32 bytes, with the normal at byte 12 and the texture coordinate at byte 24.
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    // Unbound so that a later index buffer binding cannot change this mesh's vertex array.
    glBindVertexArray(0);
    gpu->Count = static_cast<GLsizei>(mesh->Indices.size());
    GpuMesh* raw = gpu.get();
    meshes_.emplace(mesh.get(), std::move(gpu));
    return raw;
}

unsigned GlRenderer::TextureFor(std::string_view asset, const std::string& contentDir) {
    if (asset.empty()) return white_;
    auto it = textures_.find(asset);
    if (it != textures_.end()) return it->second;
    // Looked up by the batch's view of the name; a first use keeps a copy.
    const std::string name(asset);
    unsigned tex = white_;
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = nullptr;
    std::string path = contentDir + "/assets/" + name;
    if (IsPlainAssetPath(name)) {
        stbi_set_flip_vertically_on_load(1);  // GL's rows start at the bottom
        pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    }
    if (pixels) {
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        stbi_image_free(pixels);
    } else if (!IsPlainAssetPath(name)) {
        Log::Warning("texture \"" + name + "\" is not a plain path under assets/; drawn plain");
    } else if (!std::filesystem::is_regular_file(path)) {
        Log::Warning("texture \"" + name + "\": there is no file " + path + "; drawn plain");
    } else {
        Log::Warning("texture \"" + name + "\" cannot be read as an image (" + stbi_failure_reason() +
                     "): " + path + "; drawn plain");
    }
    textures_.emplace(name, tex);
    return tex;
}

unsigned GlRenderer::AtlasTexture(const std::string& contentDir) {
    // While there is no font atlas_ stays 0, so each call looks for the font again and text is
    // drawn with white meanwhile, as solid boxes.
    if (atlas_) return atlas_;
    const Font* font = Font::Default(contentDir);
    if (!font) return white_;
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // The atlas has one byte per pixel. GL by default expects rows to start at multiples of four
    // bytes, so a width of 510 would be read as 512 and the glyphs would slant.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font->AtlasWidth(), font->AtlasHeight(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, font->Atlas().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return atlas_;
}

// Returns the camera's target at its present size, creating it or replacing it after a resize.
// Sizes are held between 1 and 8192. It leaves the default framebuffer bound, so the caller must
// bind the target before drawing.
GlRenderer::Target* GlRenderer::TargetFor(const Camera& cam) {
    int w = std::clamp(cam.TargetWidth, 1, 8192), h = std::clamp(cam.TargetHeight, 1, 8192);
    auto& slot = targets_[&cam];
    // The map is keyed by address, and a new camera may be created where an old one was. Checking
    // Owner keeps it from inheriting the old camera's target.
    if (slot && slot->Owner.Get() == &cam && slot->Width == w && slot->Height == h) return slot.get();
    // Assigning a new target destroys the old one and frees its GL objects.
    slot = std::make_unique<Target>();
    slot->Owner = const_cast<Camera*>(&cam);
    slot->Width = w;
    slot->Height = h;
    glGenTextures(1, &slot->Color);
    glBindTexture(GL_TEXTURE_2D, slot->Color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenRenderbuffers(1, &slot->Depth);
    glBindRenderbuffer(GL_RENDERBUFFER, slot->Depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glGenFramebuffers(1, &slot->Fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, slot->Fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, slot->Color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, slot->Depth);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return slot.get();
}

RenderStats GlRenderer::Draw(World& world, int width, int height) {
    stats_ = {};
    // The counter runs from start-up, so the frame's share is the difference taken at the end.
    int64_t glCallsBefore = glcount::Calls;
    // Targets of cameras that are gone go too.
    for (auto it = targets_.begin(); it != targets_.end();)
        it = it->second->Owner ? std::next(it) : targets_.erase(it);

    // The version check also catches a rebuilt UI that has not reached the GPU yet, even when
    // Update reports no change.
    if (ui_.Update(world) || ui_.Version() != uiUploaded_) UploadUI();
    const std::vector<UIDrawList>& ui = ui_.Lists();
    const std::string& content = world.ContentDir();

    // The world's lists of enabled components: the frame costs what is enabled, not the hierarchy.
    std::vector<Camera*>& cameras = cameras_;
    // The lists are members that are cleared, not recreated, so they keep their capacity from
    // frame to frame.
    cameras.clear();
    world.ForEachEnabled<Camera>([&](Camera& c) { cameras.push_back(&c); });
    lights_.clear();
    world.ForEachEnabled<Light>([&](Light& l) { lights_.push_back(&l); });
    // Puts directional lights first and keeps the order otherwise: point, directional, spot
    // becomes directional, point, spot. DrawMesh stops at eight lights, so the ones dropped come
    // from the end.
    InsertionSort(lights_, [](const Light* a, const Light* b) {
        return (a->Type == LightType::Directional) > (b->Type == LightType::Directional);
    });
    renderers_.clear();
    world.ForEachEnabled<MeshRenderer>([&](MeshRenderer& r) { renderers_.push_back(&r); });
    // Cameras that render to texture go first, so that UI on the screen shows this frame's
    // picture. Within each group a lower Depth is drawn earlier, and higher ones paint over it.
    InsertionSort(cameras, [](const Camera* a, const Camera* b) {
        if (a->RendersToTexture() != b->RendersToTexture()) return a->RendersToTexture();
        return a->Depth < b->Depth;
    });

    // The shadow map follows the main camera (else the first that draws to the screen).
    shadowLight_ = nullptr;
    const Camera* viewer = Camera::Main();
    for (Camera* c : cameras)
        if (!viewer && !c->RendersToTexture()) viewer = c;
    // A shadow distance of 0 turns shadows off: shadowLight_ stays null and no light in the shader
    // is marked as shadowed.
    if (viewer && Quality::ShadowDistance() > 0) {
        for (const Light* l : lights_)
            if (l->Shadows && l->Type == LightType::Directional) {
                // There is one shadow map, so only the first directional light that wants shadows
                // casts them.
                shadowLight_ = l;
                break;
            }
        if (shadowLight_) {
            casters_.clear();
            for (MeshRenderer* r : renderers_)
                if (r->CastsShadows() && shadowLight_->Lights(r->GetObject().Layer())) casters_.push_back(r);
            DrawShadowMap(*viewer, *shadowLight_, casters_);
        }
    }

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    // Clears the window even if no camera draws to it. Clearing depth obeys the depth mask, so
    // this relies on the passes leaving depth writes on.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (Camera* c : cameras) {
        if (c->RendersToTexture()) {
            Target* t = TargetFor(*c);
            glBindFramebuffer(GL_FRAMEBUFFER, t->Fbo);
            glViewport(0, 0, t->Width, t->Height);
            DrawCamera(world, *c);
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, width, height);
            DrawCamera(world, *c);
        }
    }

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // One unit is one pixel, with the origin at the bottom left. The very deep range keeps UI with
    // a z offset from being clipped.
    Mat4 screen = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1e5f, 1e5f);
    // Drawn after all the cameras, so screen UI covers whatever they drew.
    for (size_t i = 0; i < ui.size(); ++i)
        if (ui[i].ScreenSpace) DrawUI(i, screen, false, content);
    glBindVertexArray(0);
    stats_.GlCalls = glcount::Calls - glCallsBefore;
    return stats_;
}

// Renders the casters' depth as seen along the light, and leaves in shadowMatrix_ the transform
// that the lit shader uses to look it up. Must run before the cameras, which sample the result.
void GlRenderer::DrawShadowMap(const Camera& cam, const Light& light,
                               const std::vector<MeshRenderer*>& casters) {
    // The map covers a square around a point ahead of the camera. A distance of 50 gives half 25:
    // centred 25 ahead and 50 wide. A light has no useful position, so the eye is set 100 back
    // from the centre, with depth running to 200.
    float half = std::max(1.0f, Quality::ShadowDistance() * 0.5f);
    const Transform& ct = cam.GetTransform();
    Vec3 centre = ct.Position() + ct.Forward() * half;
    Quat r = light.GetTransform().Rotation();
    Vec3 forward = r * Vec3(0, 0, 1);
    Vec3 eye = centre - forward * (half * 4);
    // Moves the eye to the origin, undoes the light's rotation, then flips z for GL, the same
    // convention as in ViewProjection.
    Mat4 view = kFlipZ * glm::mat4_cast(math::Inverse(r)) * glm::translate(Mat4(1), -eye);
    Mat4 proj = glm::ortho(-half, half, -half, half, 0.1f, half * 8);
    Mat4 lightViewProj = proj * view;
    // Maps clip coordinates from -1..1 to the 0..1 of a texture lookup: -1 becomes 0, 0 becomes
    // 0.5 and 1 stays 1.
    Mat4 bias = glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f));
    shadowMatrix_ = bias * lightViewProj;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the light, so that lit surfaces do not shade
    // themselves in stripes.
    glPolygonOffset(2, 4);
    glUseProgram(flat_->Id);
    flat_->Mat4Uniform(uViewProj, lightViewProj);
    Frustum frustum(lightViewProj);
    for (MeshRenderer* rend : casters) {
        const Mat4& model = rend->GetTransform().LocalToWorld();
        GpuMesh* m = Upload(rend->Mesh());
        // Culls against the light's box and not the camera's view, because an object off screen
        // can still throw a shadow into it.
        if (!m || !frustum.Sees(m->Keep->BoundsMin, m->Keep->BoundsMax, model)) continue;
        flat_->Mat4Uniform(uModel, model);
        glBindVertexArray(m->Vao);
        glDrawElements(GL_TRIANGLES, m->Count, GL_UNSIGNED_INT, nullptr);
        Count(static_cast<size_t>(m->Count));
    }
    // Left on, the offset would also shift the depth of the meshes drawn by the cameras.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::DrawCamera(World& world, const Camera& cam) {
    if (cam.Clear == ClearMode::Color) {
        glClearColor(cam.ClearColor.r, cam.ClearColor.g, cam.ClearColor.b, cam.ClearColor.a);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam.Clear == ClearMode::DepthOnly) {
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    Mat4 viewProj = ViewProjection(cam);
    Frustum frustum(viewProj);
    std::vector<MeshRenderer*>& opaque = opaque_;
    std::vector<MeshRenderer*>& transparent = transparent_;
    opaque.clear();
    transparent.clear();
    for (MeshRenderer* r : renderers_) {
        if (!r->Visible() || !cam.CullingMask.Contains(r->GetObject().Layer())) continue;
        GpuMesh* m = Upload(r->Mesh());
        if (!m || !frustum.Sees(m->Keep->BoundsMin, m->Keep->BoundsMax, r->GetTransform().LocalToWorld()))
            continue;
        (r->GetMaterial().Transparent() ? transparent : opaque).push_back(r);
    }
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);

    if (!cam.ReplacementShader().empty()) {
        // Only what carries the tag is drawn, flat; "XRay" shows through everything in front.
        bool xray = cam.ReplacementShader() == "XRay";
        glUseProgram(flat_->Id);
        flat_->Mat4Uniform(uViewProj, viewProj);
        if (xray) {
            glDisable(GL_DEPTH_TEST);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        for (auto* list : {&opaque, &transparent})
            for (MeshRenderer* r : *list) {
                if (!r->GetMaterial().HasTag(cam.ReplacementTag())) continue;
                GpuMesh* m = Upload(r->Mesh());
                if (!m) continue;
                Color c = r->GetColor();
                glUniform4f(flat_->Loc[uColor], c.r, c.g, c.b, xray ? 0.6f : c.a);
                flat_->Mat4Uniform(uModel, r->GetTransform().LocalToWorld());
                glBindVertexArray(m->Vao);
                glDrawElements(GL_TRIANGLES, m->Count, GL_UNSIGNED_INT, nullptr);
                Count(static_cast<size_t>(m->Count));
            }
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        return;
    }

    const std::vector<const Light*>& lights = lights_;
    uploadedLights_ = -1;  // this camera's pass uploads the light set afresh

    glUseProgram(lit_->Id);
    lit_->Mat4Uniform(uViewProj, viewProj);
    lit_->Mat4Uniform(uShadowMat, shadowMatrix_);
    glUniform1f(lit_->Loc[uAmbient], kAmbient);
    glUniform1i(lit_->Loc[uTex], 0);
    glUniform1i(lit_->Loc[uShadowMap], 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glActiveTexture(GL_TEXTURE0);

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (MeshRenderer* r : opaque)
        DrawMesh(*r, lights);

    Vec3 eye = cam.GetTransform().Position();
    // Far to near, ties in creation order (the enabled list's), without a stable sort's buffer.
    std::sort(transparent.begin(), transparent.end(), [&](MeshRenderer* a, MeshRenderer* b) {
        float da = math::Distance(a->GetTransform().Position(), eye);
        float db = math::Distance(b->GetTransform().Position(), eye);
        return da != db ? da > db : a->Sequence() < b->Sequence();
    });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (MeshRenderer* r : transparent)
        DrawMesh(*r, lights);

    DrawParticles(world, cam, viewProj);
    // World-space canvases blend without writing depth, like the transparent meshes: far to near,
    // so that a nearer sheet (the notebook's open page over the leaves stacked behind it) covers
    // the farther ones; ties in drawing order.
    const std::vector<UIDrawList>& ui = ui_.Lists();
    worldUI_.clear();
    for (size_t i = 0; i < ui.size(); ++i)
        if (!ui[i].ScreenSpace && ui[i].Source && cam.CullingMask.Contains(ui[i].Layer))
            worldUI_.push_back(i);
    auto depth = [&](size_t i) { return math::Distance(ui[i].Source->GetTransform().Position(), eye); };
    std::sort(worldUI_.begin(), worldUI_.end(), [&](size_t a, size_t b) {
        float da = depth(a), db = depth(b);
        return da != db ? da > db : a < b;
    });
    for (size_t i : worldUI_)
        DrawUI(i, viewProj, true, world.ContentDir());
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Draws one mesh with the lit program. It relies on DrawCamera having selected that program, set
// the camera's uniforms and left texture unit 0 active.
void GlRenderer::DrawMesh(MeshRenderer& r, const std::vector<const Light*>& lights) {
    GpuMesh* m = Upload(r.Mesh());
    if (!m) return;
    const Material& mat = r.GetMaterial();
    Mat4 model = r.GetTransform().LocalToWorld();
    lit_->Mat4Uniform(uModel, model);
    // Normals need the inverse transpose to stay at right angles to a stretched surface: where a
    // mesh is scaled by 2 along x, the normal's x is halved. The shader restores the length.
    glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix3fv(lit_->Loc[uNormalMat], 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4f(lit_->Loc[uColor], mat.Color.r, mat.Color.g, mat.Color.b, mat.Color.a);
    glUniform2f(lit_->Loc[uTexOffset], mat.TextureOffset.x, mat.TextureOffset.y);
    glBindTexture(GL_TEXTURE_2D, TextureFor(mat.MainTexture, r.GetWorld().ContentDir()));

    // Meshes of one layer share one light set: it is uploaded when the set changes, not per mesh.
    int layer = r.GetObject().Layer();
    // Names the light set by layer and shadow flag: layer 3 gives 7 with shadows and 6 without.
    // The -1 set at the start of a camera's pass matches no such key, so the first mesh always
    // uploads.
    int key = layer * 2 + (r.ReceiveShadows ? 1 : 0);
    if (key != uploadedLights_) {
        uploadedLights_ = key;
        Vec4 pos[kMaxLights];
        Vec3 dir[kMaxLights], color[kMaxLights];
        Vec2 cone[kMaxLights];
        int count = 0, shadow = -1;
        for (const Light* l : lights) {
            if (count == kMaxLights) break;
            if (!l->Lights(layer)) continue;
            const Transform& t = l->GetTransform();
            // The light type's number travels in w, so its values must agree with the shader's 0
            // directional, 1 point and 2 spot.
            pos[count] = Vec4(t.Position(), static_cast<float>(l->Type));
            dir[count] = t.Forward();
            Vec3 c(l->LightColor.r, l->LightColor.g, l->LightColor.b);
            // A negative intensity counts as 0, so a light cannot darken a surface.
            color[count] = c * std::max(0.0f, l->Intensity);
            // The shader compares cosines, so the half angle is converted here: a spot angle of 60
            // gives cos 30, about 0.866.
            cone[count] =
                Vec2(std::cos(glm::radians(std::clamp(l->SpotAngle, 1.0f, 179.0f) * 0.5f)), l->Range);
            // The index is the light's place among those uploaded, not in the full list, because
            // lights that miss this layer are skipped. It stays -1 when the mesh takes no shadows.
            if (l == shadowLight_ && r.ReceiveShadows) shadow = count;
            ++count;
        }
        glUniform1i(lit_->Loc[uLightCount], count);
        glUniform1i(lit_->Loc[uShadowLight], shadow);
        // With no lights the arrays hold nothing to send, and the shader's loop does not run.
        if (count > 0) {
            glUniform4fv(lit_->Loc[uLightPos], count, glm::value_ptr(pos[0]));
            glUniform3fv(lit_->Loc[uLightDir], count, glm::value_ptr(dir[0]));
            glUniform3fv(lit_->Loc[uLightColor], count, glm::value_ptr(color[0]));
            glUniform2fv(lit_->Loc[uLightCone], count, glm::value_ptr(cone[0]));
        }
    }
    glBindVertexArray(m->Vao);
    glDrawElements(GL_TRIANGLES, m->Count, GL_UNSIGNED_INT, nullptr);
    Count(static_cast<size_t>(m->Count));
}

// Builds a quad for each particle this camera can see and draws them all in one call. The quads
// are spanned by the camera's right and up so that they face it, which is why they are rebuilt for
// each camera.
void GlRenderer::DrawParticles(World& world, const Camera& cam, const Mat4& viewProj) {
    const Transform& ct = cam.GetTransform();
    Vec3 right = ct.Right(), up = ct.Up();
    UIDrawList& list = particles_;
    list.Vertices.clear();
    list.Indices.clear();
    world.ForEachEnabled<ParticleEffect>([&](ParticleEffect& effect) {
        ParticleEffect* e = &effect;
        if (e->Particles().empty() || !cam.CullingMask.Contains(e->GetObject().Layer())) return;
        float s = e->Size * 0.5f;
        for (const Particle& p : e->Particles()) {
            auto base = static_cast<uint32_t>(list.Vertices.size());
            Color c = p.Tint;
            // Fades linearly with age: a quarter through its life a particle has three quarters of
            // its alpha. Emit gives each one a lifetime of at least 0.01, so the division is
            // sound.
            c.a *= 1 - p.Age / p.Lifetime;
            list.Vertices.push_back({p.Position - right * s - up * s, {0, 0}, c});
            list.Vertices.push_back({p.Position - right * s + up * s, {0, 1}, c});
            list.Vertices.push_back({p.Position + right * s + up * s, {1, 1}, c});
            list.Vertices.push_back({p.Position + right * s - up * s, {1, 0}, c});
            // Two triangles share the diagonal from the first corner to the third. The indices
            // count from base because all effects share one vertex list.
            list.Indices.insert(list.Indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    });
    if (list.Indices.empty()) return;
    glUseProgram(sprite_->Id);
    sprite_->Mat4Uniform(uViewProj, viewProj);
    glUniform1i(sprite_->Loc[uMode], 2);
    glUniform1i(sprite_->Loc[uTex], 0);
    glBindTexture(GL_TEXTURE_2D, white_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    // Replaces the whole buffer, so the previous camera's quads are gone once this one's are
    // uploaded.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Vertices.size() * sizeof(UIVertex)),
                 list.Vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Indices.size() * sizeof(uint32_t)),
                 list.Indices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(list.Indices.size()), GL_UNSIGNED_INT, nullptr);
    Count(list.Indices.size());
}

// Draws one UI list whose vertices UploadUI has already sent, with index selecting both the list
// and its buffers. World-space UI passes depthTest so that meshes can hide it; screen UI ignores
// depth.
void GlRenderer::DrawUI(size_t index, const Mat4& viewProj, bool depthTest, const std::string& content) {
    const UIDrawList& list = ui_.Lists()[index];
    if (list.Indices.empty()) return;
    if (depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    // UI elements overlap in drawing order, so they write no depth that could hide a later batch.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(sprite_->Id);
    sprite_->Mat4Uniform(uViewProj, viewProj);
    glUniform1i(sprite_->Loc[uTex], 0);
    glActiveTexture(GL_TEXTURE0);
    // Uploaded when the UI was last rebuilt.
    glBindVertexArray(uiBuffers_[index].Vao);
    for (const UIBatch& b : list.Batches) {
        if (b.IndexCount == 0) continue;
        int mode = 0;
        switch (b.Kind) {
            // Creates the atlas at first use. Mode 1 makes the shader take the red channel as
            // coverage and the colour from the vertex.
            case UITextureKind::Atlas:
                glBindTexture(GL_TEXTURE_2D, AtlasTexture(content));
                mode = 1;
                break;
            case UITextureKind::Asset:
                glBindTexture(GL_TEXTURE_2D, TextureFor(b.Asset, content));
                break;
            case UITextureKind::CameraTarget: {
                auto it = targets_.find(b.Source);
                // Shows white if the camera has no target, for example because it has not been
                // drawn yet.
                glBindTexture(GL_TEXTURE_2D, it != targets_.end() ? it->second->Color : white_);
                break;
            }
        }
        glUniform1i(sprite_->Loc[uMode], mode);
        // With an index buffer bound, the last argument is a byte offset: a batch starting at
        // index 6 begins at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.IndexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(b.FirstIndex) * sizeof(uint32_t)));
        Count(b.IndexCount);
    }
    // Later passes and the next frame's clear count on depth writes being on.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace platform
