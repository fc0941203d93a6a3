// Bad files and arguments given to the game: each is one error line naming the file and the reason,
// and a non-zero exit; never a crash, a hang or an exception.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/navigation/NavObstacle.h"
#include "tests/support/SceneFixture.h"

namespace fs = std::filesystem;

namespace {

// Builds valid scene text in which each object is the only child of the one before, so depth is
// the one thing wrong with it. Nested(1) gives {"objects": [{"name": "N", "children": []}]}. Each
// object adds two levels of brackets, its own and its children list's.
std::string Nested(int depth) {
    std::string s = R"({"objects": [)";
    for (int i = 0; i < depth; ++i)
        s += R"({"name": "N", "children": [)";
    for (int i = 0; i < depth; ++i)
        s += "]}";
    return s + "]}";
}

// One object, not a whole scene: the callers wrap it in an "objects" list. It gives a scene 20 by
// 20 units of ground.
const char* kFloor = R"({"name": "Floor", "components": [{"type": "BoxCollider", "Size": [20, 1, 20]}]})";

// What one run of the game left behind: its exit code and all it wrote to the error stream.
struct GameRun {
    int Exit = -1;
    std::string Err;
};

class BadInput : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run side by side out of each other's
        // folders. What an earlier process with the same id may have left is removed first.
        dir_ = fs::temp_directory_path() / ("vovo-bad-input-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "scenes");
        fs::create_directories(dir_ / "data");
    }
    void TearDown() override {
        // With an error code, remove_all reports a failed clean-up there instead of throwing out
        // of the teardown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string Put(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the game is started. A folder within the name must exist already.
        std::ofstream(dir_ / name) << text;
        return (dir_ / name).string();
    }
    // Runs the game headless on a content folder of our own, for a few frames.
    GameRun Game(const std::string& args) {
        // The order of the redirections matters: the error stream is joined to the pipe first and
        // only then is the normal output dropped; the other way round both would be lost. A run
        // that hangs is ended by timeout after 60 s with exit code 124, which fails a check for 1.
        // The arguments go to the shell as they are, so callers quote their own paths.
        std::string cmd = "VOVO_CONTENT_DIR='" + dir_.string() +
                          "' timeout 60 '" VOVO_GAME_BINARY "' --headless --frames 5 --data-dir '" +
                          (dir_ / "data").string() + "' " + args + " 2>&1 >/dev/null";
        GameRun r;
        FILE* p = ::popen(cmd.c_str(), "r");
        char buf[4096];
        size_t n;
        // Reads until the game closes its end; a game writing more than the pipe holds would
        // otherwise block.
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
            r.Err.append(buf, n);
        int status = ::pclose(p);
        // A death by signal becomes 128 plus its number, as in a shell: an abort, signal 6, gives
        // 134 and cannot pass for the plain refusal, 1.
        r.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return r;
    }
    fs::path dir_;
};

TEST_F(BadInput, EachBadSceneFileIsOneErrorLineNamingTheFileAndTheReason) {
    // The numbers fail at different stages. 1e400 does not fit a double, so parsing stops there;
    // 1e300 does fit but is past the bound of 1e6; a floor of 900000 is within that bound and is
    // refused only when the mesh is built.
    const struct {
        const char* Name;
        std::string Scene;
        const char* Reason;
    } cases[] = {
        {"objects nested 10,000 deep", Nested(10000), "nests deeper than 512 levels"},
        {"objects nested 30,000 deep", Nested(30000), "nests deeper than 512 levels"},
        {"a huge obstacle",
         std::string(R"({"objects": [)") + kFloor +
             R"(, {"name": "Block", "components": [{"type": "NavObstacle", "Size": [4294967296, 2, 1]}]}]})",
         "key \"components.NavObstacle.Size\": entry 0 (4294967296) is outside"},
        {"a collider past the world's bound",
         R"({"objects": [{"name": "Far", "components": [{"type": "SphereCollider", "Radius": 1e300}]}]})",
         "is outside -1e6 to 1e6"},
        {"a position that is not finite", R"({"objects": [{"name": "A", "position": [0, 1e400, 0]}]})",
         "number overflow parsing '1e400'"},
        {"a key given twice", R"({"objects": [{"name": "A", "layer": 0, "layer": 1}]})",
         "key \"objects[0].layer\": given twice"},
        {"a walkable scene whose mesh cannot be built",
         R"({"objects": [{"name": "Plain", "components": [{"type": "BoxCollider", "Size": [900000, 1, 900000]}]}]})",
         "navigation mesh not built: the walkable geometry spans more than"},
        {"not JSON", "{\"objects\": [", "not valid JSON"},
    };
    for (const auto& c : cases) {
        // Each case overwrites the same file, so the command stays the same and only the content
        // differs.
        std::string file = Put("scenes/Bad.scene.json", c.Scene);
        GameRun r = Game("--scene Bad");
        EXPECT_EQ(r.Exit, 1) << c.Name << "\n" << r.Err;
        // Exactly one line end: a second message, such as a follow-on error, fails as surely as
        // silence does.
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << c.Name << "\n" << r.Err;
        EXPECT_NE(r.Err.find(file), std::string::npos) << c.Name << "\n" << r.Err;
        EXPECT_NE(r.Err.find(c.Reason), std::string::npos) << c.Name << "\n" << r.Err;
    }
}

