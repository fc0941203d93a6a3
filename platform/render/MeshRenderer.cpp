/*
 * Chooses a renderer's mesh when first asked and keeps it: one set by code wins, then the mesh
 * file, then the primitive.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {

bool Material::HasTag(const std::string& tag) const {
    return std::find(Tags.begin(), Tags.end(), tag) != Tags.end();
}

MeshHandle MeshRenderer::Mesh() {
    if (mesh_ || meshSetByCode_ || meshFailed_) return mesh_;
    if (!meshFile_.empty()) {
        std::string error = "the mesh file \"" + meshFile_ + "\" is not a plain path under assets/";
        if (IsPlainAssetPath(meshFile_)) mesh_ = LoadMeshFile(GetWorld().AssetPath(meshFile_), &error);
        if (!mesh_) {
            // Remembers the failure, so later calls neither retry the file nor log again.
            meshFailed_ = true;
            Log::Error("MeshRenderer on " + GetObject().Path() + ": " + error);
        }
        return mesh_;
    }
    mesh_ = PrimitiveMesh(primitive_);
    return mesh_;
}

void MeshRenderer::SetMesh(MeshHandle mesh) {
    mesh_ = std::move(mesh);
    // Makes even a null mesh stick, where Mesh() would otherwise fall back to the file or
    // primitive.
    meshSetByCode_ = true;
}

}  // namespace platform
