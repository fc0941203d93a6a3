/*
 * Forwards static mesh queries to the NavigationWorld of the current World, and answers false or
 * Invalid when there is no world or no such module.
 */
#include "platform/navigation/Navigation.h"

#include "platform/core/World.h"
#include "platform/navigation/NavigationWorld.h"

namespace platform {

namespace {
NavigationWorld* N() {
    World* w = World::Current();
    return w ? w->GetModule<NavigationWorld>() : nullptr;
}
}  // namespace

bool Navigation::HasMesh() {
    NavigationWorld* n = N();
    return n && n->HasMesh();
}

bool Navigation::SamplePosition(const Vec3& point, float maxDistance, Vec3& onMesh) {
    NavigationWorld* n = N();
    return n && n->SamplePosition(point, maxDistance, onMesh);
}

PathStatus Navigation::CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>* corners) {
    NavigationWorld* n = N();
    if (!n) {
        // A vector used again must not keep the corners of an earlier path.
        if (corners) corners->clear();
        return PathStatus::Invalid;
    }
    return n->CalculatePath(from, to, corners);
}

}  // namespace platform
