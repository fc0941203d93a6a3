/*
 * Creates a uniquely named folder and deletes it with its owner; an empty path_ marks an object
 * that owns none.
 */
#include "tests/support/TempFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/core/Files.h"

namespace vovo::test {

TempFolder::TempFolder(const char* prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp writes the unique name over the X's in place, so it needs a writable,
    // null-terminated copy.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) throw std::runtime_error("cannot make a temporary folder from " + pattern);
    path_ = buf.data();
}

// Emptying the source leaves a single owner, so the folder is removed once.
TempFolder::TempFolder(TempFolder&& other) noexcept : path_(std::exchange(other.path_, std::string())) {}

TempFolder::~TempFolder() {
    // The error_code overload reports a failed removal without throwing from the destructor.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

TempDataFolder::TempDataFolder() {
    platform::Files::SetDataPath(folder_.Path());
}

}  // namespace vovo::test
