/*
 * Reports which level meshes stand between the game camera and the hero, for the camera's target
 * angle and the three quarter turns from it. For each angle, lines run from the camera's position
 * to the hero's middle and to near his top, and are tested against the triangles of each mesh that
 * passes the filter. Each blocked line adds one text with the angle, the point and the mesh's path
 * in the scene. An empty result can also mean that the check didn't apply: no hero, no camera, a
 * camera still moving by itself, or a screen blacked out.
 */
#include "tests/story/CameraSight.h"

#include <cmath>
#include <optional>

#include "characters/base/BaseCharacter.h"
#include "characters/hero/GameCam.h"
#include "core/flow/BlackOutScreen.h"
#include "core/flow/GameManager.h"
#include "platform/core/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace vovo::story {
namespace {

using platform::Vec3;

// The root counts as inside itself.
bool Inside(const platform::Object& o, const platform::Object& root) {
    for (const platform::Object* p = &o; p; p = p->GetTransform().Parent())
        if (p == &root) return true;
    return false;
}

// Drawn where a player would see it, and laid out by the level: not the interface, not a fully
// faded lid, not a trigger's helper, not a character (they walk about the hero; no layout keeps
// them out of the way).
bool Solid(const platform::MeshRenderer& r, const platform::Object& camera) {
    if (!r.Visible() || r.GetColor().a < 0.05f) return false;
    const platform::Object& o = r.GetObject();
    // Only the object's own layer is looked at, not its parents'.
    if (o.Layer() == platform::Layers::NameToLayer("UI")) return false;
    if (Inside(o, camera) || o.GetComponentInParent<BaseCharacter>()) return false;
    if (auto* c = o.GetComponent<platform::Collider>(); c && c->IsTrigger()) return false;
    return true;
}

// The segment's first parameter in [0, 1] where it meets a triangle of the mesh, in its local frame.
bool Meets(const platform::MeshData& mesh, const Vec3& a, const Vec3& b) {
    // Left unnormalised, so t = 0 is a and t = 1 is b. Both points must be in the mesh's local
    // frame.
    Vec3 d = b - a;
    // The bounds first: most meshes lie nowhere near the line.
    float t0 = 0, t1 = 1;
    // Narrows [t0, t1] to the stretch inside the box on each axis. From 0 to 10 with bounds 4 and
    // 6, the stretch is 0.4 to 0.6.
    for (int k = 0; k < 3; ++k) {
        float lo = mesh.BoundsMin[k], hi = mesh.BoundsMax[k];
        // The line hardly moves along this axis, so dividing would blow up; it is enough that the
        // start lies between the bounds.
        if (std::fabs(d[k]) < 1e-9f) {
            if (a[k] < lo || a[k] > hi) return false;
            continue;
        }
        float u = (lo - a[k]) / d[k], v = (hi - a[k]) / d[k];
        // A line running towards the negative side meets the high bound first.
        if (u > v) std::swap(u, v);
        t0 = std::max(t0, u);
        t1 = std::min(t1, v);
        if (t0 > t1) return false;
    }
    // Written as i + 2 < size so that an empty or incomplete index list can't wrap the unsigned
    // arithmetic.
    for (size_t i = 0; i + 2 < mesh.Indices.size(); i += 3) {
        const Vec3& p0 = mesh.Positions[mesh.Indices[i]];
        const Vec3& p1 = mesh.Positions[mesh.Indices[i + 1]];
        const Vec3& p2 = mesh.Positions[mesh.Indices[i + 2]];
        Vec3 e1 = p1 - p0, e2 = p2 - p0, h = glm::cross(d, e2);
        float det = glm::dot(e1, h);
        // The line is parallel to the triangle, or the triangle has no area. Taking the absolute
        // value lets both faces block.
        if (std::fabs(det) < 1e-12f) continue;
        Vec3 s = a - p0;
        float u = glm::dot(s, h) / det;
        if (u < 0 || u > 1) continue;
        Vec3 q = glm::cross(s, e1);
        float v = glm::dot(d, q) / det;
        if (v < 0 || u + v > 1) continue;
        float t = glm::dot(e2, q) / det;
        // Hits behind the eye or beyond the target don't count. Any hit will do, so this needn't
        // be the nearest.
        if (t >= 0 && t <= 1) return true;
    }
    return false;
}

std::string PathOf(const platform::Object& o) {
    std::string path = o.Name();
    for (const platform::Object* p = o.GetTransform().Parent(); p; p = p->GetTransform().Parent())
        path = p->Name() + "/" + path;
    return path;
}

}  // namespace

std::vector<std::string> HeroSightBlockers(platform::World& world) {
    std::vector<std::string> out;
    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    auto cams = world.FindObjectsOfType<GameCam>();
    if (!hero || cams.empty() || cams[0]->AutoMove) return out;
    // Nothing is seen while the black-out screen covers the scene (its first seconds, a scene change).
    for (BlackOutScreen* black : world.FindObjectsOfType<BlackOutScreen>())
        if (black->Alpha() > 0.05f) return out;
    GameCam& cam = *cams[0];
    const platform::Object& heroObject = hero->GetObject();
    Vec3 base = heroObject.GetTransform().Position();
    // Used when the hero has no capsule. A capsule centred at 1 with height 2 gives the same: 1 +
    // 2 / 2 - 0.1 = 1.9, just under its top.
    float middle = 1, top = 1.9f;
    if (auto* capsule = heroObject.GetComponent<platform::CapsuleCollider>()) {
        middle = capsule->Center().y;
        top = capsule->Center().y + capsule->Height() / 2 - 0.1f;
    }
    auto renderers = world.FindObjectsOfType<platform::MeshRenderer>();
    for (int quarter = 0; quarter < 4; ++quarter) {
        // Not wrapped at 360: a target angle of 300 reports its last quarter as 570.
        float angle = cam.TargetAngle + 90.0f * quarter;
        Vec3 eye = cam.CamPositionAt(angle);
        for (auto [what, y] : {std::pair{"middle", middle}, std::pair{"top", top}}) {
            Vec3 target = base + Vec3(0, y, 0);
            for (platform::MeshRenderer* r : renderers) {
                if (!Solid(*r, cam.GetObject())) continue;
                platform::MeshHandle mesh = r->Mesh();
                if (!mesh) continue;
                const platform::Transform& t = r->GetObject().GetTransform();
                // Moving the two end points into the mesh's frame spares transforming every
                // vertex.
                if (Meets(*mesh, t.InverseTransformPoint(eye), t.InverseTransformPoint(target))) {
                    out.push_back("angle " + std::to_string(static_cast<int>(std::lround(angle))) + ", " +
                                  what + ": " + PathOf(r->GetObject()));
                    // One blocker per line is enough, so the result holds at most 8 entries; the
                    // one named is the first in renderer order, not the nearest.
                    break;
                }
            }
        }
    }
    return out;
}

}  // namespace vovo::story
