// Save records that are well-formed streams but hold what the game cannot take (a billion items, a
// hero at NaN, a scene name with a NUL), or that are far too large: the real game, started on them,
// logs one error line naming the file and the reason, keeps the bytes aside, and plays on.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/save/RecordChecks.h"
#include "core/save/SaveCodec.h"
#include "platform/core/Files.h"
#include "tests/nrbf/SaveSamples.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// NaN makes every ordered comparison false, so a check written as "below the minimum or above the
// maximum" would let it through. The cases built on it show that such a value is still refused.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// What one run of the game left behind. Exit is the process's own code from 0 to 255, or 128 plus
// the signal number if a signal ended it; -1 stands until a run has been waited for.
struct GameRun {
    int Exit = -1;
    std::string Out;
    std::string Err;
};

class BadRecord : public ::testing::Test {
protected:
    void SetUp() override { dir_ = folder_.Path(); }
    // Runs the game headless for a few frames on a data folder holding only the one record file.
    GameRun Game(const std::string& scene, const std::string& file, const std::vector<uint8_t>& bytes) {
        // Starting from an empty folder means a ".damaged-1" copy found afterwards comes from this
        // run, not from the case before it.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        EXPECT_TRUE(platform::Files::WriteAll((dir_ / file).string(), bytes));
        // The error text goes beside the data folder, not into it, so the game finds nothing there
        // but the record under test.
        std::string err = (dir_.parent_path() / (dir_.filename().string() + ".err")).string();
        // A game that hangs is stopped after 60 seconds, and timeout's own nonzero code then fails
        // the caller's check for exit 0. The scene goes in unquoted, so it has to be a single
        // plain shell word; the paths are quoted and may hold spaces.
        std::string cmd = "timeout 60 '" VOVO_GAME_BINARY "' --headless --frames 5 --scene " + scene +
                          " --data-dir '" + dir_.string() + "' 2>'" + err + "'";
        GameRun r;
        FILE* p = ::popen(cmd.c_str(), "r");
        char buf[4096];
        size_t n;
        // Output is drained to its end before the process is waited for. Waiting first could block
        // for good, with the game stuck writing to a full pipe.
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
            r.Out.append(buf, n);
        int status = ::pclose(p);
        // The shell's convention for signals is kept: an end by signal 11 is reported as 139,
        // which cannot be mistaken for a normal exit with 0.
        r.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        // The error file is read after pclose has returned, when the game has finished writing it.
        if (auto text = platform::Files::ReadText(err)) r.Err = *text;
        fs::remove(err);
        return r;
    }
    vovo::test::TempFolder folder_{"vovo-bad-record"};
    fs::path dir_;
};

std::vector<uint8_t> Bytes(const InventoryState& s) {
    return SaveCodec::Write(s);
}

// Starts from a sample inventory and lets the caller alter it in place, so a case spells out just
// the entry that differs.
InventoryState Inventory(std::function<void(InventoryState&)> change) {
    InventoryState s = nrbftest::SampleInventory();
    change(s);
    return s;
}

// Fields other than the scene name and the position keep their defaults.
SaveState Save(std::string scene, SVector3 position) {
    SaveState s;
    s.LastSceneName = std::move(scene);
    s.LastPosition = position;
    return s;
}

// The scene name is set before the change runs, so a case can still replace it, as the one with
// the NUL does.
SceneState House(std::function<void(SceneState&)> change) {
    SceneState s = nrbftest::SampleScene();
    s.SceneName = "PetesHouse";
    change(s);
    return s;
}

// Appends zero bytes up to the given size. A size below the current one would cut the record
// short, so callers pass a larger one.
std::vector<uint8_t> Padded(std::vector<uint8_t> bytes, size_t size) {
    bytes.resize(size, 0);
    return bytes;
}

}  // namespace

