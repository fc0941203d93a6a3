// The saves as separate processes see them: a copy of the game killed while it saves, two copies on
// one data folder, and the game's own exit. The copies that save are vovo_save_loop (SaveLoopChild.cpp)
// and the game itself.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/save/GameSettings.h"
#include "core/save/InventoryState.h"
#include "core/save/SaveCodec.h"
#include "core/save/SaveState.h"
#include "core/save/SceneState.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

class Child {
public:
    // Starts the program with stdout on a pipe this side reads and stderr appended to a file.
    Child(const std::vector<std::string>& args, const fs::path& errFile) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        out_ = fds[0];
    }
    ~Child() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
        if (out_ >= 0) ::close(out_);
    }
    bool Started() const { return pid_ > 0; }
    // One line of its output, or "" when none came within the time.
    std::string ReadLine(int timeoutMs = 60000) {
        std::string line;
        char c;
        while (true) {
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, timeoutMs) <= 0) return "";
            if (::read(out_, &c, 1) != 1) return line;
            if (c == '\n') return line;
            line += c;
        }
    }
    void Signal(int sig) const { ::kill(pid_, sig); }
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
};

// The versions the saving loop left in a folder; -1 for a missing record, -2 for one that does not
// read.
struct Versions {
    int Scene = -1, Inventory = -1, Save = -1, Settings = -1;
};

std::optional<std::vector<uint8_t>> Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

Versions Read(const fs::path& dir) {
    Versions v;
    if (auto b = Bytes(dir / "HighSchool_Zone1_scene.txt")) {
        auto r = SaveCodec::ReadSceneState(*b);
        v.Scene = r ? r->CurrentConversationIndex : -2;
    }
    if (auto b = Bytes(dir / "inventory.txt")) {
        auto r = SaveCodec::ReadInventoryState(*b);
        v.Inventory = r ? static_cast<int>(r->MoneyBalance) : -2;
    }
    if (auto b = Bytes(dir / "savestate.txt")) {
        auto r = SaveCodec::ReadSaveState(*b);
        v.Save = r ? static_cast<int>(r->LastPosition.x) : -2;
    }
    if (auto b = Bytes(dir / "gamesettings.txt")) {
        auto r = SaveCodec::ReadGameSettings(*b);
        v.Settings =
            r ? (r->StreamingEnabled ? 1 : 0) | (r->SwipeToRotateCamera ? 2 : 0) | (r->ShadowsEnabled ? 4 : 0)
              : -2;
    }
    return v;
}

std::string Describe(const Versions& v) {
    std::ostringstream s;
    s << "scene " << v.Scene << ", inventory " << v.Inventory << ", save " << v.Save << ", settings "
      << v.Settings;
    return s.str();
}

std::vector<std::string> Temporaries(const fs::path& dir) {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".tmp") != std::string::npos)
            found.push_back(e.path().filename().string());
    return found;
}

std::string Text(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class SaveProcesses : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = folder_.Path();
        fs::create_directories(dir_ / "data");
    }
    fs::path Data() const { return dir_ / "data"; }
    vovo::test::TempFolder folder_{"vovo-kill"};
    fs::path dir_;
};

