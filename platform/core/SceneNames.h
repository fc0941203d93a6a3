// The rule for a scene's name: a plain file stem, so that a name from outside (a command line, a
// saved record) can only ever name a scene file and never reach other files. Checked in full: a NUL
// or any other control byte is refused, not taken as the end of the name.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace platform {

// Well past any scene the game has, and short enough that "<name>_scene.txt" is a legal file name.
inline constexpr size_t kMaxSceneNameBytes = 200;

inline bool IsSceneName(std::string_view name) {
    if (name.empty() || name.size() > kMaxSceneNameBytes) return false;
    if (name.find_first_of("/\\") != std::string_view::npos || name.find("..") != std::string_view::npos)
        return false;
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

}  // namespace platform
