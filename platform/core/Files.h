// Files in the game's data folder: exists, delete, read whole, write whole.
// A write goes to a temporary file in the same folder, is flushed to disk and renamed over the old
// file, so a crash or a full disk never leaves a half-written save behind.
//
// The save records are not written on the game thread: Save, SaveBatch, QueueDelete and QueueTask
// hand them to one I/O worker that does them in the order asked, so a save never stalls a frame. Until
// the worker is done with a path, the newest bytes asked for it (or its pending delete) answer
// KindOf, Exists and ReadAll, so the game reads what it just saved without waiting for the disk.
// Flush() waits for everything asked so far. The first copy of the game that saves in a data folder
// holds a lock on it; another copy on the same folder runs without saving.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Files {
public:
    // The data folder: set by the command line or a test; else VOVO_DATA_DIR, else
    // $XDG_DATA_HOME/vovo, else ~/.local/share/vovo. Created on first use. No trailing slash.
    // Setting another folder first writes everything pending.
    static std::string DataPath();
    static void SetDataPath(const std::string& path);
    // Takes the data folder's lock and tries to create a file in it; false with the reason when it
    // cannot. Until the next SetDataPath, DataFolderWritable() then says so, and savers stay quiet
    // about each failure.
    static bool CheckDataFolder(std::string* reason = nullptr);
    static bool DataFolderWritable();
    // True while this process holds the data folder's lock, taking it on the first ask for a folder.
    // When another copy of the game holds it, this one says so once and saves nothing there.
    static bool HoldsDataFolder();

    // What is at a path, following links: a link to nowhere is Missing.
    enum class Kind { Missing, File, Folder, Other };
    static Kind KindOf(const std::string& path);

    // True for a regular file (or a link to one).
    static bool Exists(const std::string& path);
    // False (with the reason in *error) when something is at the path and cannot be removed. A folder
    // is never removed: that is a failure too.
    static bool Delete(const std::string& path, std::string* error = nullptr);
    // Renames a file; false (with the reason) when it cannot.
    static bool Rename(const std::string& from, const std::string& to, std::string* error = nullptr);
    // The names (not paths) of the entries of a folder; empty when it cannot be listed.
    static std::vector<std::string> List(const std::string& folder);
    // Only regular files are read: a folder or a device gives none with the reason.
    static std::optional<std::vector<uint8_t>> ReadAll(const std::string& path, std::string* error = nullptr);
    static std::optional<std::string> ReadText(const std::string& path, std::string* error = nullptr);
    // Atomic replace, now; false (with the reason) when anything fails, and the old file is then
    // untouched.
    static bool WriteAll(const std::string& path, const std::vector<uint8_t>& bytes,
                         std::string* error = nullptr);
    static bool WriteText(const std::string& path, const std::string& text, std::string* error = nullptr);

    // ---- the I/O worker ----
    struct PendingFile {
        std::string Path;
        std::vector<uint8_t> Bytes;
        // Logged as an error line with the reason appended when this file cannot be written.
        std::string FailureLine;
    };
    // Queues an atomic replace of one file. False when nothing was queued: the data folder belongs
    // to another copy of the game. While DataFolderWritable() is false, failures are not logged (the
    // folder was said once).
    static bool Save(PendingFile file);
    // Several files as one: every temporary file is written and flushed, then each is renamed over its
    // file in order, then the folder is flushed once. Each file is old or new after a crash.
    static bool SaveBatch(std::vector<PendingFile> files);
    // Queues a delete; the path reads as missing at once. A failure is logged as FailureLine + why.
    static bool QueueDelete(const std::string& path, const std::string& failureLine);
    // Queues work of the caller's own on the worker, in order with the rest; the path reads as
    // missing until it is done. The task may call the file functions above; it must not queue.
    static bool QueueTask(const std::string& path, std::function<void()> task);
    // Waits until everything queued so far is on disk (or has failed and been logged). Called at
    // every exit of the game and when the app is sent to the background; never from a static
    // destructor, where the worker may already be gone.
    static void Flush();

    // Test hook: make the writes queued from now on stop after the temporary file is written, before
    // the rename, as a crash at that point would.
    static void SetFailBeforeRenameForTests(bool fail);
};

}  // namespace platform
