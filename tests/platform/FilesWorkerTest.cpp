// The I/O worker that writes the save records: what the game reads while a save is pending, the order
// of saves and deletes, batches, and the files it creates and removes. These tests use only the
// platform's files and the records' file rules, so a ThreadSanitizer build runs them as they stand
// (tests/tsan/run.sh).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "core/save/SaveFiles.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using platform::Files;

namespace {

using Bytes = std::vector<uint8_t>;

// Holds the worker on a task of its own until opened, so whatever is queued behind it is pending
// for as long as a test looks. Opens itself at the end of the scope, even when a test stops early.
class Gate {
public:
    explicit Gate(const std::string& path) {
        std::shared_future<void> opened = open_.get_future().share();
        Files::QueueTask(path, [opened] { opened.wait(); });
    }
    ~Gate() { Open(); }
    void Open() {
        if (!opened_) open_.set_value();
        opened_ = true;
    }

private:
    std::promise<void> open_;
    bool opened_ = false;
};

class FilesWorker : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = folder_.Path();
        fs::create_directories(dir_);
        Files::SetDataPath(dir_.string());
        platform::Log::SetQuiet(true);
    }
    void TearDown() override {
        Files::Flush();
        Files::SetFailBeforeRenameForTests(false);
    }

    std::string PathOf(std::string_view name) const { return (dir_ / name).string(); }
    // The disk alone, past the pending view.
    std::optional<Bytes> OnDisk(std::string_view name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        if (!in) return std::nullopt;
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    void PutOnDisk(std::string_view name, const Bytes& bytes) const {
        std::ofstream(dir_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    bool Save(std::string_view name, const Bytes& bytes) const {
        return Files::Save({PathOf(name), bytes, "Error saving " + PathOf(name) + ": "});
    }
    std::vector<std::string> Temporaries() const {
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(dir_))
            if (e.path().filename().string().find(".tmp") != std::string::npos)
                found.push_back(e.path().filename().string());
        return found;
    }

    vovo::test::TempFolder folder_{"vovo-worker"};
    fs::path dir_;
};

TEST_F(FilesWorker, APendingSaveOrDeleteAnswersEveryReadBeforeTheDiskHasIt) {
    PutOnDisk("inventory.txt", {1});
    PutOnDisk("savestate.txt", {2});
    Gate gate(PathOf("held"));
    ASSERT_TRUE(Save("inventory.txt", {9, 9}));
    ASSERT_TRUE(Save("gamesettings.txt", {7}));
    ASSERT_TRUE(Files::QueueDelete(PathOf("savestate.txt"), "Error deleting save state "));

    // The game sees its own saves at once...
    EXPECT_EQ(Files::ReadAll(PathOf("inventory.txt")), (Bytes{9, 9}));
    EXPECT_EQ(Files::KindOf(PathOf("gamesettings.txt")), Files::Kind::File);
    EXPECT_EQ(Files::ReadAll(PathOf("gamesettings.txt")), (Bytes{7}));
    EXPECT_FALSE(Files::Exists(PathOf("savestate.txt")));
    std::string error;
    EXPECT_FALSE(Files::ReadAll(PathOf("savestate.txt"), &error));
    EXPECT_NE(error.find("no such file"), std::string::npos) << error;
    // ... through the records' loader too, which finds the deleted record missing without an error.
    platform::LogCapture log;
    auto read = [](std::span<const uint8_t> b, std::string*) {
        return std::optional<Bytes>(Bytes(b.begin(), b.end()));
    };
    EXPECT_EQ(savefiles::Load<Bytes>(PathOf("inventory.txt"), "ERROR: ", 1024, read), (Bytes{9, 9}));
    EXPECT_FALSE(savefiles::Load<Bytes>(PathOf("savestate.txt"), "ERROR: ", 1024, read));
    EXPECT_TRUE(log.Lines().empty());
    // ... while the disk still holds what was there.
    EXPECT_EQ(OnDisk("inventory.txt"), (Bytes{1}));
    EXPECT_FALSE(OnDisk("gamesettings.txt"));
    EXPECT_EQ(OnDisk("savestate.txt"), (Bytes{2}));

    // The newest ask wins: a save after a delete reads as the save, a delete after a save as none.
    ASSERT_TRUE(Save("savestate.txt", {3}));
    ASSERT_TRUE(Files::QueueDelete(PathOf("gamesettings.txt"), "Error deleting settings "));
    EXPECT_EQ(Files::ReadAll(PathOf("savestate.txt")), (Bytes{3}));
    EXPECT_FALSE(Files::Exists(PathOf("gamesettings.txt")));

    gate.Open();
    Files::Flush();
    EXPECT_EQ(OnDisk("inventory.txt"), (Bytes{9, 9}));
    EXPECT_EQ(OnDisk("savestate.txt"), (Bytes{3}));
    EXPECT_FALSE(OnDisk("gamesettings.txt"));
    EXPECT_TRUE(Temporaries().empty());
}

TEST_F(FilesWorker, SavesAndDeletesReachTheDiskInTheOrderAsked) {
    // Each check runs on the worker between two asks, so it sees the disk exactly as the asks so far
    // left it.
    std::vector<std::string> seen;
    auto look = [&](const char* label) {
        Files::QueueTask(PathOf("look"), [&, label] {
            std::optional<Bytes> a = OnDisk("a.txt");
            std::optional<Bytes> b = OnDisk("b.txt");
            seen.push_back(std::string(label) + ": a=" + (a ? std::to_string(a->at(0)) : "-") +
                           " b=" + (b ? std::to_string(b->at(0)) : "-"));
        });
    };
    {
        Gate gate(PathOf("held"));
        Save("a.txt", {1});
        look("1");
        Save("b.txt", {1});
        look("2");
        Files::QueueDelete(PathOf("a.txt"), "Error deleting ");
        look("3");
        Save("a.txt", {2});
        Save("b.txt", {2});
        look("4");
        Files::QueueDelete(PathOf("b.txt"), "Error deleting ");
        look("5");
    }
    Files::Flush();
    EXPECT_EQ(seen, (std::vector<std::string>{"1: a=1 b=-", "2: a=1 b=1", "3: a=- b=1", "4: a=2 b=2",
                                              "5: a=2 b=-"}));
}

TEST_F(FilesWorker, ABatchIsWrittenWholeOrItsFailuresAreLoggedAndTheRestStillLand) {
    PutOnDisk("scene.txt", {1});
    PutOnDisk("inventory.txt", {1});
    PutOnDisk("savestate.txt", {1});
    auto batch = [&](uint8_t version) {
        std::vector<Files::PendingFile> files;
        for (const char* name : {"scene.txt", "inventory.txt", "savestate.txt"})
            files.push_back({PathOf(name), {version}, "Error saving " + PathOf(name) + ": "});
        return files;
    };

    // Stopped before the renames: every temporary file was written, and no record changed.
    Files::SetFailBeforeRenameForTests(true);
    {
        platform::LogCapture log;
        ASSERT_TRUE(Files::SaveBatch(batch(2)));
        Files::SetFailBeforeRenameForTests(false);
        Files::Flush();
        EXPECT_EQ(log.Count("stopped before the rename"), 3u);
    }
    EXPECT_EQ(Temporaries().size(), 3u);
    for (const char* name : {"scene.txt", "inventory.txt", "savestate.txt"})
        EXPECT_EQ(OnDisk(name), (Bytes{1})) << name;

    // One file that cannot be written is one error line; the others still land.
    fs::remove(dir_ / "inventory.txt");
    fs::create_directories(dir_ / "inventory.txt" / "inside");
    {
        platform::LogCapture log;
        ASSERT_TRUE(Files::SaveBatch(batch(3)));
        Files::Flush();
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Lines()[0].Text.starts_with("Error saving " + PathOf("inventory.txt") + ": "))
            << log.Lines()[0].Text;
    }
    EXPECT_EQ(OnDisk("scene.txt"), (Bytes{3}));
    EXPECT_EQ(OnDisk("savestate.txt"), (Bytes{3}));
    EXPECT_TRUE(fs::is_directory(dir_ / "inventory.txt" / "inside"));

    // The records' own batch: what is written while it is alive goes as one, when it ends.
    {
        Gate gate(PathOf("held"));
        {
            savefiles::Batch saving;
            savefiles::Write(PathOf("scene.txt"), {4});
            savefiles::Write(PathOf("savestate.txt"), {4});
            EXPECT_EQ(Files::ReadAll(PathOf("scene.txt")), (Bytes{3}));  // not asked yet
        }
        EXPECT_EQ(Files::ReadAll(PathOf("scene.txt")), (Bytes{4}));
        EXPECT_EQ(Files::ReadAll(PathOf("savestate.txt")), (Bytes{4}));
    }
    Files::Flush();
    EXPECT_EQ(OnDisk("scene.txt"), (Bytes{4}));
    EXPECT_EQ(OnDisk("savestate.txt"), (Bytes{4}));
}

