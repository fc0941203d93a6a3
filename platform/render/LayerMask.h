// LayerMask: a set of the 32 object layers, as a field. Scene files give it as a number (the bit
// set), one layer name, or a list of layer names; an unknown name is a load error.
#pragma once

#include <cstdint>

#include "platform/core/Layers.h"
#include "platform/core/TypeInfo.h"

namespace platform {

struct LayerMask {
    uint32_t Value = Layers::kAll;

    bool Contains(int layer) const { return layer >= 0 && layer < Layers::kCount && (Value >> layer) & 1u; }
    bool operator==(const LayerMask&) const = default;
};

template <>
struct FieldTraits<LayerMask> {
    static void Read(const DataNode& n, LayerMask& out, LoadContext& ctx);
    static void Copy(const LayerMask& s, LayerMask& d, const CloneMap&) { d = s; }
    static std::string Kind() {
        return "layers: a layer name, a list of them, or a 32-bit number (-1: every layer)";
    }
    static void Show(const LayerMask& v, std::string& out) {
        out += v.Value == Layers::kAll ? std::string("-1") : std::to_string(v.Value);
    }
};

}  // namespace platform
