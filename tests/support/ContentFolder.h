// ContentFolder: a content folder of its own for one test, so that scenes change by name between
// fixtures: scenes/ holds the scenes the test adds under the names the game uses, assets/ is the
// game's own. Removed with the folder object.
#pragma once

#include <filesystem>
#include <string>

namespace vovo::test {

class ContentFolder {
public:
    ContentFolder();
    ~ContentFolder();
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    // tests/fixtures/<fixture>.scene.json under the scene name.
    void AddFixture(const std::string& sceneName, const std::string& fixture);
    // scenes/<sceneName>.scene.json of the game itself.
    void AddGameScene(const std::string& sceneName);
    // A scene with a single empty object.
    void AddEmptyScene(const std::string& sceneName);

    const std::string& Path() const { return path_; }

private:
    void Copy(const std::filesystem::path& from, const std::string& sceneName);
    std::string path_;
};

}  // namespace vovo::test