TEST_F(FilesWorker, WhatTheWorkerThrowsIsLoggedAsTheSavesErrorAndItGoesOn) {
    platform::LogCapture log;
    Files::QueueTask(PathOf("savestate.txt"), [] { throw std::runtime_error("the disk caught fire"); });
    Save("inventory.txt", {5});
    Files::Flush();
    EXPECT_TRUE(log.Contains("Error saving " + PathOf("savestate.txt") + ": the disk caught fire",
                             platform::LogLevel::Error));
    EXPECT_EQ(OnDisk("inventory.txt"), (Bytes{5}));
}

TEST_F(FilesWorker, ADamagedRecordIsSetAsideOnTheWorkerAndTheCopyNumbersGoOnPastAnyCount) {
    // Copies left by earlier runs, some with numbers past what a machine word holds.
    const char* earlier[] = {
        "inventory.txt.damaged-3", "inventory.txt.damaged-999999999", "inventory.txt.damaged-1000000000",
        "inventory.txt.damaged-0000000000000000000000012", "inventory.txt.damaged-18446744073709551615"};
    for (const char* name : earlier)
        PutOnDisk(name, {0});
    PutOnDisk("inventory.txt", {0xee});
    savefiles::SetAside(PathOf("inventory.txt"));
    EXPECT_FALSE(Files::Exists(PathOf("inventory.txt")));  // at once, before the worker got to it
    Files::Flush();
    EXPECT_FALSE(OnDisk("inventory.txt"));
    EXPECT_EQ(OnDisk("inventory.txt.damaged-18446744073709551616"), (Bytes{0xee}));
    // The five newest stay: the oldest (3) went.
    EXPECT_FALSE(OnDisk("inventory.txt.damaged-3"));
    for (const char* name : std::span(earlier + 1, 4))
        EXPECT_TRUE(OnDisk(name)) << name;

    PutOnDisk("inventory.txt", {0xef});
    savefiles::SetAside(PathOf("inventory.txt"));
    Files::Flush();
    EXPECT_EQ(OnDisk("inventory.txt.damaged-18446744073709551617"), (Bytes{0xef}));
    PutOnDisk("savestate.txt", {1});
    PutOnDisk("savestate.txt.damaged-99999999999999999999", {0});
    savefiles::SetAside(PathOf("savestate.txt"));
    Files::Flush();
    EXPECT_EQ(OnDisk("savestate.txt.damaged-100000000000000000000"), (Bytes{1}));
}

