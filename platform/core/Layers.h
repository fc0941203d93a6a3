// The 32 named object layers, from scenes/layers.json. Layer 5 is "UI".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr uint32_t kAll = 0xFFFFFFFFu;

    // Reads <contentDir>/scenes/layers.json once; the built-in names stay where it is missing.
    static void LoadDefault(const std::string& contentDir);
    // A JSON array of up to 32 names ("" for an unnamed layer); false with the reason on error.
    static bool LoadFromText(const std::string& json, std::string* error);

    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    static uint32_t Mask(std::string_view name);  // 0 for an unknown name
};

}  // namespace platform
