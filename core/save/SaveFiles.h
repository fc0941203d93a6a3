// What the save records' file operations share: paths in the data folder, atomic writes, and the
// load rule (no file gives none; a file that cannot be read is deleted and logged, and gives none).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Files.h"

namespace savefiles {

// The data folder followed by the file name ("/savestate.txt" and so on).
std::string Path(std::string_view fileName);

// Replaces the file atomically; throws std::runtime_error with the reason when it cannot.
void Write(const std::string& path, const std::vector<uint8_t>& bytes);

// Deletes an unreadable file and writes the error line: errorLine followed by the message.
void Discard(const std::string& path, std::string_view errorLine, const std::string& message);

template <class R, class ReadFn>
std::optional<R> Load(const std::string& path, std::string_view errorLine, ReadFn read) {
    if (!platform::Files::Exists(path)) return std::nullopt;
    std::string error;
    if (std::optional<std::vector<uint8_t>> bytes = platform::Files::ReadAll(path, &error)) {
        if (std::optional<R> record = read(std::span<const uint8_t>(*bytes), &error)) return record;
        error = path + ": " + error;
    }
    Discard(path, errorLine, error);
    return std::nullopt;
}

}  // namespace savefiles
