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
        DescribeGraphic(t);
        t.Field("Texture", &RawImage::Texture);
        t.Field("SourceCamera", &RawImage::SourceCamera);
    }

    std::string Texture;
    Ref<Camera> SourceCamera;  // when set and drawing into a texture, shown instead of Texture
};

}  // namespace platform
