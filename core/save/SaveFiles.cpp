#include "core/save/SaveFiles.h"

#include <stdexcept>

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace savefiles {

std::string Path(std::string_view fileName) {
    return platform::Files::DataPath() + std::string(fileName);
}

void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::string error;
    if (!platform::Files::WriteAll(path, bytes, &error)) throw std::runtime_error(error);
}

void Discard(const std::string& path, std::string_view errorLine, const std::string& message) {
    // A damaged file counts as no file from now on.
    platform::Files::Delete(path);
    platform::Log::Error(std::string(errorLine) + message);
}

}  // namespace savefiles
