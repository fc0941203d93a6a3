// MeshCollider: a triangle mesh in its object's frame (static geometry: floors, ramps, walls).
// Reads from the scene: Mesh {"Vertices": [[x, y, z], ...], "Triangles": [i, j, k, ...]}, IsTrigger.
// A triangle list whose length is not a multiple of three, or that names a missing vertex, is a
// scene error.
#pragma once

#include <string>
#include <vector>

#include "platform/physics/Collider.h"

namespace platform {

struct TriangleMesh {
    std::vector<Vec3> Vertices;
    std::vector<int> Triangles;  // three vertex indices per triangle
    // Empty when the mesh is sound, else what is wrong with it.
    std::string Check() const;
};

template <>
struct FieldTraits<TriangleMesh> {
    static void Read(const DataNode& n, TriangleMesh& out, LoadContext& ctx);
    static void Copy(const TriangleMesh& s, TriangleMesh& d, const CloneMap&) { d = s; }
    static std::string Kind() {
        return "mesh {\"Vertices\": list of [x, y, z], \"Triangles\": list of whole numbers}";
    }
    static void Show(const TriangleMesh& v, std::string& out) {
        if (v.Vertices.empty() && v.Triangles.empty()) out += "{\"Vertices\": [], \"Triangles\": []}";
    }
};

class MeshCollider final : public Collider {
public:
    const TriangleMesh& Mesh() const { return mesh_; }
    // Replaces the mesh; false (and the old mesh kept) when it is not sound.
    bool SetMesh(TriangleMesh mesh);

    void AppendTriangles(std::vector<float>& verts, std::vector<int>& tris) const override;

    static void Describe(TypeInfo<MeshCollider>& t) {
        t.Summary("A triangle mesh in its object's frame (static geometry: floors, ramps, walls).");
        DescribeBase(t);
        t.Field("Mesh", &MeshCollider::mesh_);
    }

protected:
    btCollisionShape* MakeShape(const Vec3& scale) const override;
    void LocalBounds(Vec3& min, Vec3& max) const override;

private:
    TriangleMesh mesh_;
};

}  // namespace platform
