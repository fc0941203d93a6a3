// Image: a coloured rectangle, showing a sprite (a PNG under assets/) when one is set. Reads from
// the scene: Sprite, Color, RaycastTarget.
#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

class Image : public Graphic {
public:
    static void Describe(TypeInfo<Image>& t) {
        t.Summary("A coloured rectangle, showing a sprite (a PNG under assets/) when one is set.");
        DescribeGraphic(t);
        t.Field("Sprite", &Image::sprite_);
    }

    // Empty: a plain rectangle.
    const std::string& GetSprite() const { return sprite_; }
    void SetSprite(const std::string& sprite) { Set(sprite_, sprite); }

private:
    std::string sprite_;
};

}  // namespace platform
