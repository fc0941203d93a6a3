/*
 * Keeps one process-wide table that maps layer indices to names and back, and turns names into bit
 * masks. The table starts with built-in names and is replaced as a whole by a valid JSON array, so
 * a failed load leaves the earlier names in force.
 */
#include "platform/core/Layers.h"

#include <array>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace platform {

namespace {
std::array<std::string, Layers::kCount> gNames = {"Default", "TransparentFX", "Ignore Raycast",
                                                  "",        "Water",         "UI"};
std::once_flag gLoaded;
const std::string kEmpty;
}  // namespace

void Layers::LoadDefault(const std::string& contentDir) {
    // A load that fails still counts as done: later calls do nothing, even with another
    // contentDir.
    std::call_once(gLoaded, [&] {
        std::string path = contentDir + "/scenes/layers.json";
        std::string error;
        auto text = Files::ReadText(path, &error);
        if (!text) {
            // No table keeps the built-in names; one that is there but cannot be read is reported.
            if (Files::KindOf(path) != Files::Kind::Missing) Log::Error(error);
            return;
        }
        if (!LoadFromText(*text, &error)) Log::Error(path + ": " + error);
    });
}

bool Layers::LoadFromText(const std::string& text, std::string* error) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check rejects.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_array() || j.size() > kCount) {
        if (error) *error = "expected a JSON array of at most 32 layer names";
        return false;
    }
    // Filled aside and copied only after every check passes. Slots past the end of the array stay
    // empty.
    std::array<std::string, kCount> names;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_string()) {
            if (error) *error = "layer " + std::to_string(i) + " is not a string";
            return false;
        }
        names[i] = j[i].get<std::string>();
    }
    // This also rejects arrays of fewer than six entries, since names[5] is then empty.
    if (names[5] != "UI") {
        if (error) *error = "layer 5 must be \"UI\"";
        return false;
    }
    gNames = names;
    return true;
}

int Layers::NameToLayer(std::string_view name) {
    // Unfilled slots hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (gNames[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return kEmpty;
    return gNames[static_cast<size_t>(layer)];
}

uint32_t Layers::Mask(std::string_view name) {
    int l = NameToLayer(name);
    // Layer 5 gives 32. The shift is unsigned so that layer 31 can use the top bit.
    return l < 0 ? 0u : (1u << l);
}

}  // namespace platform
