#include "platform/core/Files.h"

#include "platform/core/Log.h"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <sys/file.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace platform {

namespace fs = std::filesystem;

namespace {
std::mutex gMutex;
std::string gDataPath;
bool gDataPathMade = false;  // created once per folder set; the worker makes it again if it went
bool gFailBeforeRename = false;
bool gDataFolderWritable = true;
std::atomic<unsigned> gTempCounter{0};

// The lock on the data folder: one open file with flock, held for as long as the folder is ours.
struct FolderLock {
    std::string Folder;
    int Fd = -1;
    bool Tried = false;
    bool Busy = false;  // another process holds it
    bool Said = false;
};
FolderLock gLock;  // under gMutex

constexpr const char* kLockFileName = "/vovo.lock";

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

// Writes a new temporary file beside `path` and flushes it to disk. The file is created, never
// opened: a file or link already at the name (left by a crash, or planted) is passed over for the
// next name, so nothing outside the folder is ever written through a link.
bool WriteTemporary(const std::string& path, const std::vector<uint8_t>& bytes, std::string* temp,
                    std::string* error) {
    int fd = -1;
    for (int attempt = 0; attempt < 1000 && fd < 0; ++attempt) {
        *temp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(++gTempCounter);
        fd = ::open(temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        SetError(error, "could not create " + *temp + ": " + std::strerror(errno));
        return false;
    }
    bool ok = WriteFully(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    int savedErrno = errno;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        SetError(error, "could not write " + *temp + ": " + std::strerror(savedErrno));
        ::unlink(temp->c_str());
        return false;
    }
    return true;
}

bool RenameTemporary(const std::string& temp, const std::string& path, std::string* error) {
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        SetError(error, "could not rename " + temp + " to " + path + ": " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

void FlushFolder(const std::string& dir) {
    if (dir.empty()) return;
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

// ---- the I/O worker ----
//
// The records used to be written on the game thread, each file flushed and its folder flushed before
// the frame went on; a save then cost milliseconds on a slow disk. They are written here instead,
// one at a time in the order asked, while the game reads the pending bytes.

using Bytes = std::shared_ptr<const std::vector<uint8_t>>;

struct QueuedFile {
    std::string Path;
    Bytes Data;
    std::string FailureLine;
};

struct Op {
    enum class Type { Write, Delete, Task } What = Type::Write;
    std::vector<QueuedFile> Files;  // Write
    std::string Path;               // Delete, Task
    std::string FailureLine;        // Delete
    std::function<void()> Work;     // Task
    bool FailBeforeRename = false;  // the test hook as it was when the write was asked
    bool Quiet = false;             // the folder was already said to be unwritable
    uint64_t Seq = 0;
};

struct Pending {
    Bytes Data;  // null: a pending delete
    uint64_t Seq = 0;
};

struct Worker {
    std::mutex M;
    std::condition_variable Wake, Done;
    std::deque<Op> Queue;
    std::unordered_map<std::string, Pending> View;
    uint64_t Queued = 0, Finished = 0;
    bool Started = false;
    bool Inline = false;  // no worker thread could be started
};

// Never destroyed: the thread may still wait on it while statics are torn down at exit.
Worker& W() {
    static Worker* worker = new Worker;
    return *worker;
}

// True on the thread that runs the queued ops, which must never wait for itself.
thread_local bool tOnWorker = false;

bool OnWorker() {
    return tOnWorker;
}

void LogFailure(const Op& op, const std::string& line) {
    if (!op.Quiet) Log::Error(line);
}

void RunWrite(const Op& op) {
    std::vector<std::string> temps(op.Files.size());
    std::vector<bool> written(op.Files.size(), false);
    for (size_t i = 0; i < op.Files.size(); ++i) {
        const QueuedFile& f = op.Files[i];
        std::error_code ec;
        fs::path dir = fs::path(f.Path).parent_path();
        if (!dir.empty()) fs::create_directories(dir, ec);
        std::string error;
        written[i] = WriteTemporary(f.Path, *f.Data, &temps[i], &error);
        if (!written[i]) LogFailure(op, f.FailureLine + error);
    }
    if (op.FailBeforeRename) {
        for (size_t i = 0; i < op.Files.size(); ++i)
            if (written[i])  // the temporary file stays, as after a crash
                LogFailure(op, op.Files[i].FailureLine + "write of " + op.Files[i].Path +
                                   " stopped before the rename (test hook)");
        return;
    }
    std::vector<std::string> folders;
    for (size_t i = 0; i < op.Files.size(); ++i) {
        if (!written[i]) continue;
        std::string error;
        if (!RenameTemporary(temps[i], op.Files[i].Path, &error)) {
            LogFailure(op, op.Files[i].FailureLine + error);
            continue;
        }
        std::string folder = fs::path(op.Files[i].Path).parent_path().string();
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
    }
    for (const std::string& folder : folders)
        FlushFolder(folder);
}

void Run(const Op& op) {
    switch (op.What) {
        case Op::Type::Write:
            RunWrite(op);
            break;
        case Op::Type::Delete: {
            std::string error;
            if (!Files::Delete(op.Path, &error)) Log::Error(op.FailureLine + error);
            break;
        }
        case Op::Type::Task:
            op.Work();
            break;
    }
}

std::string FirstPath(const Op& op) {
    return op.What == Op::Type::Write && !op.Files.empty() ? op.Files.front().Path : op.Path;
}

// Does the oldest queued op with the lock released, then drops it from the queue and the view.
void RunFront(std::unique_lock<std::mutex>& lock, int delayMs) {
    Worker& w = W();
    const Op& op = w.Queue.front();  // stays put while others are queued behind it
    lock.unlock();
    if (delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    try {
        Run(op);
    } catch (const std::exception& e) {
        Log::Error("Error saving " + FirstPath(op) + ": " + e.what());
    } catch (...) {
        Log::Error("Error saving " + FirstPath(op) + ": unknown failure");
    }
    lock.lock();
    auto settle = [&](const std::string& path) {
        auto it = w.View.find(path);
        if (it != w.View.end() && it->second.Seq == op.Seq) w.View.erase(it);
    };
    for (const QueuedFile& f : op.Files)
        settle(f.Path);
    if (!op.Path.empty()) settle(op.Path);
    w.Finished = op.Seq;
    w.Queue.pop_front();
    w.Done.notify_all();
}

void WorkerLoop() {
    Worker& w = W();
    // A slow disk, for the tests that check that the game waits for its saves before it exits.
    const char* delay = std::getenv("VOVO_TEST_SAVE_DELAY_MS");
    const int delayMs = delay ? std::clamp(std::atoi(delay), 0, 60000) : 0;
    // Below the game thread: on a phone's busy core the frame comes first, the disk can wait. A
    // batch thread woken by a save does not take the core from the frame in the middle of it.
    sched_param batch{};
    ::pthread_setschedparam(::pthread_self(), SCHED_BATCH, &batch);
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
    tOnWorker = true;
    std::unique_lock lock(w.M);
    for (;;) {
        w.Wake.wait(lock, [&] { return !w.Queue.empty(); });
        RunFront(lock, delayMs);
    }
}

void Enqueue(Op op) {
    {
        std::lock_guard lock(gMutex);
        op.FailBeforeRename = gFailBeforeRename;
        op.Quiet = !gDataFolderWritable;
    }
    Worker& w = W();
    std::unique_lock lock(w.M);
    op.Seq = ++w.Queued;
    for (const QueuedFile& f : op.Files)
        w.View[f.Path] = Pending{f.Data, op.Seq};
    if (!op.Path.empty()) w.View[op.Path] = Pending{nullptr, op.Seq};
    w.Queue.push_back(std::move(op));
    if (!w.Started && !w.Inline) {
        try {
            std::thread(WorkerLoop).detach();
            w.Started = true;
        } catch (const std::exception& e) {
            // No thread to be had: the saves are written here, as they are asked.
            w.Inline = true;
            lock.unlock();
            Log::Warning(std::string("the saves are written on the game thread: ") + e.what());
            lock.lock();
        }
    }
    if (w.Inline) {
        tOnWorker = true;
        while (!w.Queue.empty())
            RunFront(lock, 0);
        tOnWorker = false;
        return;
    }
    w.Wake.notify_one();
}

// What the worker still owes a path: nullopt when nothing, else the bytes (null for a delete).
std::optional<Bytes> PendingAt(const std::string& path) {
    Worker& w = W();
    std::lock_guard lock(w.M);
    auto it = w.View.find(path);
    if (it == w.View.end()) return std::nullopt;
    return it->second.Data;
}

// A direct change to a path the worker still owes waits for the worker first, so the two never race.
void SettlePath(const std::string& path) {
    if (!OnWorker() && PendingAt(path)) Files::Flush();
}

// Takes the data folder's lock once per folder; false when another process holds it. Called with
// gMutex held.
bool LockFolderLocked(const std::string& folder, bool sayIt) {
    if (gLock.Folder != folder) {
        if (gLock.Fd >= 0) ::close(gLock.Fd);
        gLock = FolderLock{};
        gLock.Folder = folder;
    }
    if (!gLock.Tried) {
        gLock.Tried = true;
        std::error_code ec;
        fs::create_directories(folder, ec);
        int fd = ::open((folder + kLockFileName).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            gLock.Busy = errno == EWOULDBLOCK;
            ::close(fd);
            fd = -1;
        }
        // A folder where no lock file can be made is left to the savers, who report it.
        gLock.Fd = fd;
        if (gLock.Busy) gDataFolderWritable = false;
    }
    if (gLock.Busy && sayIt && !gLock.Said) {
        gLock.Said = true;
        Log::Warning("the data folder " + folder +
                     " is in use by another copy of the game; this copy goes on without saving");
    }
    if (!sayIt) gLock.Said = true;  // the caller says it
    return !gLock.Busy;
}

std::string DataPathLocked() {
    if (gDataPath.empty()) gDataPath = DefaultDataPath();
    while (gDataPath.size() > 1 && gDataPath.back() == '/')
        gDataPath.pop_back();
    return gDataPath;
}

}  // namespace

std::string Files::DataPath() {
    std::lock_guard lock(gMutex);
    std::string path = DataPathLocked();
    if (!gDataPathMade) {
        std::error_code ec;
        fs::create_directories(path, ec);
        gDataPathMade = fs::is_directory(path, ec);
    }
    return path;
}

void Files::SetDataPath(const std::string& path) {
    Flush();
    std::lock_guard lock(gMutex);
    gDataPath = path;
    gDataPathMade = false;
    gDataFolderWritable = true;
    if (gLock.Fd >= 0) ::close(gLock.Fd);
    gLock = FolderLock{};
}

bool Files::CheckDataFolder(std::string* reason) {
    std::string folder = DataPath();
    {
        std::lock_guard lock(gMutex);
        if (!LockFolderLocked(folder, false)) {
            SetError(reason, "another copy of the game is using it");
            return false;
        }
    }
    std::string probe = folder + "/.vovo-write-test" + std::to_string(::getpid());
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    int openErrno = errno;
    bool ok = fd >= 0;
    if (ok) {
        ::close(fd);
        ::unlink(probe.c_str());
    } else {
        SetError(reason, std::strerror(openErrno));
    }
    std::lock_guard lock(gMutex);
    gDataFolderWritable = ok;
    return ok;
}

bool Files::DataFolderWritable() {
    std::lock_guard lock(gMutex);
    return gDataFolderWritable;
}

bool Files::HoldsDataFolder() {
    std::lock_guard lock(gMutex);
    if (gLock.Tried && gLock.Folder == gDataPath) return !gLock.Busy;
    return LockFolderLocked(DataPathLocked(), true);
}

Files::Kind Files::KindOf(const std::string& path) {
    if (std::optional<Bytes> pending = PendingAt(path)) return *pending ? Kind::File : Kind::Missing;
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
    SettlePath(path);
    std::error_code ec;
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
    SettlePath(from);
    SettlePath(to);
    if (::rename(from.c_str(), to.c_str()) != 0) {
        SetError(error, "could not rename " + from + " to " + to + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

std::vector<std::string> Files::List(const std::string& folder) {
    if (!OnWorker()) Flush();  // a listing shows what is on disk, pending files included
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    return names;
}

std::optional<std::vector<uint8_t>> Files::ReadAll(const std::string& path, std::string* error) {
    if (std::optional<Bytes> pending = PendingAt(path)) {
        if (*pending) return **pending;
        SetError(error, "could not open " + path + ": no such file");
        return std::nullopt;
    }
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
    SettlePath(path);
    fs::path dir = fs::path(path).parent_path();
    std::error_code ec;
    if (!dir.empty()) fs::create_directories(dir, ec);
    bool failBeforeRename;
    {
        std::lock_guard lock(gMutex);
        failBeforeRename = gFailBeforeRename;
    }
    std::string temp;
    if (!WriteTemporary(path, bytes, &temp, error)) return false;
    if (failBeforeRename) {
        SetError(error, "write of " + path + " stopped before the rename (test hook)");
        return false;  // the temporary file stays, as after a crash
    }
    if (!RenameTemporary(temp, path, error)) return false;
    FlushFolder(dir.string());
    return true;
}

bool Files::WriteText(const std::string& path, const std::string& text, std::string* error) {
    return WriteAll(path, std::vector<uint8_t>(text.begin(), text.end()), error);
}

bool Files::Save(PendingFile file) {
    std::vector<PendingFile> one;
    one.push_back(std::move(file));
    return SaveBatch(std::move(one));
}

bool Files::SaveBatch(std::vector<PendingFile> files) {
    if (files.empty()) return true;
    if (!HoldsDataFolder()) return false;
    Op op;
    op.What = Op::Type::Write;
    for (PendingFile& f : files)
        op.Files.push_back({std::move(f.Path),
                            std::make_shared<const std::vector<uint8_t>>(std::move(f.Bytes)),
                            std::move(f.FailureLine)});
    Enqueue(std::move(op));
    return true;
}

bool Files::QueueDelete(const std::string& path, const std::string& failureLine) {
    if (!HoldsDataFolder()) return false;
    Op op;
    op.What = Op::Type::Delete;
    op.Path = path;
    op.FailureLine = failureLine;
    Enqueue(std::move(op));
    return true;
}

bool Files::QueueTask(const std::string& path, std::function<void()> task) {
    if (!HoldsDataFolder()) return false;
    Op op;
    op.What = Op::Type::Task;
    op.Path = path;
    op.Work = std::move(task);
    Enqueue(std::move(op));
    return true;
}

void Files::Flush() {
    if (OnWorker()) return;
    Worker& w = W();
    std::unique_lock lock(w.M);
    const uint64_t target = w.Queued;
    w.Done.wait(lock, [&] { return w.Finished >= target; });
}

void Files::SetFailBeforeRenameForTests(bool fail) {
    std::lock_guard lock(gMutex);
    gFailBeforeRename = fail;
}

}  // namespace platform
