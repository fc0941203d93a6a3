#include "core/save/SaveFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <mutex>
#include <set>

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace savefiles {

namespace {

std::mutex gMutex;
std::set<std::string> gCleanedFolders;
std::set<std::string> gGivenUp;

bool AllDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsRecordFileName(std::string_view name) {
    if (name == "savestate.txt" || name == "inventory.txt" || name == "gamesettings.txt") return true;
    constexpr std::string_view kScene = "_scene.txt";
    return name.size() > kScene.size() && name.ends_with(kScene);
}

// "NAME.tmp<pid>-<n>", as Files::WriteAll names its temporary files, for one of the records.
bool IsRecordTemporaryFile(std::string_view name) {
    size_t tmp = name.rfind(".tmp");
    if (tmp == std::string_view::npos || !IsRecordFileName(name.substr(0, tmp))) return false;
    std::string_view rest = name.substr(tmp + 4);
    size_t dash = rest.find('-');
    return dash != std::string_view::npos && AllDigits(rest.substr(0, dash)) &&
           AllDigits(rest.substr(dash + 1));
}

// The numbers n of the copies "fileName.damaged-<n>" in the folder.
std::vector<unsigned long> DamagedCopies(const std::string& folder, const std::string& fileName) {
    std::string prefix = fileName + ".damaged-";
    std::vector<unsigned long> numbers;
    for (const std::string& entry : platform::Files::List(folder)) {
        std::string_view rest(entry);
        if (!rest.starts_with(prefix)) continue;
        rest.remove_prefix(prefix.size());
        if (AllDigits(rest) && rest.size() < 10) numbers.push_back(std::stoul(std::string(rest)));
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

}  // namespace

std::string Path(std::string_view fileName) {
    std::string folder = platform::Files::DataPath();
    bool first;
    {
        std::lock_guard lock(gMutex);
        first = gCleanedFolders.insert(folder).second;
    }
    if (first) RemoveLeftoverTemporaryFiles(folder);
    return folder + std::string(fileName);
}

bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::string error;
    if (platform::Files::WriteAll(path, bytes, &error)) return true;
    // An unwritable data folder was said once at start.
    if (platform::Files::DataFolderWritable()) platform::Log::Error("Error saving " + path + ": " + error);
    return false;
}

void SetAside(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    std::vector<unsigned long> copies = DamagedCopies(folder, fileName);
    unsigned long n = copies.empty() ? 1 : copies.back() + 1;
    std::string error;
    if (platform::Files::Rename(path, path + ".damaged-" + std::to_string(n), &error)) {
        copies.push_back(n);
        for (size_t i = 0; i + kDamagedCopiesKept < copies.size(); ++i)
            platform::Files::Delete(path + ".damaged-" + std::to_string(copies[i]));
        return;
    }
    platform::Log::Warning("could not keep the damaged " + path + ": " + error);
    if (!platform::Files::Delete(path, &error)) {
        platform::Log::Warning(error);
        GiveUp(path);
    }
}

std::optional<uintmax_t> LargerThan(const std::string& path, size_t most) {
    std::error_code ec;
    uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size <= most) return std::nullopt;
    return size;
}

bool GivenUp(const std::string& path) {
    std::lock_guard lock(gMutex);
    return gGivenUp.contains(path);
}

void GiveUp(const std::string& path) {
    std::lock_guard lock(gMutex);
    gGivenUp.insert(path);
}

void RemoveLeftoverTemporaryFiles(const std::string& folder) {
    for (const std::string& entry : platform::Files::List(folder)) {
        if (!IsRecordTemporaryFile(entry)) continue;
        std::string path = folder + "/" + entry;
        if (platform::Files::KindOf(path) != platform::Files::Kind::File) continue;
        std::string error;
        if (!platform::Files::Delete(path, &error)) platform::Log::Warning(error);
    }
}

}  // namespace savefiles
