// Bad files and arguments given to the game: each is one error line naming the file and the reason,
// and a non-zero exit; never a crash, a hang or an exception.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/navigation/NavObstacle.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Each step opens an object and a list, so the JSON nests two levels per step: a depth of 10000
// gives 20002 levels with the outer object and its list. A depth of 1 gives one object with an
// empty list of children.
std::string Nested(int depth) {
    std::string s = R"({"objects": [)";
    for (int i = 0; i < depth; ++i)
        s += R"({"name": "N", "children": [)";
    for (int i = 0; i < depth; ++i)
        s += "]}";
    return s + "]}";
}

// The text with spaces after it, to a size.
std::string Padded(std::string text, size_t size) {
    // Spaces after a JSON value are legal, so the size is the one thing wrong with the result. The
    // size must not be below the text's own length, or the text is cut.
    text.resize(size, ' ');
    return text;
}

// count copies of one entry, between a head and a tail.
std::string Many(const std::string& entry, size_t count, const std::string& head, const std::string& tail) {
    std::string s = head;
    // Room for one comma per entry, one more than is used, so the string does not grow again while
    // millions of bytes are added.
    s.reserve(head.size() + count * (entry.size() + 1) + tail.size());
    // The comma goes before each entry but the first: three times "0" between "[" and "]" gives
    // "[0,0,0]".
    for (size_t i = 0; i < count; ++i)
        (s += i ? "," : "") += entry;
    return s + tail;
}

// One object with no brackets or comma around it, so that it can be spliced into any list of
// objects.
const char* kFloor = R"({"name": "Floor", "components": [{"type": "BoxCollider", "Size": [20, 1, 20]}]})";

// Err holds what the run wrote to its error stream; its standard output is thrown away.
struct GameRun {
    int Exit = -1;
    std::string Err;
};

class BadInput : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = folder_.Path();
        fs::create_directories(dir_ / "scenes");
        fs::create_directories(dir_ / "data");
    }
    // The unnamed stream is closed at the end of its statement, so the text is on disk before a
    // game starts. An existing file is overwritten. The path returned is the one looked for in the
    // error line.
    std::string Put(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
        return (dir_ / name).string();
    }
    // Runs the game headless on a content folder of our own, for a few frames.
    GameRun Game(const std::string& args, const std::string& wrapper = "") {
        // The order of the redirections matters: errors go to the pipe first, then normal output
        // goes to /dev/null. The other way round both would be lost. A hang is ended by timeout
        // after 60 seconds with exit code 124, which no test accepts. The wrapper stands after
        // timeout, so a memory limit does not bind timeout itself.
        std::string cmd = "VOVO_CONTENT_DIR='" + dir_.string() + "' timeout 60 " + wrapper +
                          " '" VOVO_GAME_BINARY "' --headless --frames 5 --data-dir '" +
                          (dir_ / "data").string() + "' " + args + " 2>&1 >/dev/null";
        GameRun r;
        FILE* p = ::popen(cmd.c_str(), "r");
        char buf[4096];
        size_t n;
        // Reads to the end before pclose waits, so a game with much to say cannot block on a full
        // pipe.
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
            r.Err.append(buf, n);
        int status = ::pclose(p);
        // A death by signal becomes 128 plus the signal's number, as shells report it: a
        // segmentation fault (11) gives 139, which cannot pass for an exit of 0 or 1.
        r.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return r;
    }
    vovo::test::TempFolder folder_{"vovo-bad-input"};
    fs::path dir_;
};

