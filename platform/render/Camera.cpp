/*
 * Finds the main camera and converts between pixels and world space. The conversions share one
 * model: a pixel is mapped to -1..1, multiplied by the tangent of half the vertical field of view,
 * and in x by the aspect too, giving a camera-space point at depth 1. WorldToScreenPoint runs
 * those steps backwards, so a change to the mapping has to be made in all three methods.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Services.h"
#include "platform/core/World.h"

namespace platform {

Camera* Camera::Main() {
    World* world = World::Current();
    if (!world) return nullptr;
    Camera* main = nullptr;
    world->ForEachEnabled<Camera>([&](Camera& c) {
        if (!main && c.IsMain) main = &c;
    });
    if (main) return main;
    // While a scene is being created its cameras may not have been enabled yet: search for one.
    for (Camera* c : world->FindObjectsOfType<Camera>())
        if (c->IsMain && c->Enabled()) return c;
    return nullptr;
}

int Camera::PixelWidth() const {
    // At least 1, since the conversions and Aspect() divide by the size.
    return RendersToTexture() ? std::max(1, TargetWidth) : std::max(1, GetWorld().GetBackend().ScreenWidth());
}

int Camera::PixelHeight() const {
    return RendersToTexture() ? std::max(1, TargetHeight)
                              : std::max(1, GetWorld().GetBackend().ScreenHeight());
}

float Camera::Aspect() const {
    if (aspect_ > 0) return aspect_;
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

Mat4 Camera::WorldToCamera() const {
    const Transform& t = GetTransform();
    // Undoes the translation first, then the rotation; the object's scale plays no part in the
    // view.
    Mat4 rotation = glm::mat4_cast(math::Inverse(t.Rotation()));
    return rotation * glm::translate(Mat4(1), -t.Position());
}

Ray Camera::ScreenPointToRay(const Vec2& pixel) const {
    float tanHalf = std::tan(glm::radians(FieldOfView) * 0.5f);
    float nx = pixel.x / static_cast<float>(PixelWidth()) * 2 - 1;
    float ny = pixel.y / static_cast<float>(PixelHeight()) * 2 - 1;
    Vec3 local(nx * tanHalf * Aspect(), ny * tanHalf, 1);
    const Transform& t = GetTransform();
    Quat r = t.Rotation();
    Ray ray;
    // local has z = 1, so multiplying by NearClip puts the origin exactly on the near plane.
    ray.Origin = t.Position() + r * (local * NearClip);
    ray.Direction = math::Normalized(r * local);
    return ray;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    Vec3 local = Vec3(WorldToCamera() * Vec4(world, 1));
    float tanHalf = std::tan(glm::radians(FieldOfView) * 0.5f);
    float z = local.z;
    // Guards the division for points level with the camera; the z returned stays unclamped. Behind
    // the camera the negative divisor mirrors x and y, so check z before using them.
    float denom = std::abs(z) < 1e-6f ? 1e-6f : z;
    float nx = local.x / (denom * tanHalf * Aspect());
    float ny = local.y / (denom * tanHalf);
    return {(nx + 1) * 0.5f * static_cast<float>(PixelWidth()),
            (ny + 1) * 0.5f * static_cast<float>(PixelHeight()), z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    float tanHalf = std::tan(glm::radians(FieldOfView) * 0.5f);
    float nx = screen.x / static_cast<float>(PixelWidth()) * 2 - 1;
    float ny = screen.y / static_cast<float>(PixelHeight()) * 2 - 1;
    // screen.z is depth along the forward axis, not distance along the ray: at 90 degrees and
    // depth 10, the top edge lies 10 above the centre.
    Vec3 local(nx * tanHalf * Aspect() * screen.z, ny * tanHalf * screen.z, screen.z);
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * local;
}

void Camera::SetReplacementShader(const std::string& shader, const std::string& tag) {
    replacementShader_ = shader;
    replacementTag_ = tag;
}

void Camera::ResetReplacementShader() {
    replacementShader_.clear();
    replacementTag_.clear();
}

}  // namespace platform
