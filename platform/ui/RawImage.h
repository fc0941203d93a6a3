// RawImage: shows a texture in a rectangle: a PNG under assets/, or what a camera draws into its
// target texture. Reads from the scene: Texture, SourceCamera, Color, RaycastTarget.
#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/ui/Graphic.h"

namespace platform {

class RawImage : public Graphic {
public:
    static void Describe(TypeInfo<RawImage>& t) {
        t.Summary(
            "Shows a texture in a rectangle: a PNG under assets/, or what a camera draws into its target "
            "texture.");
        DescribeGraphic(t);
        t.Field("Texture", &RawImage::texture_);
        t.Field("SourceCamera", &RawImage::sourceCamera_);
    }

    const std::string& GetTexture() const { return texture_; }
    void SetTexture(const std::string& texture) { Set(texture_, texture); }
    // When set and drawing into a texture, shown instead of the texture.
    Camera* GetSourceCamera() const { return sourceCamera_.Get(); }
    void SetSourceCamera(Camera* camera) {
        if (sourceCamera_.Get() == camera) return;
        sourceCamera_ = camera;
        GetWorld().UIChanged();
    }

private:
    std::string texture_;
    Ref<Camera> sourceCamera_;
};

}  // namespace platform
