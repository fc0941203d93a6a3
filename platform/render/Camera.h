// Camera: a view of the scene. Reads from the scene: Main (this is the main camera), FieldOfView
// (vertical, degrees), Aspect (0: from the pixel size), NearClip, FarClip, CullingMask, Depth
// (cameras draw in increasing depth), ClearMode, ClearColor, and TargetTexture with its size (a
// named texture the camera draws into instead of the screen; a RawImage can show it).
// Offers the main-camera lookup, ScreenPointToRay and WorldToScreenPoint (pixels, origin at the
// bottom-left), and a replacement shader chosen by a material tag.
#pragma once

#include <array>
#include <string>

#include "platform/core/TypeInfo.h"
#include "platform/render/LayerMask.h"

namespace platform {

struct Ray {
    Vec3 Origin{0};
    Vec3 Direction{0, 0, 1};  // unit length
    Vec3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

enum class ClearMode { Color, DepthOnly, Nothing };
inline constexpr std::array<EnumEntry<ClearMode>, 3> EnumEntries(ClearMode) {
    return {
        {{ClearMode::Color, "Color"}, {ClearMode::DepthOnly, "DepthOnly"}, {ClearMode::Nothing, "Nothing"}}};
}

class Camera : public Component {
public:
    static void Describe(TypeInfo<Camera>& t) {
        t.Summary("A view of the scene.");
        t.Field("Main", &Camera::IsMain);
        t.Field("FieldOfView", &Camera::FieldOfView);
        t.Field("Aspect", &Camera::aspect_);
        t.Field("NearClip", &Camera::NearClip);
        t.Field("FarClip", &Camera::FarClip);
        t.Field("CullingMask", &Camera::CullingMask);
        t.Field("Depth", &Camera::Depth);
        t.Field("ClearMode", &Camera::Clear);
        t.Field("ClearColor", &Camera::ClearColor);
        t.Field("TargetTexture", &Camera::TargetTexture);
        t.Field("TargetWidth", &Camera::TargetWidth);
        t.Field("TargetHeight", &Camera::TargetHeight);
    }

    // The first enabled camera on an active object marked Main, in creation order; else null.
    static Camera* Main();

    bool IsMain = false;
    float FieldOfView = 60;  // vertical, degrees
    float NearClip = 0.3f;
    float FarClip = 1000;
    LayerMask CullingMask;
    float Depth = 0;
    ClearMode Clear = ClearMode::Color;
    Color ClearColor{0.19f, 0.3f, 0.47f, 1};
    std::string TargetTexture;  // empty: the screen
    int TargetWidth = 256;
    int TargetHeight = 256;

    // Width over height: the value set, else the pixel size's.
    float Aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_ = 0; }

    // The size in pixels of what it draws into.
    int PixelWidth() const;
    int PixelHeight() const;
    bool RendersToTexture() const { return !TargetTexture.empty(); }

    // A ray from the near plane through a pixel (origin at the bottom-left).
    Ray ScreenPointToRay(const Vec2& pixel) const;
    // Pixels (origin at the bottom-left) in x and y; z is the distance in front of the camera
    // along its forward (negative behind it).
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;

    // Renderers whose material carries the tag are drawn with the named shader; the others are
    // not drawn by this camera. The built-in shaders are "XRay" (flat, seen through walls) and
    // "Unlit".
    void SetReplacementShader(const std::string& shader, const std::string& tag);
    void ResetReplacementShader();
    const std::string& ReplacementShader() const { return replacementShader_; }
    const std::string& ReplacementTag() const { return replacementTag_; }

    // Camera-space matrices in the world's convention: view maps world points to x right, y up,
    // z forward relative to the camera. The renderer converts to its own clip space.
    Mat4 WorldToCamera() const;

private:
    float aspect_ = 0;
    std::string replacementShader_;
    std::string replacementTag_;
};

}  // namespace platform
