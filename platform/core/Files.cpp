/*
 * Finds and prepares the data folder, and reads, lists, deletes and replaces files through the
 * file system library and POSIX calls. The folder path, its writable flag, the test hook and the
 * temporary file counter are shared by all callers behind one mutex, which is not held during
 * reads and writes of file content. ReadText and WriteText are thin wrappers over ReadAll and
 * WriteAll. System call failures come back as false or no value, with the reason in the optional
 * error string.
 */
#include "platform/core/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace platform {

namespace fs = std::filesystem;

namespace {
// Guards the four variables below. std::mutex is not recursive, so a function holding it must not
// call DataPath or another one that locks.
std::mutex gMutex;
std::string gDataPath;
bool gFailBeforeRename = false;
bool gDataFolderWritable = true;
unsigned gTempCounter = 0;

std::string DefaultDataPath() {
    // An empty variable counts as unset and falls through to the next choice; the last one is
    // relative to the working directory.
    if (const char* d = std::getenv("VOVO_DATA_DIR"); d && *d) return d;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/vovo";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/vovo";
    return "vovo-data";
}

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// write() may take only part of the buffer, so the loop advances by what was taken; a call
// interrupted by a signal is repeated. On failure errno is left for the caller.
bool WriteFully(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

std::string Files::DataPath() {
    std::lock_guard lock(gMutex);
    if (gDataPath.empty()) gDataPath = DefaultDataPath();
    // "/data//" becomes "/data", while the root "/" is kept.
    while (gDataPath.size() > 1 && gDataPath.back() == '/')
        gDataPath.pop_back();
    std::error_code ec;
    // A failure is ignored here; it shows up in CheckDataFolder or when a file is written.
    fs::create_directories(gDataPath, ec);
    return gDataPath;
}

void Files::SetDataPath(const std::string& path) {
    std::lock_guard lock(gMutex);
    gDataPath = path;
    gDataFolderWritable = true;
}

bool Files::CheckDataFolder(std::string* reason) {
    std::string folder = DataPath();
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::string probe = folder + "/.vovo-write-test" + std::to_string(::getpid());
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    int openErrno = errno;
    bool ok = fd >= 0;
    if (ok) {
        ::close(fd);
        ::unlink(probe.c_str());
    } else {
        SetError(reason, std::strerror(openErrno));
    }
    // Locked only now, because DataPath above takes the same mutex.
    std::lock_guard lock(gMutex);
    gDataFolderWritable = ok;
    return ok;
}

bool Files::DataFolderWritable() {
    std::lock_guard lock(gMutex);
    return gDataFolderWritable;
}

Files::Kind Files::KindOf(const std::string& path) {
    std::error_code ec;
    fs::file_status st = fs::status(path, ec);
    switch (st.type()) {
        case fs::file_type::not_found:
        case fs::file_type::none:
            return Kind::Missing;
        case fs::file_type::regular:
            return Kind::File;
        case fs::file_type::directory:
            return Kind::Folder;
        default:
            return ec ? Kind::Missing : Kind::Other;
    }
}

bool Files::Exists(const std::string& path) {
    return KindOf(path) == Kind::File;
}

bool Files::Delete(const std::string& path, std::string* error) {
    std::error_code ec;
    // Looks at the link itself, so a link to a folder is removed rather than refused, and a
    // dangling link is removed rather than taken as absent.
    fs::file_status st = fs::symlink_status(path, ec);
    if (st.type() == fs::file_type::not_found || st.type() == fs::file_type::none) return true;
    if (st.type() == fs::file_type::directory) {
        SetError(error, "could not delete " + path + ": it is a folder");
        return false;
    }
    if (!fs::remove(path, ec)) {
        SetError(error, "could not delete " + path + ": " + ec.message());
        return false;
    }
    return true;
}

bool Files::Rename(const std::string& from, const std::string& to, std::string* error) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        SetError(error, "could not rename " + from + " to " + to + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

std::vector<std::string> Files::List(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // An error midway ends the loop with the names found so far. The order is unspecified.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    return names;
}

std::optional<std::vector<uint8_t>> Files::ReadAll(const std::string& path, std::string* error) {
    // Checked before open(), which would wait for a writer on a named pipe.
    switch (KindOf(path)) {
        case Kind::File:
            break;
        case Kind::Missing:
            SetError(error, "could not open " + path + ": no such file");
            return std::nullopt;
        case Kind::Folder:
            SetError(error, "could not read " + path + ": it is a folder");
            return std::nullopt;
        case Kind::Other:
            SetError(error, "could not read " + path + ": not a regular file");
            return std::nullopt;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, "could not open " + path + ": " + std::strerror(errno));
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            SetError(error, "could not read " + path + ": " + std::strerror(errno));
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    return bytes;
}

std::optional<std::string> Files::ReadText(const std::string& path, std::string* error) {
    auto bytes = ReadAll(path, error);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool Files::WriteAll(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
    fs::path target(path);
    fs::path dir = target.parent_path();
    std::error_code ec;
    if (!dir.empty()) fs::create_directories(dir, ec);
    unsigned counter;
    bool failBeforeRename;
    {
        std::lock_guard lock(gMutex);
        counter = ++gTempCounter;
        failBeforeRename = gFailBeforeRename;
    }
    // Process id and counter keep the names of concurrent writes apart, as in save.json.tmp4711-1
    // for a first write. Staying in the target's folder keeps the rename within one file system.
    std::string temp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, "could not create " + temp + ": " + std::strerror(errno));
        return false;
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on incomplete content.
    bool ok = WriteFully(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    int savedErrno = errno;
    // close() stands first so the descriptor is closed even after a failed write; in the other
    // order && would skip it.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        SetError(error, "could not write " + temp + ": " + std::strerror(savedErrno));
        ::unlink(temp.c_str());
        return false;
    }
    if (failBeforeRename) {
        SetError(error, "write of " + path + " stopped before the rename (test hook)");
        return false;  // the temporary file stays, as after a crash
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        SetError(error, "could not rename " + temp + " to " + path + ": " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    // Flushes the folder entry so the rename itself survives a power loss. This is best effort: a
    // failure does not alter the result, as the new file is already in place.
    if (!dir.empty()) {
        int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
    return true;
}

bool Files::WriteText(const std::string& path, const std::string& text, std::string* error) {
    return WriteAll(path, std::vector<uint8_t>(text.begin(), text.end()), error);
}

void Files::SetFailBeforeRenameForTests(bool fail) {
    std::lock_guard lock(gMutex);
    gFailBeforeRename = fail;
}

}  // namespace platform
