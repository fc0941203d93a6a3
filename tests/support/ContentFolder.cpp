/*
 * Builds a temporary content root in which scenes/ is a real directory and assets/ a symlink to
 * the game's own. The Add methods place a scene file under the name a test wants: two of them pick
 * a source file and share Copy, the third writes its JSON directly. A failed copy is recorded as a
 * test failure without ending the test.
 */
#include "tests/support/ContentFolder.h"

#include <fstream>
#include <vector>

#include <gtest/gtest.h>

namespace vovo::test {

namespace fs = std::filesystem;

ContentFolder::ContentFolder() {
    std::string pattern = (fs::temp_directory_path() / "vovo-content-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated buffer.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    const char* dir = ::mkdtemp(buf.data());
    if (!dir) {
        ADD_FAILURE() << "no temporary content folder";
        return;
    }
    path_ = dir;
    fs::create_directories(fs::path(path_) / "scenes");
    std::error_code ec;
    fs::create_directory_symlink(fs::path(VOVO_CONTENT_DIR) / "assets", fs::path(path_) / "assets", ec);
    if (ec) ADD_FAILURE() << "cannot link the assets: " << ec.message();
    fs::copy_file(fs::path(VOVO_CONTENT_DIR) / "scenes" / "layers.json",
                  fs::path(path_) / "scenes" / "layers.json", ec);
}

ContentFolder::~ContentFolder() {
    std::error_code ec;
    // remove_all deletes the assets symlink itself and does not follow it, so the game's files
    // stay.
    if (!path_.empty()) fs::remove_all(path_, ec);
}

void ContentFolder::Copy(const fs::path& from, const std::string& sceneName) {
    std::error_code ec;
    fs::copy_file(from, fs::path(path_) / "scenes" / (sceneName + ".scene.json"),
                  fs::copy_options::overwrite_existing, ec);
    if (ec) ADD_FAILURE() << "cannot copy " << from << ": " << ec.message();
}

void ContentFolder::AddFixture(const std::string& sceneName, const std::string& fixture) {
    Copy(fs::path(VOVO_TEST_FIXTURES) / (fixture + ".scene.json"), sceneName);
}

void ContentFolder::AddGameScene(const std::string& sceneName) {
    Copy(fs::path(VOVO_CONTENT_DIR) / "scenes" / (sceneName + ".scene.json"), sceneName);
}

void ContentFolder::AddEmptyScene(const std::string& sceneName) {
    // For the name "Menu" the file reads {"objects": [{"name": "Menu Stub"}]}.
    std::ofstream(fs::path(path_) / "scenes" / (sceneName + ".scene.json"))
        << R"({"objects": [{"name": ")" << sceneName << R"( Stub"}]})";
}

}  // namespace vovo::test