TEST_F(BadInput, EachBadSceneFileIsOneErrorLineNamingTheFileAndTheReason) {
    // The size and count cases go just past their limits: 33554433 bytes against 33554432, 100001
    // objects against 100000. The two huge numbers fail in different places: 1e300 fits a double
    // and is refused by the range check, while 1e400 already overflows in the parser.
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
        {"a file past the size a scene may have", Padded(R"({"objects": []})", (32 << 20) + 1),
         "the file is 33554433 bytes (32 MB); a scene file is at most 33554432 bytes (32 MB)"},
        {"more objects than a scene may hold", Many(R"({"name": "A"})", 100001, R"({"objects": [)", "]}"),
         "more than 100000 objects; a scene file holds at most 100000"},
        {"objects as children past the count",
         Many(R"({"name": "A"})", 100001, R"({"objects": [{"name": "Root", "children": [)", "]}]}"),
         "more than 100000 objects"},
        {"more values than a scene may hold",
         Many("0", 2000001, R"({"objects": [{"name": "A", "position": [)", "]}]}"),
         "more than 2000000 values; a scene file holds at most 2000000"},
    };
    for (const auto& c : cases) {
        // Every case overwrites the same file, so the command line stays the same and the content
        // alone decides the reason.
        std::string file = Put("scenes/Bad.scene.json", c.Scene);
        GameRun r = Game("--scene Bad");
        EXPECT_EQ(r.Exit, 1) << c.Name << "\n" << r.Err;
        // Counting line ends shows that there is exactly one line and that it is ended; a second
        // message or a stack trace would raise the count.
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << c.Name << "\n" << r.Err;
        EXPECT_NE(r.Err.find(file), std::string::npos) << c.Name << "\n" << r.Err;
        EXPECT_NE(r.Err.find(c.Reason), std::string::npos) << c.Name << "\n" << r.Err;
    }
}

TEST_F(BadInput, EachBadInputScriptIsOneErrorLineNamingTheFileAndTheReason) {
    // The scene is a good one, so an error can come from the script alone.
    Put("scenes/Room.scene.json", std::string(R"({"objects": [)") + kFloor + "]}");
    fs::create_directories(dir_ / "folder.json");
    const struct {
        const char* Name;
        const char* File;
        const char* Script;  // null: not written
        const char* Reason;
    } cases[] = {
        {"a phase that is a number", "phase.json", R"({"events": [{"frame": 1, "touch": 0, "phase": 3}]})",
         "event 1 (frame 1): \"phase\" is a text"},
        {"a key phase that is a list", "keyphase.json",
         R"({"events": [{"frame": 1, "key": "W", "phase": []}]})", "\"phase\" is a text"},
        {"a finger number past an int", "finger.json",
         R"({"events": [{"frame": 1, "touch": 99999999999, "phase": "down"}]})",
         "\"touch\" is a finger number"},
        {"a position far off the screen", "at.json",
         R"({"events": [{"frame": 1, "mouse": "down", "at": [1e300, 0]}]})", "\"at\" is [x, y]"},
        {"a frame that is text", "frame.json", R"({"events": [{"frame": "1", "key": "W", "phase": "up"}]})",
         "needs a \"frame\" number"},
        {"not JSON", "broken.json", "{\"events\": [\n  {\"frame\": 1,, }]}",
         "parse error at line 2, column 15"},
        {"an unknown key", "unknown.json",
         R"({"events": [{"frame": 1, "key": "W", "phase": "down", "hold": 3}]})",
         "event 1 (frame 1): unknown key \"hold\" in a key event"},
        {"a key of another kind of event", "mixed.json",
         R"({"events": [{"frame": 2, "mouse": "down", "at": [1, 1], "phase": "down"}]})",
         "event 1 (frame 2): unknown key \"phase\" in a mouse event"},
        {"an unknown key beside the events", "top.json", R"({"events": [], "speed": 2})",
         "unknown key \"speed\""},
        {"a key given twice", "twice.json",
         R"({"events": [{"frame": 1, "key": "W", "phase": "down"}, {"frame": 4, "key": "W", "phase": "down", "phase": "up"}]})",
         "event 2 (frame 4): \"phase\" given twice"},
        {"an unknown key name", "spcae.json",
         R"({"events": [{"frame": 1, "key": "Spcae", "phase": "down"}]})",
         "event 1 (frame 1): unknown key name \"Spcae\""},
        {"frame 0", "frame0.json", R"({"events": [{"frame": 0, "key": "W", "phase": "down"}]})",
         "event 1: needs a \"frame\" number from 1 to 2147483648"},
        {"a frame past 2^31", "frame31.json",
         R"({"events": [{"frame": 2147483649, "key": "W", "phase": "down"}]})",
         "event 1: needs a \"frame\" number from 1 to 2147483648"},
        {"frame 2^64 - 1", "frame64.json",
         R"({"events": [{"frame": 18446744073709551615, "key": "W", "phase": "down"}]})",
         "event 1: needs a \"frame\" number from 1 to 2147483648"},
        {"an up for a finger never down", "up.json",
         R"({"events": [{"frame": 1, "touch": 0, "phase": "down", "at": [5, 5]}, {"frame": 3, "touch": 2, "phase": "up"}]})",
         "event 2 (frame 3): an \"up\" for finger 2, which is not down"},
        {"a move after the finger is up", "move.json",
         R"({"events": [{"frame": 9, "touch": 1, "phase": "move", "at": [6, 6]},
                        {"frame": 1, "touch": 1, "phase": "down", "at": [5, 5]}, {"frame": 2, "touch": 1, "phase": "up"}]})",
         "event 1 (frame 9): a \"move\" for finger 1, which is not down"},
        {"a file past the size a script may have", "huge.json", nullptr,
         "the file is 16777217 bytes (16 MB); an input script is at most 16777216 bytes (16 MB)"},
        {"a folder", "folder.json", nullptr, "it is a folder"},
        {"a missing file", "missing.json", nullptr, "no such file"},
    };
    // Written here because its case has no script text. The folder's case is made above, and
    // missing.json is left unwritten on purpose of its case.
    Put("huge.json", Padded(R"({"events": []})", (16 << 20) + 1));
    for (const auto& c : cases) {
        std::string file = (dir_ / c.File).string();
        if (c.Script) Put(c.File, c.Script);
        GameRun r = Game("--scene Room --input '" + file + "'");
        EXPECT_EQ(r.Exit, 1) << c.Name << "\n" << r.Err;
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << c.Name << "\n" << r.Err;
        EXPECT_NE(r.Err.find(file), std::string::npos) << c.Name << "\n" << r.Err;
        EXPECT_NE(r.Err.find(c.Reason), std::string::npos) << c.Name << "\n" << r.Err;
    }
    // A good script on the same scene runs: a tap within one frame, a finger put down again, the last
    // frame a script may name.
    std::string good =
        Put("good.json", R"({"events": [{"frame": 1, "touch": 0, "phase": "down", "at": [5, 5]},
      {"frame": 1, "touch": 0, "phase": "up"}, {"frame": 3, "touch": 0, "phase": "down", "at": [5, 5]},
      {"frame": 4, "touch": 0, "phase": "move", "at": [6, 5]}, {"frame": 2147483648, "touch": 0, "phase": "up"}]})");
    // The last event is at 2147483648, which is 2^31 and the highest frame allowed. The run ends
    // after 5 frames, so that event is read and accepted but its frame is not reached.
    GameRun r = Game("--scene Room --input '" + good + "'");
    EXPECT_EQ(r.Exit, 0) << r.Err;
}

