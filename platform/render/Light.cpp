/*
 * Turns layer names and numbers into the bits of a layer mask, for lights set from code and for
 * mask fields read from data.
 */
#include "platform/render/Light.h"

namespace platform {

void Light::SetCullingMask(std::string_view layerName) {
    CullingMask.Value = Layers::Mask(layerName);
}

void FieldTraits<LayerMask>::Read(const DataNode& n, LayerMask& out, LoadContext& ctx) {
    auto one = [&](const DataNode& name) {
        std::string s = ReadString(name, ctx);
        int layer = Layers::NameToLayer(s);
        // Checked before the shift, which is undefined for a negative count.
        if (layer < 0) ctx.Fail("unknown layer \"" + s + "\"");
        return 1u << layer;
    };
    if (n.IsNumber()) {
        int64_t v = ReadInt(n, ctx);
        if (v < -1 || v > 0xFFFFFFFFll) ctx.Fail("a layer mask is a 32-bit set");
        // -1 wraps to 0xFFFFFFFF, which sets all 32 bits.
        out.Value = static_cast<uint32_t>(v);
    } else if (n.IsString()) {
        out.Value = one(n);
    } else if (n.IsArray()) {
        // Clears the default first, so only listed layers count and an empty list selects none.
        out.Value = 0;
        for (size_t i = 0; i < n.Size(); ++i) {
            LoadContext::Key key(ctx, "[" + std::to_string(i) + "]");
            out.Value |= one(n[i]);
        }
    } else {
        ctx.Fail(std::string("expected a layer mask (a number, a layer name or a list of names), found ") +
                 n.KindName());
    }
}

}  // namespace platform
