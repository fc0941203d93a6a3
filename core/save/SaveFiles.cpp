/*
 * Turns save, load and delete requests for the records into work for platform::Files, and looks
 * after what damage and interrupted writes leave in the data folder. Write either saves a file at
 * once or, while a Batch is open on the thread, collects it until the outermost Batch ends. A
 * damaged file is renamed to the next free number by MoveAside, which runs as a queued task for
 * its path. If that fails, the path joins the given-up set, which Load checks first.
 */
#include "core/save/SaveFiles.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <mutex>
#include <set>

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace savefiles {

namespace {

// Guards both sets below: GiveUp can run from the queued MoveAside task while another thread asks
// GivenUp.
std::mutex gMutex;
std::set<std::string> gCleanedFolders;
std::set<std::string> gGivenUp;
thread_local Batch* gBatch = nullptr;

// An empty string does not count, so a bare "savestate.txt.damaged-" is not taken for a numbered
// copy.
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
    // The last ".tmp" splits the name: "savestate.txt.tmp12-3" gives the record name
    // "savestate.txt" and the numbers "12" and "3".
    size_t tmp = name.rfind(".tmp");
    if (tmp == std::string_view::npos || !IsRecordFileName(name.substr(0, tmp))) return false;
    std::string_view rest = name.substr(tmp + 4);
    size_t dash = rest.find('-');
    return dash != std::string_view::npos && AllDigits(rest.substr(0, dash)) &&
           AllDigits(rest.substr(dash + 1));
}

// A copy's number as written, without leading zeros, so that numbers of any length compare.
struct CopyNumber {
    std::string Name;    // the suffix as it stands in the folder
    std::string Digits;  // the number, no leading zeros ("0" for zero)
    // With no leading zeros the longer number is the larger, so "9" sorts before "10", which plain
    // text order would reverse.
    bool operator<(const CopyNumber& o) const {
        if (Digits.size() != o.Digits.size()) return Digits.size() < o.Digits.size();
        return Digits < o.Digits;
    }
};

// Adds one in decimal text, so no length overflows: "199" becomes "200", and "99" turns to "00"
// and then gains a leading 1, "100".
std::string PlusOne(std::string digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return digits;
        }
        digits[i] = '0';
    }
    return "1" + digits;
}

// The copies "fileName.damaged-<n>" in the folder, oldest first.
std::vector<CopyNumber> DamagedCopies(const std::string& folder, const std::string& fileName) {
    std::string prefix = fileName + ".damaged-";
    std::vector<CopyNumber> numbers;
    for (const std::string& entry : platform::Files::List(folder)) {
        std::string_view rest(entry);
        if (!rest.starts_with(prefix)) continue;
        rest.remove_prefix(prefix.size());
        if (!AllDigits(rest)) continue;
        // For "007" this leaves "7". For "000" the search finds nothing, and the min keeps the
        // last digit, giving "0" instead of running past the end.
        std::string_view digits = rest.substr(std::min(rest.find_first_not_of('0'), rest.size() - 1));
        numbers.push_back({std::string(rest), std::string(digits)});
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

void MoveAside(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    std::vector<CopyNumber> copies = DamagedCopies(folder, fileName);
    std::string n = copies.empty() ? "1" : PlusOne(copies.back().Digits);
    std::string error;
    if (platform::Files::Rename(path, path + ".damaged-" + n, &error)) {
        // The new copy has the highest number, so the list stays sorted. With five older copies
        // the size is 6 and only index 0 is deleted; adding to i avoids an unsigned wrap when
        // there are fewer than five. Deletion goes by Name, so a copy written as "007" is still
        // found.
        copies.push_back({n, n});
        for (size_t i = 0; i + kDamagedCopiesKept < copies.size(); ++i)
            platform::Files::Delete(path + ".damaged-" + copies[i].Name);
        return;
    }
    platform::Log::Warning("could not keep the damaged " + path + ": " + error);
    if (!platform::Files::Delete(path, &error)) {
        platform::Log::Warning(error);
        GiveUp(path);
    }
}

}  // namespace

std::string Path(std::string_view fileName) {
    std::string folder = platform::Files::DataPath();
    bool first;
    {
        std::lock_guard lock(gMutex);
        // Only the first caller for a folder sees true here; the cleanup then runs after the lock
        // is released.
        first = gCleanedFolders.insert(folder).second;
    }
    if (first && platform::Files::HoldsDataFolder()) RemoveLeftoverTemporaryFiles(folder);
    return folder + std::string(fileName);
}

void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    platform::Files::PendingFile file{path, bytes, "Error saving " + path + ": "};
    if (gBatch) {
        gBatch->files_.push_back(std::move(file));
        return;
    }
    platform::Files::Save(std::move(file));
}

// A nested Batch leaves gBatch on the outermost one, so its writes join that batch and its own end
// saves nothing.
Batch::Batch() : outer_(gBatch) {
    if (!outer_) gBatch = this;
}

Batch::~Batch() {
    if (outer_) return;
    gBatch = nullptr;
    try {
        platform::Files::SaveBatch(std::move(files_));
    } catch (const std::exception& e) {
        for (const platform::Files::PendingFile& f : files_)
            platform::Log::Error(f.FailureLine + e.what());
    }
}

void Delete(const std::string& path, const std::string& failureLine) {
    platform::Files::QueueDelete(path, failureLine);
}

void SetAside(const std::string& path) {
    // Another copy of the game owns the folder: its file is not ours to move.
    if (!platform::Files::QueueTask(path, [path] { MoveAside(path); })) GiveUp(path);
}

std::optional<uintmax_t> LargerThan(const std::string& path, size_t most) {
    auto onDisk = [&]() -> std::optional<uintmax_t> {
        std::error_code ec;
        uintmax_t size = std::filesystem::file_size(path, ec);
        if (ec || size <= most) return std::nullopt;
        return size;
    };
    // The disk may still hold an old file that a queued write is about to replace: only once the
    // worker is done does an oversize file count.
    if (!onDisk()) return std::nullopt;
    platform::Files::Flush();
    return onDisk();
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
        std::error_code ec;
        // Looks at the entry itself, so a link is removed and not its target; directories and
        // entries already gone are skipped.
        std::filesystem::file_type type = std::filesystem::symlink_status(path, ec).type();
        if (type != std::filesystem::file_type::regular && type != std::filesystem::file_type::symlink)
            continue;
        std::string error;
        if (!platform::Files::Delete(path, &error)) platform::Log::Warning(error);
    }
}

}  // namespace savefiles
