/*
 * Bakes two codepoint ranges into one atlas with stb_truetype, then measures and lays out text
 * from the stored metrics alone. Load does the baking and must succeed before anything else works,
 * since Find indexes the glyph table that it fills. Width and Layout share one path: NextCodepoint
 * decodes, Find picks the glyph, and its advance moves the pen. Metrics are kept at the baked size
 * and scaled on use.
 */
#include "platform/ui/Font.h"

#include <algorithm>
#include <mutex>

#include "platform/core/Files.h"
#include "platform/core/Log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace platform {

namespace {
constexpr float kBakedSize = 32;
constexpr int kAtlasSize = 512;
constexpr int kWhiteRows = 4;  // the bottom rows of the atlas, left uncovered by glyphs
constexpr uint32_t kFirstRange = 32, kFirstCount = 95, kSecondRange = 160, kSecondCount = 96;
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}  // namespace

// Reads s[i] at once, so i must be below s.size(). It advances at least one byte per call, which
// lets the loops below end on malformed text too.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    uint8_t c = byte(i++);
    if (c < 0x80) return c;
    // The lead byte's high bits give the number of continuation bytes; a stray continuation byte,
    // or 0xF8 and above, gives -1.
    int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) return 0xFFFD;
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra bytes. For C3
    // A9 that is 3, and (3 << 6) | 0x29 makes 0xE9.
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so the next call decodes it afresh.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

std::unique_ptr<Font> Font::Load(const std::string& path, std::string* error) {
    auto data = Files::ReadText(path, error);
    if (!data) return nullptr;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data->data());
    stbtt_fontinfo info;
    if (stbtt_GetFontOffsetForIndex(bytes, 0) < 0 || !stbtt_InitFont(&info, bytes, 0)) {
        if (error) *error = path + ": not a TrueType font";
        return nullptr;
    }
    auto font = std::make_unique<Font>();
    font->width_ = font->height_ = kAtlasSize;
    font->atlas_.assign(static_cast<size_t>(kAtlasSize * kAtlasSize), 0);
    stbtt_pack_context pc;
    // The packer is told the atlas is kWhiteRows shorter than it is, so no glyph lands in the rows
    // filled with white below. One texel of padding separates the glyphs.
    if (!stbtt_PackBegin(&pc, font->atlas_.data(), kAtlasSize, kAtlasSize - kWhiteRows, kAtlasSize, 1,
                         nullptr)) {
        if (error) *error = "cannot start packing the font atlas";
        return nullptr;
    }
    stbtt_PackSetOversampling(&pc, 1, 1);
    std::vector<stbtt_packedchar> chars(kFirstCount + kSecondCount);
    stbtt_pack_range ranges[2] = {};
    ranges[0].font_size = kBakedSize;
    ranges[0].first_unicode_codepoint_in_range = kFirstRange;
    ranges[0].num_chars = kFirstCount;
    ranges[0].chardata_for_range = chars.data();
    ranges[1].font_size = kBakedSize;
    ranges[1].first_unicode_codepoint_in_range = kSecondRange;
    ranges[1].num_chars = kSecondCount;
    // Both ranges write into one array, the second right after the first; Find relies on this
    // order.
    ranges[1].chardata_for_range = chars.data() + kFirstCount;
    int packed = stbtt_PackFontRanges(&pc, bytes, 0, ranges, 2);
    stbtt_PackEnd(&pc);
    if (!packed) {
        if (error) *error = path + ": the glyphs do not fit the atlas";
        return nullptr;
    }
    for (int y = kAtlasSize - kWhiteRows; y < kAtlasSize; ++y)
        for (int x = 0; x < kAtlasSize; ++x)
            font->atlas_[static_cast<size_t>(y * kAtlasSize + x)] = 255;
    for (const auto& c : chars)
        font->glyphs_.push_back({c.x0, c.y0, c.x1, c.y1, c.xoff, c.yoff, c.xoff2, c.yoff2, c.xadvance});
    float ascent, descent, gap;
    stbtt_GetScaledFontVMetrics(bytes, 0, kBakedSize, &ascent, &descent, &gap);
    font->ascent_ = ascent / kBakedSize;
    font->descent_ = descent / kBakedSize;
    // Descent is negative, so subtracting it adds the depth below the baseline.
    font->lineHeight_ = (ascent - descent + gap) / kBakedSize;
    return font;
}

const Font* Font::Default(const std::string& contentDir) {
    static std::once_flag once;
    static std::unique_ptr<Font> font;
    // The load runs once per process: later calls ignore contentDir, and a failed load is not
    // tried again.
    std::call_once(once, [&] {
        std::string error;
        font = Load(kSystemFont, &error);
        if (!font) font = Load(contentDir + "/assets/fonts/DejaVuSans.ttf", &error);
        if (!font) Log::Error("no UI font: " + error + " (install fonts-dejavu-core)");
    });
    return font.get();
}

Vec2 Font::WhiteUv() const {
    // Aims inside the white rows, away from their edges, so filtering blends in no glyph texels:
    // with a height of 512, v is 510 / 512.
    return {2.5f / static_cast<float>(width_),
            (static_cast<float>(height_) - kWhiteRows * 0.5f) / static_cast<float>(height_)};
}

// Codepoints outside both ranges, U+FFFD among them, show as '?'. U+00E9 (233) is found at 95 +
// 233 - 160 = 168.
const Font::Glyph* Font::Find(uint32_t cp) const {
    if (cp >= kFirstRange && cp < kFirstRange + kFirstCount) return &glyphs_[cp - kFirstRange];
    if (cp >= kSecondRange && cp < kSecondRange + kSecondCount)
        return &glyphs_[kFirstCount + cp - kSecondRange];
    return &glyphs_['?' - kFirstRange];
}

float Font::Width(std::string_view utf8, float size) const {
    float widest = 0, line = 0;
    for (size_t i = 0; i < utf8.size();) {
        uint32_t cp = NextCodepoint(utf8, i);
        if (cp == '\n') {
            widest = std::max(widest, line);
            line = 0;
            continue;
        }
        line += Find(cp)->Advance;
    }
    // The last line has no '\n' to close it, so it is compared here. Widths are summed at the
    // baked size and scaled once.
    return std::max(widest, line) * size / kBakedSize;
}

// Appends to out without clearing it, so the caller can gather several texts.
void Font::Layout(std::string_view utf8, float size, std::vector<GlyphQuad>& out) const {
    float scale = size / kBakedSize;
    float x = 0, y = 0;
    float w = static_cast<float>(width_), h = static_cast<float>(height_);
    for (size_t i = 0; i < utf8.size();) {
        uint32_t cp = NextCodepoint(utf8, i);
        if (cp == '\n') {
            x = 0;
            y -= LineHeight(size);
            continue;
        }
        const Glyph* g = Find(cp);
        // A glyph without area, such as a space, gets no quad but still moves the pen.
        if (g->X1 > g->X0) {
            GlyphQuad q;
            // The atlas is y-down: a glyph's top row has the smaller v.
            q.Min = {x + g->XOff * scale, y - g->YOff2 * scale};
            // Offsets count downwards from the baseline, hence the minus: a YOff of -20 at size 16
            // puts the top 10 pixels above it.
            q.Max = {x + g->XOff2 * scale, y - g->YOff * scale};
            q.UvMin = {g->X0 / w, g->Y1 / h};
            q.UvMax = {g->X1 / w, g->Y0 / h};
            out.push_back(q);
        }
        x += g->Advance * scale;
    }
}

}  // namespace platform
