// MeshRenderer: draws a mesh (a primitive or an OBJ file under assets/) with its own material copy,
// so changing one renderer's colour changes no other. Reads from the scene: Mesh (a primitive
// name), MeshFile, ShadowMode, ReceiveShadows, Material {Color, MainTexture, TextureOffset, Tags}.
// Offers the mesh (get and set, to share another renderer's mesh) and the material to change.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/render/Mesh.h"

namespace platform {

inline constexpr std::array<EnumEntry<PrimitiveType>, 7> EnumEntries(PrimitiveType) {
    return {{{PrimitiveType::None, "None"},
             {PrimitiveType::Box, "Box"},
             {PrimitiveType::Sphere, "Sphere"},
             {PrimitiveType::Capsule, "Capsule"},
             {PrimitiveType::Cylinder, "Cylinder"},
             {PrimitiveType::Plane, "Plane"},
             {PrimitiveType::Quad, "Quad"}}};
}

enum class ShadowCastingMode { Off, On, ShadowsOnly };
inline constexpr std::array<EnumEntry<ShadowCastingMode>, 3> EnumEntries(ShadowCastingMode) {
    return {{{ShadowCastingMode::Off, "Off"},
             {ShadowCastingMode::On, "On"},
             {ShadowCastingMode::ShadowsOnly, "ShadowsOnly"}}};
}

struct Material {
    platform::Color Color = platform::Color::White();  // alpha below 1 draws it as transparent
    std::string MainTexture;                           // a PNG under assets/, or none
    Vec2 TextureOffset{0};
    std::vector<std::string> Tags;  // matched by a camera's replacement shader

    bool HasTag(const std::string& tag) const;
    bool Transparent() const { return Color.a < 0.999f; }

    static void Describe(RecordInfo<Material>& t) {
        t.Field("Color", &Material::Color);
        t.Field("MainTexture", &Material::MainTexture);
        t.Field("TextureOffset", &Material::TextureOffset);
        t.Field("Tags", &Material::Tags);
    }
};

class MeshRenderer : public Component {
public:
    // A template so that SkinnedMeshRenderer reads the same fields.
    template <class Self>
    static void Describe(TypeInfo<Self>& t) {
        t.Summary(
            "Draws a mesh (a primitive or an OBJ file under assets/) with its own material copy, so changing "
            "one renderer's colour changes no other.");
        t.Field("Mesh", static_cast<PrimitiveType Self::*>(&MeshRenderer::primitive_));
        t.Field("MeshFile", static_cast<std::string Self::*>(&MeshRenderer::meshFile_));
        t.Field("ShadowMode", static_cast<ShadowCastingMode Self::*>(&MeshRenderer::ShadowMode));
        t.Field("ReceiveShadows", static_cast<bool Self::*>(&MeshRenderer::ReceiveShadows));
        t.Field("Material", static_cast<platform::Material Self::*>(&MeshRenderer::material_));
    }

    ShadowCastingMode ShadowMode = ShadowCastingMode::On;
    bool ReceiveShadows = true;

    // The mesh drawn: the one set by code, else the file, else the primitive. A file that cannot
    // be read is logged once and draws nothing.
    MeshHandle Mesh();
    void SetMesh(MeshHandle mesh);
    PrimitiveType Primitive() const { return primitive_; }

    // This renderer's own material.
    platform::Material& GetMaterial() { return material_; }
    const platform::Material& GetMaterial() const { return material_; }
    platform::Color GetColor() const { return material_.Color; }
    void SetColor(const platform::Color& c) { material_.Color = c; }
    Vec2 TextureOffset() const { return material_.TextureOffset; }
    void SetTextureOffset(const Vec2& o) { material_.TextureOffset = o; }

    // Drawn in the colour passes (not a shadows-only caster, enabled, on an active object).
    bool Visible() const { return IsActiveAndEnabled() && ShadowMode != ShadowCastingMode::ShadowsOnly; }
    bool CastsShadows() const { return IsActiveAndEnabled() && ShadowMode != ShadowCastingMode::Off; }

private:
    PrimitiveType primitive_ = PrimitiveType::Box;
    std::string meshFile_;
    platform::Material material_;
    MeshHandle mesh_;
    bool meshSetByCode_ = false;
    bool meshFailed_ = false;
};

// SkinnedMeshRenderer: a character's body, drawn like any mesh and read from the same fields. The
// game tells bodies apart from the meshes attached to them (eyes, props), so a search for mesh
// renderers that wants only the attached ones skips these.
class SkinnedMeshRenderer final : public MeshRenderer {};

}  // namespace platform
