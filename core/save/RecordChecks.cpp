#include "core/save/RecordChecks.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "platform/core/DataNode.h"
#include "platform/core/SceneNames.h"

namespace recordchecks {

namespace {

// A value for a log line: control bytes shown as \xNN, long texts cut.
std::string Quoted(std::string_view text) {
    constexpr size_t kShown = 64;
    std::string out = "\"";
    for (size_t i = 0; i < text.size() && i < kShown; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > kShown) out += "...";
    return out + "\"";
}

std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

std::string Item(std::string_view where, size_t index) {
    return std::string(where) + "[" + std::to_string(index) + "]";
}

std::optional<std::string> SceneName(std::string_view where, const std::string& name) {
    if (platform::IsSceneName(name)) return std::nullopt;
    return std::string(where) + ": " + Quoted(name) + " is no scene name";
}

std::optional<std::string> Coordinate(const std::string& where, float v) {
    if (!std::isfinite(v)) return where + ": " + Number(v) + " is not finite";
    if (std::fabs(v) > platform::kMaxSceneNumber) return where + ": " + Number(v) + " is outside -1e6 to 1e6";
    return std::nullopt;
}

std::optional<std::string> Vector(const std::string& where, const SVector3& v) {
    if (auto p = Coordinate(where + ".x", v.x)) return p;
    if (auto p = Coordinate(where + ".y", v.y)) return p;
    return Coordinate(where + ".z", v.z);
}

std::optional<std::string> Length(std::string_view where, size_t size, size_t most) {
    if (size <= most) return std::nullopt;
    return std::string(where) + ": " + std::to_string(size) + " entries, more than the " +
           std::to_string(most) + " a record holds";
}

std::optional<std::string> Within(const std::string& where, int64_t v, int64_t least, int64_t most) {
    if (v >= least && v <= most) return std::nullopt;
    return where + ": " + std::to_string(v) + " is outside " + std::to_string(least) + " to " +
           std::to_string(most);
}

std::optional<std::string> Items(const InventoryState& s) {
    constexpr std::string_view kList = "InventoryState.ConsumableItemCounts";
    if (auto p = Length(kList, s.ConsumableItemCounts.size(), kMaxItemEntries)) return p;
    int64_t carried = 0;
    for (size_t i = 0; i < s.ConsumableItemCounts.size(); ++i) {
        const ConsumableItemCount& item = s.ConsumableItemCounts[i];
        const std::string where = Item(kList, i) + ".Count";
        if (item.Type == ConsumableItemType::Key) {
            if (auto p = Within(where, item.Count, 0, kKeyPiecesNeeded))
                return *p + " key pieces of a colour";
            continue;
        }
        if (auto p = Within(where, item.Count, 0, kMaxCarriedItems)) return *p + " carried items";
        carried += item.Count;
        if (carried > kMaxCarriedItems)
            return where + ": " + std::to_string(item.Count) + " more makes " + std::to_string(carried) +
                   " carried items, more than the " + std::to_string(kMaxCarriedItems) + " the game holds";
    }
    return std::nullopt;
}

std::optional<std::string> Ammo(const InventoryState& s) {
    constexpr std::string_view kList = "InventoryState.AmmoItemCounts";
    if (auto p = Length(kList, s.AmmoItemCounts.size(), kMaxAmmoEntries)) return p;
    for (size_t i = 0; i < s.AmmoItemCounts.size(); ++i)
        if (auto p = Within(Item(kList, i) + ".Count", s.AmmoItemCounts[i].Count, 0, kMaxAmmoShots))
            return *p + " shots";
    return std::nullopt;
}

}  // namespace

std::string TooLarge(uintmax_t size, size_t most) {
    return std::to_string(size) + " bytes, more than the " + std::to_string(most) +
           " a record of its kind may have";
}

std::optional<std::string> Problem(const SaveState& s) {
    if (auto p = SceneName("SaveState.LastSceneName", s.LastSceneName)) return p;
    return Vector("SaveState.LastPosition", s.LastPosition);
}

std::optional<std::string> Problem(const SceneState& s) {
    if (auto p = SceneName("SceneState.SceneName", s.SceneName)) return p;
    constexpr std::string_view kCharacters = "SceneState.CharacterStates";
    if (auto p = Length(kCharacters, s.CharacterStates.size(), kMaxCharacters)) return p;
    for (size_t i = 0; i < s.CharacterStates.size(); ++i) {
        const CharacterState& c = s.CharacterStates[i];
        const std::string where = Item(kCharacters, i);
        if (auto p = Vector(where + ".Position", c.Position)) return p;
        if (auto p = Vector(where + ".Rotation", c.Rotation)) return p;
        if (c.Destination)
            if (auto p = Vector(where + ".Destination", *c.Destination)) return p;
    }
    const std::pair<std::string_view, const std::vector<std::string>*> lists[] = {
        {"SceneState.EnabledBarricades", &s.EnabledBarricades},
        {"SceneState.EnabledConsumableItems", &s.EnabledConsumableItems},
        {"SceneState.OpenDoors", &s.OpenDoors},
        {"SceneState.ClosedDoors", &s.ClosedDoors},
        {"SceneState.LockedDoors", &s.LockedDoors},
        {"SceneState.EnabledCameraPathTriggers", &s.EnabledCameraPathTriggers},
        {"SceneState.EnabledCages", &s.EnabledCages},
        {"SceneState.EnabledCrystals", &s.EnabledCrystals},
    };
    for (const auto& [where, names] : lists)
        if (auto p = Length(where, names->size(), kMaxListEntries)) return p;
    return std::nullopt;
}

std::optional<std::string> Problem(const InventoryState& s) {
    if (auto p = Items(s)) return p;
    if (auto p = Ammo(s)) return p;
    if (!std::isfinite(s.MoneyBalance) || std::fabs(s.MoneyBalance) > kMaxMoney)
        return "InventoryState.MoneyBalance: " + Number(s.MoneyBalance) + " is outside -1e9 to 1e9";
    const std::pair<std::string_view, const std::vector<std::string>*> lists[] = {
        {"InventoryState.NewQuestItems", &s.NewQuestItems},
        {"InventoryState.CompletedQuestItems", &s.CompletedQuestItems},
        {"InventoryState.EnabledVents", &s.EnabledVents},
    };
    for (const auto& [where, names] : lists)
        if (auto p = Length(where, names->size(), kMaxListEntries)) return p;
    return std::nullopt;
}

}  // namespace recordchecks