TEST_F(SaveProcesses, AKillAtAnyMomentLeavesEveryRecordItsPreviousOrItsNewVersion) {
    std::random_device seed;
    const unsigned s = seed();
    std::mt19937 random(s);
    SCOPED_TRACE("seed " + std::to_string(s));
    const fs::path err = dir_ / "child.err";
    int previous = 0, killsWithLeftovers = 0;
    for (int kill = 0; kill < 200; ++kill) {
        Child child({VOVO_SAVE_LOOP_BINARY, Data().string(), "loop"}, err);
        ASSERT_TRUE(child.Started());
        std::string ready = child.ReadLine();
        ASSERT_TRUE(ready.starts_with("ready ")) << "kill " << kill << ": " << ready;
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        child.Signal(SIGKILL);
        child.Wait();

        // A checkpoint's three files are renamed in order (scene, inventory, save): each is its previous
        // or its new version, never older than before the kill. The settings that follow read whole.
        Versions v = Read(Data());
        std::string what = "kill " + std::to_string(kill) + ": " + Describe(v);
        int scene = std::max(v.Scene, 0), inventory = std::max(v.Inventory, 0), save = std::max(v.Save, 0);
        ASSERT_NE(v.Scene, -2) << what;
        ASSERT_NE(v.Inventory, -2) << what;
        ASSERT_NE(v.Save, -2) << what;
        ASSERT_NE(v.Settings, -2) << what;
        ASSERT_GE(scene, previous) << what;
        ASSERT_TRUE(scene >= inventory && inventory >= save && scene - save <= 1) << what;
        previous = scene;
        if (!Temporaries(Data()).empty()) ++killsWithLeftovers;
    }
    // The next start removes what the killed copies left, and reads what they saved.
    Child start({VOVO_SAVE_LOOP_BINARY, Data().string(), "start"}, err);
    EXPECT_EQ(start.ReadLine(), "version " + std::to_string(std::max(Read(Data()).Save, 0)));
    EXPECT_EQ(start.Wait(), 0);
    EXPECT_EQ(Temporaries(Data()), std::vector<std::string>{});
    EXPECT_GT(previous, 0);
    EXPECT_GT(killsWithLeftovers, 0) << "no kill landed while a file was being written";
    EXPECT_EQ(Text(err), "") << "a copy found a damaged record";
    std::printf("kills: 200, %d left temporary files, last version %d\n", killsWithLeftovers, previous);
}

TEST_F(SaveProcesses, ASecondCopyOnTheSameFolderSaysSoOnceSavesNothingAndTheFirstsRecordsAreAllWritten) {
    const fs::path firstErr = dir_ / "first.err";
    Child first({VOVO_SAVE_LOOP_BINARY, Data().string(), "loop"}, firstErr);
    ASSERT_TRUE(first.Started());
    ASSERT_EQ(first.ReadLine(), "ready 0");

    // The game as the second copy: a level start writes the settings and, half a second in, the save
    // record.
    const fs::path secondErr = dir_ / "second.err";
    std::string cmd = "timeout 120 '" VOVO_GAME_BINARY
                      "' --headless --scene PetesHouse --frames 45 --data-dir '" +
                      Data().string() + "' >/dev/null 2>'" + secondErr.string() + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    std::string said = Text(secondErr);
    EXPECT_EQ(said, "warning: the data folder " + Data().string() +
                        " cannot be written (another copy of the game is using it); the game goes on without "
                        "saving\n");

    first.Signal(SIGTERM);
    std::string last = first.ReadLine();
    ASSERT_TRUE(last.starts_with("last ")) << last;
    EXPECT_EQ(first.Wait(), 0);
    const int version = std::stoi(last.substr(5));
    EXPECT_GT(version, 0);
    Versions v = Read(Data());
    EXPECT_TRUE(v.Scene == version && v.Inventory == version && v.Save == version &&
                v.Settings == version % 8)
        << "last " << version << ": " << Describe(v);
    // None of its temporary files was taken from under it.
    EXPECT_EQ(Text(firstErr), "");
    EXPECT_EQ(Temporaries(Data()), std::vector<std::string>{});
}

TEST_F(SaveProcesses, TheGameWritesWhatIsPendingBeforeItExits) {
    // The save record is asked half a second into the level, a few frames before the run ends, and
    // each write takes the worker a second.
    std::string cmd = "VOVO_TEST_SAVE_DELAY_MS=1000 timeout 120 '" VOVO_GAME_BINARY
                      "' --headless --scene PetesHouse --frames 33 --data-dir '" +
                      Data().string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    auto save = Bytes(Data() / "savestate.txt");
    ASSERT_TRUE(save);
    auto record = SaveCodec::ReadSaveState(*save);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->LastSceneName, "PetesHouse");
    EXPECT_TRUE(Bytes(Data() / "gamesettings.txt"));
    EXPECT_EQ(Temporaries(Data()), std::vector<std::string>{});
}

}  // namespace