// Each case names the scene whose start reads that kind of record, the file name it is read under
// and a fragment of the expected reason. The checks are non-fatal, so one failing case does not
// hide the results of those after it.
TEST_F(BadRecord, EachRecordOutOfTheGamesBoundsIsOneErrorLineItsBytesKeptAsideAndTheGameGoesOn) {
    // The length is given because construction from a plain literal would stop at the NUL: 21
    // characters of name, the NUL and the "x" make 23.
    const std::string nul("PetesHouse.scene.json\0x", 23);
    const struct {
        const char* Name;
        const char* Scene;
        std::string File;
        std::vector<uint8_t> Record;
        const char* Reason;
    } cases[] = {
        // The inventory, read by a level as it starts.
        {"a carried item 2147483647 times", "PetesHouse", "inventory.txt",
         Bytes(Inventory([](auto& s) { s.ConsumableItemCounts[1].Count = 2147483647; })),
         "ConsumableItemCounts[1].Count: 2147483647 is outside 0 to 500 carried items"},
        {"carried items past the bound over several entries", "PetesHouse", "inventory.txt",
         Bytes(Inventory([](auto& s) {
             // Either 300 alone is within 500, so it takes the running sum to refuse them: 1 from
             // the sample, then 301, then 601 at index 3. The sample's key pieces at index 0 stay
             // out of that sum.
             s.ConsumableItemCounts.push_back({ConsumableItemType::Apple, KeyColor::Red, 300});
             s.ConsumableItemCounts.push_back({ConsumableItemType::Pear, KeyColor::Red, 300});
         })),
         "ConsumableItemCounts[3].Count: 300 more makes 601 carried items, more than the 500"},
        {"a key colour past its gate's need", "PetesHouse", "inventory.txt",
         Bytes(Inventory([](auto& s) { s.ConsumableItemCounts[0].Count = 4; })),
         "ConsumableItemCounts[0].Count: 4 is outside 0 to 3 key pieces of a colour"},
        {"a negative count", "PetesHouse", "inventory.txt",
         Bytes(Inventory([](auto& s) { s.ConsumableItemCounts[1].Count = -1; })),
         "ConsumableItemCounts[1].Count: -1 is outside 0 to 500"},
        {"more shots than any weapon holds", "PetesHouse", "inventory.txt",
         Bytes(Inventory([](auto& s) { s.AmmoItemCounts[0].Count = 2000000000; })),
         "AmmoItemCounts[0].Count: 2000000000 is outside 0 to 1000000 shots"},
        {"money that is not a number", "PetesHouse", "inventory.txt",
         Bytes(Inventory([](auto& s) { s.MoneyBalance = kNaN; })),
         "MoneyBalance: nan is outside -1e9 to 1e9"},
        {"too many quest entries", "PetesHouse", "inventory.txt",
         Bytes(Inventory([](auto& s) { s.CompletedQuestItems = nrbftest::Names("Quest ", 10001); })),
         "CompletedQuestItems: 10001 entries, more than the 10000 a record holds"},
        {"a byte after the record's end", "PetesHouse", "inventory.txt",
         Padded(Bytes(nrbftest::SampleInventory()), Bytes(nrbftest::SampleInventory()).size() + 1),
         "the file goes on past the record's end (1 byte more)"},
        {"an inventory larger than any inventory", "PetesHouse", "inventory.txt",
         Padded(Bytes(nrbftest::SampleInventory()), recordchecks::kMaxInventoryBytes + 1),
         "4194305 bytes, more than the 4194304 a record of its kind may have"},
        // The save record, read by the title screen.
        {"a position that is not a number", "StartScreen", "savestate.txt",
         SaveCodec::Write(Save("PetesHouse", {0, kNaN, 0})), "SaveState.LastPosition.y: nan is not finite"},
        {"an infinite position", "StartScreen", "savestate.txt",
         SaveCodec::Write(Save("PetesHouse", {kInfinity, 0, 0})),
         "SaveState.LastPosition.x: inf is not finite"},
        {"a position far past the world", "StartScreen", "savestate.txt",
         SaveCodec::Write(Save("PetesHouse", {0, 0, 3e38f})),
         "SaveState.LastPosition.z: 3e+38 is outside -1e6 to 1e6"},
        {"a scene name with a NUL in it", "StartScreen", "savestate.txt", SaveCodec::Write(Save(nul, {})),
         "SaveState.LastSceneName: \"PetesHouse.scene.json\\x00x\" is no scene name"},
        {"a scene name reaching another folder", "StartScreen", "savestate.txt",
         SaveCodec::Write(Save("../PetesHouse", {})), "is no scene name"},
        {"a save record larger than any save record", "StartScreen", "savestate.txt",
         Padded(SaveCodec::Write(nrbftest::SampleSaveState()), recordchecks::kMaxSaveStateBytes + 1),
         "65537 bytes, more than the 65536"},
        // The scene record, read when its level is created.
        {"a character's rotation that is not a number", "PetesHouse", "PetesHouse_scene.txt",
         SaveCodec::Write(House([](auto& s) { s.CharacterStates[1].Rotation.y = kNaN; })),
         "SceneState.CharacterStates[1].Rotation.y: nan is not finite"},
        {"a character's destination far past the world", "PetesHouse", "PetesHouse_scene.txt",
         SaveCodec::Write(House([](auto& s) {
             s.CharacterStates[0].Destination = SVector3{-2e6f, 0, 0};
         })),
         "SceneState.CharacterStates[0].Destination.x: -2e+06 is outside -1e6 to 1e6"},
        {"more characters than a record holds", "PetesHouse", "PetesHouse_scene.txt",
         SaveCodec::Write(House([](auto& s) { s.CharacterStates.resize(10001); })),
         "CharacterStates: 10001 entries, more than the 10000"},
        {"a scene name with a NUL in it", "PetesHouse", "PetesHouse_scene.txt",
         SaveCodec::Write(House([&](auto& s) { s.SceneName = nul; })), "is no scene name"},
        // The settings, read by every level as it starts, are replaced by the defaults.
        {"settings larger than any settings", "PetesHouse", "gamesettings.txt",
         Padded(SaveCodec::Write(GameSettings()), recordchecks::kMaxGameSettingsBytes + 1),
         "65537 bytes, more than the 65536"},
    };
    for (const auto& c : cases) {
        GameRun r = Game(c.Scene, c.File, c.Record);
        const std::string path = (dir_ / c.File).string();
        EXPECT_EQ(r.Exit, 0) << c.Name << "\n" << r.Err;
        EXPECT_NE(r.Out.find(std::string(c.Scene) + ", 5 frames"), std::string::npos) << c.Name << "\n"
                                                                                      << r.Out;
        // Counting line ends catches both silence (0) and a reason that is reported twice or
        // spread over lines (2 or more).
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << c.Name << "\n" << r.Err;
        EXPECT_NE(r.Err.find(path + ": "), std::string::npos) << c.Name << "\n" << r.Err;
        EXPECT_NE(r.Err.find(c.Reason), std::string::npos) << c.Name << "\n" << r.Err;
        // The copy must match byte for byte, padding included; a missing copy fails here too.
        EXPECT_EQ(platform::Files::ReadAll(path + ".damaged-1"), c.Record) << c.Name;
    }
}

