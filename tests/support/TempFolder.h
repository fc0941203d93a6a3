// TempFolder: a fresh folder of one test's own under the system's temporary folder, removed with
// the object. TempDataFolder also points the game's save files at it while it lives, so no test
// reads or writes a player's saves.
#pragma once

#include <string>

namespace vovo::test {

class TempFolder {
public:
    explicit TempFolder(const char* prefix = "vovo-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    TempFolder(TempFolder&& other) noexcept;
    TempFolder& operator=(TempFolder&&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

class TempDataFolder {
public:
    TempDataFolder();
    const std::string& Path() const { return folder_.Path(); }

private:
    TempFolder folder_{"vovo-data"};
};

}  // namespace vovo::test