TEST_F(FilesWorker, ALinkPlantedAtATemporaryNameIsNeverFollowedAndTheNextStartRemovesIt) {
    fs::create_directories(dir_ / "outside");
    PutOnDisk("outside/kept", {42});
    // Links at the names the next writes of this process would take, to nowhere and to a file.
    std::vector<std::string> planted;
    for (int n = 1; n <= 200; ++n) {
        std::string name = "savestate.txt.tmp" + std::to_string(::getpid()) + "-" + std::to_string(n);
        fs::create_symlink(
            n % 2 ? dir_ / "outside" / ("made-" + std::to_string(n)) : dir_ / "outside" / "kept",
            dir_ / name);
        planted.push_back(name);
    }
    platform::LogCapture log;
    ASSERT_TRUE(Save("savestate.txt", {7, 7}));
    Files::Flush();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(OnDisk("savestate.txt"), (Bytes{7, 7}));
    EXPECT_EQ(OnDisk("outside/kept"), (Bytes{42}));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "outside"), fs::directory_iterator()), 1);
    for (const std::string& name : planted)
        EXPECT_TRUE(fs::is_symlink(dir_ / name)) << name;

    savefiles::RemoveLeftoverTemporaryFiles(dir_.string());
    for (const std::string& name : planted)
        EXPECT_FALSE(fs::is_symlink(dir_ / name)) << name;
    EXPECT_EQ(OnDisk("outside/kept"), (Bytes{42}));
    EXPECT_EQ(OnDisk("savestate.txt"), (Bytes{7, 7}));
}

}  // namespace