TEST_F(BadInput, EachBadInputScriptIsOneErrorLineNamingTheFileAndTheReason) {
    // The scene itself is good, so the script is the only thing left to refuse.
    Put("scenes/Room.scene.json", std::string(R"({"objects": [)") + kFloor + "]}");
    // A folder with a script's name, for the case that passes a folder where a file belongs.
    fs::create_directories(dir_ / "folder.json");
    const struct {
        const char* Name;
        const char* File;
        const char* Script;  // null: not written
        const char* Reason;
    } cases[] = {
        {"a phase that is a number", "phase.json", R"({"events": [{"frame": 1, "touch": 0, "phase": 3}]})",
         "event 0: \"phase\" is a text"},
        {"a key phase that is a list", "keyphase.json",
         R"({"events": [{"frame": 1, "key": "W", "phase": []}]})", "\"phase\" is a text"},
        {"a finger number past an int", "finger.json",
         R"({"events": [{"frame": 1, "touch": 99999999999, "phase": "down"}]})",
         "\"touch\" is a finger number"},
        {"a position far off the screen", "at.json",
         R"({"events": [{"frame": 1, "mouse": "down", "at": [1e300, 0]}]})", "\"at\" is [x, y]"},
        {"a frame that is text", "frame.json", R"({"events": [{"frame": "1", "key": "W", "phase": "up"}]})",
         "needs a \"frame\" number"},
        {"not JSON", "broken.json", "{\"events\": [", "an input script is"},
        {"a folder", "folder.json", nullptr, "it is a folder"},
        {"a missing file", "missing.json", nullptr, "no such file"},
    };
    for (const auto& c : cases) {
        // The path is built here and not taken from Put, because the folder and the missing file
        // have no script to write.
        std::string file = (dir_ / c.File).string();
        if (c.Script) Put(c.File, c.Script);
        GameRun r = Game("--scene Room --input '" + file + "'");
        EXPECT_EQ(r.Exit, 1) << c.Name << "\n" << r.Err;
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << c.Name << "\n" << r.Err;
        EXPECT_NE(r.Err.find(file), std::string::npos) << c.Name << "\n" << r.Err;
        EXPECT_NE(r.Err.find(c.Reason), std::string::npos) << c.Name << "\n" << r.Err;
    }
    // A good script on the same scene runs.
    std::string good =
        Put("good.json", R"({"events": [{"frame": 1, "touch": 0, "phase": "down", "at": [5, 5]}]})");
    // Without this run, the refusals above could as well come from the room or from the command
    // line.
    GameRun r = Game("--scene Room --input '" + good + "'");
    EXPECT_EQ(r.Exit, 0) << r.Err;
}

TEST(BadNavigation, AnObstacleScaledPastWhatTheTileCacheCanCutIsRefusedOnceAndTheFramesGoOn) {
    vovo::test::SceneFixture f;
    // Scales multiply down the tree: 100000 times 100000 times a size of 1000 makes the block 1e13
    // units wide, though no single number in the text is above 1e6.
    ASSERT_TRUE(f.LoadText(std::string(R"({"objects": [)") + kFloor + R"(,
      {"name": "Giant", "scale": [100000, 1, 100000], "children": [
        {"name": "Block", "scale": [100000, 1, 100000],
         "components": [{"type": "NavObstacle", "Size": [1000, 2, 1000]}]}]},
      {"name": "Post", "position": [3, 0, 3], "components": [{"type": "NavObstacle", "Size": [1, 2, 1]}]}]})"));
    auto started = std::chrono::steady_clock::now();
    f.Step(10);
    // Real time, not game time: ten frames must not stall on cutting the giant block.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(f.Log().Count("navigation obstacle \"Block\" not placed"), 1u);
    f.Find("Giant")->GetTransform().SetPosition({1, 0, 0});  // moved: still refused, not logged again
    f.Step(2);
    EXPECT_EQ(f.Log().Count("navigation obstacle \"Block\" not placed"), 1u);
    // The ordinary post beside it must not be refused along with the block.
    EXPECT_EQ(f.Log().Count("navigation obstacle \"Post\""), 0u);
}

}  // namespace