TEST_F(BadInput, AnUnknownSceneNameIsOneLineWithTheSceneItMeantAndEveryName) {
    Put("scenes/Room.scene.json", std::string(R"({"objects": [)") + kFloor + "]}");
    Put("scenes/Hall.scene.json", std::string(R"({"objects": [)") + kFloor + "]}");
    // One name is wrong in its case and the other carries the file's ending; both have to lead to
    // Room.
    for (const char* typed : {"room", "Room.scene.json"}) {
        GameRun r = Game(std::string("--scene ") + typed);
        EXPECT_EQ(r.Exit, 1) << r.Err;
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
        EXPECT_NE(r.Err.find(std::string("no scene named \"") + typed + "\""), std::string::npos) << r.Err;
        // Hall comes before Room although Room was written first, so the list does not follow the
        // order of creation.
        EXPECT_NE(r.Err.find("(did you mean Room?); the scenes are Hall, Room"), std::string::npos) << r.Err;
    }
}

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with this macro.
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
// Clang is asked through __has_feature. Its presence is tested in a condition of its own, because
// a compiler without it could not parse the call inside an #elif.
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

// Under a limit on its memory the game ends a load that does not fit with one line and exit 1,
// wherever the limit falls: in the parse, in the tree, in the checks after it or in the error itself.
TEST_F(BadInput, RunningOutOfMemoryWhileASceneOrAScriptLoadsIsOneLineNeverAnAbort) {
    if (kAddressSanitizer) GTEST_SKIP() << "the address sanitizer ends a run out of memory itself";
    // The limit is set by the prlimit tool, so where the shell does not find it the test is
    // skipped, not failed.
    if (std::system("command -v prlimit >/dev/null 2>&1") != 0) GTEST_SKIP() << "no prlimit";
    // 1900000 values stay under the 2000000 a scene may hold, so the count limit does not end the
    // load before memory can run short.
    std::string scene = Put("scenes/Big.scene.json",
                            Many("0", 1900000, R"({"objects": [{"name": "A", "position": [)", "]}]}"));
    Put("scenes/Room.scene.json", std::string(R"({"objects": [)") + kFloor + "]}");
    // 250000 events of 44 bytes with their commas make about 11 million bytes, under the 16777216
    // a script may have.
    std::string script = Put("script.json", Many(R"({"frame": 1, "mouse": "move", "at": [5, 5]})", 250000,
                                                 R"({"events": [)", "]}"));
    // 23 limits from 64 to 240 MB, each with the scene and the script: 46 runs of the game. Small
    // steps let the shortage strike at different points of the load.
    for (int mb = 64; mb <= 240; mb += 8) {  // below about 40 MB the game cannot start its physics
        // The limit is on address space and in bytes, so 64 becomes 67108864. The closing "--"
        // ends prlimit's own options, and the game's follow.
        const std::string limit = "prlimit --as=" + std::to_string(mb << 20) + " --";
        // Both pairs must have the same type to form one list, hence the explicit std::string
        // around the first literal.
        for (const auto& [args, file] : {std::pair{std::string("--scene Big"), scene},
                                         std::pair{"--scene Room --input '" + script + "'", script}}) {
            GameRun r = Game(args, limit);
            // Either exit is right, as a limit may leave enough room. An abort (134) or a timeout
            // (124) fails here.
            EXPECT_TRUE(r.Exit == 0 || r.Exit == 1) << mb << " MB, " << args << ": exit " << r.Exit << "\n"
                                                    << r.Err;
            if (r.Exit == 1) {
                EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << mb << " MB, " << args << "\n"
                                                                           << r.Err;
                EXPECT_NE(r.Err.find(file), std::string::npos) << mb << " MB, " << args << "\n" << r.Err;
            }
        }
    }
}

