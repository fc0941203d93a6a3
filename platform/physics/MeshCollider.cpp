/*
 * Keeps a checked triangle mesh and builds a Bullet shape, bounds and navigation triangles from
 * it. Scene loading and SetMesh both run Check before storing a mesh, because the later steps
 * index Vertices without testing the range. The Bullet shape gets its own scaled copy of the
 * triangles, so replacing the mesh needs a rebuild to show in physics.
 */
#include "platform/physics/MeshCollider.h"

#include <memory>

#include <btBulletDynamicsCommon.h>

namespace platform {

namespace {

// Must stay the first base of OwnedMeshShape: bases are built in order and destroyed in reverse,
// so the triangles exist before the Bullet shape reads them and outlive it.
struct MeshHolder {
    std::unique_ptr<btTriangleMesh> Mesh;
};

// A Bullet mesh shape that owns its triangles.
struct OwnedMeshShape : MeshHolder, btBvhTriangleMeshShape {
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : MeshHolder{std::move(mesh)}, btBvhTriangleMeshShape(MeshHolder::Mesh.get(), true) {}
};

}  // namespace

std::string TriangleMesh::Check() const {
    if (Triangles.size() % 3 != 0) return "the triangle list must hold three indices per triangle";
    // The sign is tested before the cast, which would turn -1 into a huge index. With 4 vertices,
    // 0 to 3 pass.
    for (int i : Triangles)
        if (i < 0 || static_cast<size_t>(i) >= Vertices.size())
            return "triangle index " + std::to_string(i) + " names no vertex (there are " +
                   std::to_string(Vertices.size()) + ")";
    return {};
}

void FieldTraits<TriangleMesh>::Read(const DataNode& n, TriangleMesh& out, LoadContext& ctx) {
    if (!n.IsObject())
        ctx.Fail(std::string("expected an object with Vertices and Triangles, found ") + n.KindName());
    // Filled aside and checked as a whole, since the keys may come in either order and indices can
    // be judged only once both lists are read.
    TriangleMesh mesh;
    for (const std::string& key : n.Keys()) {
        LoadContext::Key k(ctx, key);
        if (key == "Vertices")
            FieldTraits<std::vector<Vec3>>::Read(n.Get(key), mesh.Vertices, ctx);
        else if (key == "Triangles")
            FieldTraits<std::vector<int>>::Read(n.Get(key), mesh.Triangles, ctx);
        else
            ctx.Fail("unknown key");
    }
    if (std::string problem = mesh.Check(); !problem.empty()) ctx.Fail(problem);
    out = std::move(mesh);
}

bool MeshCollider::SetMesh(TriangleMesh mesh) {
    if (!mesh.Check().empty()) return false;
    mesh_ = std::move(mesh);
    ShapeChanged();
    return true;
}

btCollisionShape* MeshCollider::MakeShape(const Vec3& scale) const {
    // A mesh without triangles gets Bullet's empty shape, as a triangle tree needs something to
    // hold.
    if (mesh_.Triangles.empty()) return new btEmptyShape();
    auto tm = std::make_unique<btTriangleMesh>();
    auto at = [&](int i) {
        // Scale is baked into the vertices; Center is not applied here.
        Vec3 p = mesh_.Vertices[static_cast<size_t>(i)] * scale;
        return btVector3(p.x, p.y, p.z);
    };
    for (size_t i = 0; i + 2 < mesh_.Triangles.size(); i += 3)
        tm->addTriangle(at(mesh_.Triangles[i]), at(mesh_.Triangles[i + 1]), at(mesh_.Triangles[i + 2]));
    return new OwnedMeshShape(std::move(tm));
}

void MeshCollider::LocalBounds(Vec3& min, Vec3& max) const {
    if (mesh_.Vertices.empty()) {
        // Without vertices the bounds shrink to a point; the infinities below would otherwise
        // remain.
        min = max = center_;
        return;
    }
    min = Vec3(INFINITY);
    max = Vec3(-INFINITY);
    for (const Vec3& v : mesh_.Vertices) {
        min = glm::min(min, v + center_);
        max = glm::max(max, v + center_);
    }
}

void MeshCollider::AppendTriangles(std::vector<float>& verts, std::vector<int>& tris) const {
    Mat4 m = ShapeToWorld();
    int base = static_cast<int>(verts.size() / 3);
    for (const Vec3& v : mesh_.Vertices) {
        Vec3 w(m * Vec4(v, 1));
        verts.insert(verts.end(), {w.x, w.y, w.z});
    }
    // Winding is kept as given: a mesh need not be convex, so AppendConvex's outward test would
    // not hold.
    for (int i : mesh_.Triangles)
        tris.push_back(base + i);
}

}  // namespace platform
