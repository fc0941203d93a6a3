/*
 * Holds the values of a read record against the limits in the header and words the first breach it
 * meets. Each Problem overload walks its record in a fixed order and returns at the first fault,
 * so the text names one place even when several are wrong. The helpers for single values and lists
 * hand back an optional text that the overloads pass straight up, and texts are built only once a
 * check has failed. Nothing here changes a record or keeps state between calls.
 */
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
    // The cut counts bytes, not characters: a text of 70 bytes shows its first 64 and then three
    // dots, and the cut can fall inside a multi-byte UTF-8 character.
    constexpr size_t kShown = 64;
    std::string out = "\"";
    for (size_t i = 0; i < text.size() && i < kShown; ++i) {
        // Plain char may be signed. Without this cast byte 0xC3 could be negative, pass as below
        // 0x20 and be shown as a control byte.
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) {
            // A backslash, the x, two hex digits and the closing NUL fill exactly five bytes.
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
    // %g keeps six significant digits, so 1234567 prints as 1.23457e+06 and the text always fits
    // the buffer.
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// Builds the place of a list entry, counted from 0, such as SceneState.CharacterStates[3].
std::string Item(std::string_view where, size_t index) {
    return std::string(where) + "[" + std::to_string(index) + "]";
}

std::optional<std::string> SceneName(std::string_view where, const std::string& name) {
    if (platform::IsSceneName(name)) return std::nullopt;
    // The name is quoted because a refused one may hold control bytes, which would garble the log
    // line.
    return std::string(where) + ": " + Quoted(name) + " is no scene name";
}

bool InWorld(float v) {
    // The limit itself still counts as inside; NaN and both infinities are outside.
    return std::isfinite(v) && std::fabs(v) <= platform::kMaxSceneNumber;
}

bool InWorld(const SVector3& v) {
    return InWorld(v.x) && InWorld(v.y) && InWorld(v.z);
}

// Why a vector lies out of the world, asked only once it does: good values cost no text.
std::string OutOfWorld(const std::string& where, const SVector3& v) {
    // The axes are tried in order and the first bad one is named: (0, NaN, 5) reports .y.
    const std::pair<const char*, float> axes[] = {{".x", v.x}, {".y", v.y}, {".z", v.z}};
    for (const auto& [axis, value] : axes) {
        // Asked before the range, since InWorld is false for NaN and infinities too and would give
        // them the range text.
        if (!std::isfinite(value)) return where + axis + ": " + Number(value) + " is not finite";
        if (!InWorld(value)) return where + axis + ": " + Number(value) + " is outside -1e6 to 1e6";
    }
    // Reached only for a vector that is in the world; the callers below test InWorld first.
    return where + ": within the world";
}

std::optional<std::string> Length(std::string_view where, size_t size, size_t most) {
    // A list of exactly `most` entries passes.
    if (size <= most) return std::nullopt;
    return std::string(where) + ": " + std::to_string(size) + " entries, more than the " +
           std::to_string(most) + " a record holds";
}

std::string Outside(std::string_view where, size_t index, int64_t v, int64_t most, std::string_view what) {
    return Item(where, index) + ".Count: " + std::to_string(v) + " is outside 0 to " + std::to_string(most) +
           " " + std::string(what);
}

// Key entries have their own small limit and stay out of the carried total; all other types share
// one total across the list.
std::optional<std::string> Items(const InventoryState& s) {
    constexpr std::string_view kList = "InventoryState.ConsumableItemCounts";
    if (auto p = Length(kList, s.ConsumableItemCounts.size(), kMaxItemEntries)) return p;
    // Entries of 300 and 250 each pass alone, but the second brings the total to 550 and is the
    // one reported.
    int64_t carried = 0;
    for (size_t i = 0; i < s.ConsumableItemCounts.size(); ++i) {
        const ConsumableItemCount& item = s.ConsumableItemCounts[i];
        if (item.Type == ConsumableItemType::Key) {
            if (item.Count < 0 || item.Count > kKeyPiecesNeeded)
                return Outside(kList, i, item.Count, kKeyPiecesNeeded, "key pieces of a colour");
            continue;
        }
        if (item.Count < 0 || item.Count > kMaxCarriedItems)
            return Outside(kList, i, item.Count, kMaxCarriedItems, "carried items");
        // Added only after the entry's own range check, so each term is 0 to 500 and a negative
        // count cannot lower the total.
        carried += item.Count;
        if (carried > kMaxCarriedItems)
            return Item(kList, i) + ".Count: " + std::to_string(item.Count) + " more makes " +
                   std::to_string(carried) + " carried items, more than the " +
                   std::to_string(kMaxCarriedItems) + " the game holds";
    }
    return std::nullopt;
}

std::optional<std::string> Ammo(const InventoryState& s) {
    constexpr std::string_view kList = "InventoryState.AmmoItemCounts";
    if (auto p = Length(kList, s.AmmoItemCounts.size(), kMaxAmmoEntries)) return p;
    for (size_t i = 0; i < s.AmmoItemCounts.size(); ++i) {
        // Each entry is judged alone; shots are not summed over the list as carried items are.
        const int shots = s.AmmoItemCounts[i].Count;
        if (shots < 0 || shots > kMaxAmmoShots) return Outside(kList, i, shots, kMaxAmmoShots, "shots");
    }
    return std::nullopt;
}

}  // namespace

std::string TooLarge(uintmax_t size, size_t most) {
    return std::to_string(size) + " bytes, more than the " + std::to_string(most) +
           " a record of its kind may have";
}

std::optional<std::string> Problem(const SaveState& s) {
    if (auto p = SceneName("SaveState.LastSceneName", s.LastSceneName)) return p;
    if (!InWorld(s.LastPosition)) return OutOfWorld("SaveState.LastPosition", s.LastPosition);
    return std::nullopt;
}

std::optional<std::string> Problem(const SceneState& s) {
    if (auto p = SceneName("SceneState.SceneName", s.SceneName)) return p;
    constexpr std::string_view kCharacters = "SceneState.CharacterStates";
    // The length comes first, so an oversized list is refused before its entries are walked.
    if (auto p = Length(kCharacters, s.CharacterStates.size(), kMaxCharacters)) return p;
    for (size_t i = 0; i < s.CharacterStates.size(); ++i) {
        const CharacterState& c = s.CharacterStates[i];
        if (!InWorld(c.Position)) return OutOfWorld(Item(kCharacters, i) + ".Position", c.Position);
        if (!InWorld(c.Rotation)) return OutOfWorld(Item(kCharacters, i) + ".Rotation", c.Rotation);
        // A character without a destination is valid; the test of the optional must come before it
        // is dereferenced.
        if (c.Destination && !InWorld(*c.Destination))
            return OutOfWorld(Item(kCharacters, i) + ".Destination", *c.Destination);
    }
    // Only the lengths of these lists are checked, not the names in them. The table holds pointers
    // so that no list is copied.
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
    // The finite test is needed for NaN: its comparison with kMaxMoney is false, so the range test
    // alone would let it through. Negative balances down to -1e9 pass.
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
