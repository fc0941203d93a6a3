// Files in the game's data folder: exists, delete, read whole, write whole.
// A write goes to a temporary file in the same folder, is flushed to disk and renamed over the old
// file, so a crash or a full disk never leaves a half-written save behind.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Files {
public:
    // The data folder: set by the command line or a test; else VOVO_DATA_DIR, else
    // $XDG_DATA_HOME/vovo, else ~/.local/share/vovo. Created on first use. No trailing slash.
    static std::string DataPath();
    static void SetDataPath(const std::string& path);
    // Tries to create a file in the data folder; false with the reason when it cannot. Until the
    // next SetDataPath, DataFolderWritable() then says so, and savers stay quiet about each failure.
    static bool CheckDataFolder(std::string* reason = nullptr);
    static bool DataFolderWritable();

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
    // Atomic replace; false (with the reason) when anything fails, and the old file is then untouched.
    static bool WriteAll(const std::string& path, const std::vector<uint8_t>& bytes,
                         std::string* error = nullptr);
    static bool WriteText(const std::string& path, const std::string& text, std::string* error = nullptr);

    // Test hook: make the next writes stop after the temporary file is written, before the rename,
    // as a crash at that point would.
    static void SetFailBeforeRenameForTests(bool fail);
};

}  // namespace platform