// Runs in the test's own process, not through the game binary, because it has to move an object
// between frames and count log lines.
TEST(BadNavigation, AnObstacleScaledPastWhatTheTileCacheCanCutIsRefusedOnceAndTheFramesGoOn) {
    vovo::test::SceneFixture f;
    // Scales multiply down the tree: 100000 times 100000 times a size of 1000 makes Block 1e13
    // units wide. Post has an ordinary size and stands beside it for comparison.
    ASSERT_TRUE(f.LoadText(std::string(R"({"objects": [)") + kFloor + R"(,
      {"name": "Giant", "scale": [100000, 1, 100000], "children": [
        {"name": "Block", "scale": [100000, 1, 100000],
         "components": [{"type": "NavObstacle", "Size": [1000, 2, 1000]}]}]},
      {"name": "Post", "position": [3, 0, 3], "components": [{"type": "NavObstacle", "Size": [1, 2, 1]}]}]})"));
    auto started = std::chrono::steady_clock::now();
    f.Step(10);
    // The time limit catches work that grows with the obstacle's size, which would show as a very
    // long step and not as a wrong result.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(f.Log().Count("navigation obstacle \"Block\" not placed"), 1u);
    // Moving the parent moves Block with it, so the obstacle changes place without being touched
    // itself.
    f.Find("Giant")->GetTransform().SetPosition({1, 0, 0});  // moved: still refused, not logged again
    f.Step(2);
    EXPECT_EQ(f.Log().Count("navigation obstacle \"Block\" not placed"), 1u);
    // No line about Post: refusing one obstacle raises no complaint about its neighbour.
    EXPECT_EQ(f.Log().Count("navigation obstacle \"Post\""), 0u);
}

}  // namespace
