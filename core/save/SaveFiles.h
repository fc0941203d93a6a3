// What the save records' file operations share: paths in the data folder, atomic writes, and the
// load rule (no file gives none; a file that cannot be read is moved aside, logged, and gives none).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/save/RecordChecks.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace savefiles {

// The data folder followed by the file name ("/savestate.txt" and so on). The first call for a data
// folder removes what interrupted writes of the records left there.
std::string Path(std::string_view fileName);

// Replaces the file atomically, on the I/O worker: the bytes answer every read of the path at once.
// When the worker cannot write them it logs "Error saving <path>: <why>"; a failed save never stops
// what the caller does next.
void Write(const std::string& path, const std::vector<uint8_t>& bytes);

// While one is alive on the game thread, the records written go to disk as one batch when it ends:
// every file is old or new after a crash, and the folder is flushed once. They are read back from
// the batch's end on, so nothing reads them in between.
class Batch {
public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

private:
    friend void Write(const std::string& path, const std::vector<uint8_t>& bytes);
    std::vector<platform::Files::PendingFile> files_;
    Batch* outer_;
};

// Deletes the file on the I/O worker, in order with the saves; it reads as missing at once. When it
// cannot be deleted, failureLine is logged with the reason.
void Delete(const std::string& path, const std::string& failureLine);

// How many damaged copies of one record are kept, the newest ones.
inline constexpr int kDamagedCopiesKept = 5;

// Keeps a damaged file's bytes as path.damaged-<n> (n one more than the newest copy, of any number of
// digits; older copies past the newest five are removed). When it cannot be moved it is deleted;
// when it cannot be deleted either, the path counts as missing for the rest of the run. Done on the
// I/O worker; the path reads as missing at once. A copy of the game that does not hold the data
// folder leaves the file where it is and counts the path as missing.
void SetAside(const std::string& path);

// True once a path was given up on this run (see SetAside, and a folder at a record's path).
bool GivenUp(const std::string& path);
void GiveUp(const std::string& path);

// Removes the temporary files that interrupted writes of the four records leave in a folder
// ("savestate.txt.tmp<pid>-<n>" and the like), links at those names too, without following them;
// nothing else is touched. Path() does it only in a folder this copy of the game holds, so the
// temporary files of another copy at work are left alone.
void RemoveLeftoverTemporaryFiles(const std::string& folder);

// The size of the file at a path when it is larger than `most` bytes; none otherwise (and when it
// cannot be told).
std::optional<uintmax_t> LargerThan(const std::string& path, size_t most);

// A file larger than `most` bytes is damaged without being read: no record of its kind is that big.
template <class R, class ReadFn>
std::optional<R> Load(const std::string& path, std::string_view errorLine, size_t most, ReadFn read) {
    if (GivenUp(path)) return std::nullopt;
    platform::Files::Kind kind = platform::Files::KindOf(path);
    if (kind == platform::Files::Kind::Missing) return std::nullopt;
    std::string error;
    if (kind != platform::Files::Kind::File) {
        // Not ours to move or delete: logged once, and the record is done without.
        platform::Files::ReadAll(path, &error);
        GiveUp(path);
        platform::Log::Error(std::string(errorLine) + error);
        return std::nullopt;
    }
    if (std::optional<uintmax_t> size = LargerThan(path, most)) {
        error = path + ": " + recordchecks::TooLarge(*size, most);
    } else if (std::optional<std::vector<uint8_t>> bytes = platform::Files::ReadAll(path, &error)) {
        if (std::optional<R> record = read(std::span<const uint8_t>(*bytes), &error)) return record;
        error = path + ": " + error;
    }
    SetAside(path);
    platform::Log::Error(std::string(errorLine) + error);
    return std::nullopt;
}

}  // namespace savefiles
