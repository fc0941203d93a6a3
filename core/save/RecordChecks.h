// The values a save record may hold, checked when it is read, as the scene loader checks a scene's
// numbers: a record that passes the stream's checks can still ask for what the game cannot do (a
// billion copies of an item, a hero at NaN, a scene name with a NUL in it). A record with any value
// out of bounds counts as damaged. The bounds sit far above anything the game writes and well under
// what would make a level start slow.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/save/InventoryState.h"
#include "core/save/SaveState.h"
#include "core/save/SceneState.h"

namespace recordchecks {

// The most bytes a record file may have; a bigger file is damaged and is not read at all. The
// game's own records are a few hundred bytes (the save record, the settings), a few kilobytes (the
// inventory) and a few hundred kilobytes at most (a crowded level's scene record).
inline constexpr size_t kMaxSaveStateBytes = size_t{64} << 10;
inline constexpr size_t kMaxGameSettingsBytes = size_t{64} << 10;
inline constexpr size_t kMaxInventoryBytes = size_t{4} << 20;
inline constexpr size_t kMaxSceneBytes = size_t{32} << 20;

// Carried items over all the inventory's entries together: each becomes an object at a level start.
inline constexpr int kMaxCarriedItems = 500;
inline constexpr size_t kMaxItemEntries = 1024;
inline constexpr size_t kMaxAmmoEntries = 64;
inline constexpr int kMaxAmmoShots = 1'000'000;
inline constexpr float kMaxMoney = 1e9f;
// Quest entries, vents, and each list of names in a scene record.
inline constexpr size_t kMaxListEntries = 10'000;
inline constexpr size_t kMaxCharacters = 10'000;

// The reason a file or a stream of `size` bytes is refused when its kind may have at most `most`.
std::string TooLarge(uintmax_t size, size_t most);

// None when every value is within bounds; else what is out of bounds, and where.
std::optional<std::string> Problem(const SaveState& state);
std::optional<std::string> Problem(const SceneState& state);
std::optional<std::string> Problem(const InventoryState& state);

}  // namespace recordchecks
