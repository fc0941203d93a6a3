// Font: the UI font (DejaVu Sans from fonts-dejavu-core) rasterised once into a one-channel atlas
// that also holds a white patch, so plain rectangles and text share one texture and one batch.
// Offers text layout in pixels, without any graphics library: headless runs measure text too.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

struct GlyphQuad {
    Vec2 Min{0}, Max{0};      // pixels, y up, relative to the first line's baseline start
    Vec2 UvMin{0}, UvMax{0};  // UvMin at the glyph's bottom-left
};

class Font {
public:
    // The shared font, loaded on first use from the system font folder, else from
    // <contentDir>/assets/fonts/. Null (logged once) when neither can be read.
    static const Font* Default(const std::string& contentDir);

    int AtlasWidth() const { return width_; }
    int AtlasHeight() const { return height_; }
    const std::vector<uint8_t>& Atlas() const { return atlas_; }
    // A texel that is fully covered, for untextured rectangles.
    Vec2 WhiteUv() const;

    float Ascent(float size) const { return ascent_ * size; }
    float Descent(float size) const { return descent_ * size; }  // negative
    float LineHeight(float size) const { return lineHeight_ * size; }
    float Width(std::string_view utf8, float size) const;  // of the widest line

    // Quads of every visible glyph; lines break at '\n' and go down by the line height.
    void Layout(std::string_view utf8, float size, std::vector<GlyphQuad>& out) const;

    static std::unique_ptr<Font> Load(const std::string& path, std::string* error);

private:
    struct Glyph {
        uint16_t X0, Y0, X1, Y1;
        float XOff, YOff, XOff2, YOff2, Advance;  // at the baked size
    };
    const Glyph* Find(uint32_t codepoint) const;

    int width_ = 0, height_ = 0;
    std::vector<uint8_t> atlas_;
    std::vector<Glyph> glyphs_;                        // codepoints 32-126, then 160-255
    float ascent_ = 0, descent_ = 0, lineHeight_ = 0;  // per pixel of size
};

// The next codepoint of UTF-8 text (U+FFFD for a malformed byte), advancing i.
uint32_t NextCodepoint(std::string_view s, size_t& i);

}  // namespace platform
