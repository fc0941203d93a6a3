// Mesh: triangle data in the world's frame (x right, y up, z forward), shared between renderers.
// Offers the primitive meshes (box, sphere, capsule, cylinder, plane, quad) and meshes read from
// Wavefront OBJ files under assets/. Backends upload them; the data itself never changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

enum class PrimitiveType { None, Box, Sphere, Capsule, Cylinder, Plane, Quad };

struct MeshData {
    std::string Name;
    std::vector<Vec3> Positions;
    std::vector<Vec3> Normals;
    std::vector<Vec2> Uvs;
    std::vector<uint32_t> Indices;  // three per triangle
    Vec3 BoundsMin{0};
    Vec3 BoundsMax{0};

    size_t TriangleCount() const { return Indices.size() / 3; }
};

using MeshHandle = std::shared_ptr<const MeshData>;

// Unit sizes: box 1 x 1 x 1, sphere diameter 1, capsule and cylinder 2 tall and 1 wide, plane
// 10 x 10 facing up, quad 1 x 1 facing -z (toward a camera that looks along +z). Shared per process.
MeshHandle PrimitiveMesh(PrimitiveType type);

// An OBJ file (positions, optional normals and texture coordinates; polygons are fanned into
// triangles). Loaded once per path; empty with the reason in *error when unreadable or malformed.
MeshHandle LoadMeshFile(const std::string& path, std::string* error);
// An asset path from a scene file that stays inside assets/: relative, no "..", no backslashes.
bool IsPlainAssetPath(const std::string& asset);

// Parses OBJ text; the name is used in errors.
MeshHandle ParseObj(const std::string& text, const std::string& name, std::string* error);

}  // namespace platform