TEST_F(BadRecord, RecordsAtTheBoundsAreTakenWithoutAWord) {
    InventoryState full = nrbftest::SampleInventory();
    // Key pieces and carried items are both at their maximum at once, which passes because the
    // pieces do not use up the carried allowance.
    full.ConsumableItemCounts = {{ConsumableItemType::Key, KeyColor::Blue, kKeyPiecesNeeded},
                                 {ConsumableItemType::Banana, KeyColor::Red, recordchecks::kMaxCarriedItems}};
    // Both quest lists are full together, so the limit applies to a list by itself and not to
    // their total.
    full.NewQuestItems = nrbftest::Names("Open ", recordchecks::kMaxListEntries);
    full.CompletedQuestItems = nrbftest::Names("Done ", recordchecks::kMaxListEntries);
    GameRun r = Game("PetesHouse", "inventory.txt", SaveCodec::Write(full));
    EXPECT_EQ(r.Exit, 0) << r.Err;
    EXPECT_EQ(r.Err, "");
    EXPECT_TRUE(fs::exists(dir_ / "inventory.txt"));

    // The limits themselves are accepted: -1e6 and 1e6 are inside the range, and a scene name may
    // hold an underscore and a digit.
    r = Game("StartScreen", "savestate.txt", SaveCodec::Write(Save("HighSchool_Zone6", {-1e6f, 0, 1e6f})));
    EXPECT_EQ(r.Exit, 0) << r.Err;
    EXPECT_EQ(r.Err, "");
    EXPECT_TRUE(fs::exists(dir_ / "savestate.txt"));
}
