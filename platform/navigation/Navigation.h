// Navigation: the scene's navigation mesh, bound to the current World. The mesh is built when a
// scene loads, from its static (no Rigidbody), enabled, non-trigger colliders on walkable layers of
// active objects, with the agent size from the scene's "navigation" setting (scenes/README.md).
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace platform {

enum class PathStatus { Complete, Partial, Invalid };

class Navigation {
public:
    static bool HasMesh();
    // The nearest point of the mesh within maxDistance (in any direction) of the point.
    static bool SamplePosition(const Vec3& point, float maxDistance, Vec3& onMesh);
    // A path over the mesh as it is now (holes of obstacles included): its corner points, start and
    // end included. Partial: the end is the nearest reachable point to the target.
    static PathStatus CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>* corners = nullptr);
};

}  // namespace platform
