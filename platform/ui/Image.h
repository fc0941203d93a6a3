// Image: a coloured rectangle, showing a sprite (a PNG under assets/) when one is set. Reads from
// the scene: Sprite, Color, RaycastTarget.
#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

class Image : public Graphic {
public:
    static void Describe(TypeInfo<Image>& t) {
        DescribeGraphic(t);
        t.Field("Sprite", &Image::Sprite);
    }

    std::string Sprite;  // empty: a plain rectangle

    const std::string& GetSprite() const { return Sprite; }
    void SetSprite(const std::string& sprite) { Sprite = sprite; }
};

}  // namespace platform
