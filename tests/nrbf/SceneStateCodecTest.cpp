// The scene record written straight from the record and read straight back: the same bytes as the
// object graph gives, the same records, and for anything else the generic reader's answer.
#include <gtest/gtest.h>

#include <limits>

#include "core/save/RecordChecks.h"
#include "core/save/SaveCodec.h"
#include "core/save/SceneStateCodec.h"
#include "tests/nrbf/SaveSamples.h"
#include "tests/nrbf/StreamBytes.h"

using namespace nrbftest;

namespace {

struct SceneCase {
    std::string Name;
    SceneState Record;
    std::string Library = std::string(SaveCodec::kLibraryName);
};

std::vector<SceneCase> SceneCases() {
    std::vector<SceneCase> cases;
    SceneState empty;
    empty.SceneName = "PetesHouse";
    cases.push_back({"every list empty", empty});
    cases.push_back({"the sample scene", SampleScene(), std::string(kPeerLibrary)});
    cases.push_back({"a level-sized scene", CrowdedScene(200, 500)});

    SceneState dead = SampleScene();
    dead.CharacterStates.assign(3, dead.CharacterStates[1]);  // null destinations, one name thrice
    cases.push_back({"only the dead, under one name", dead});

    SceneState repeated = SampleScene();
    repeated.EnabledBarricades = {"Door_1", "Door_1", kCafe};
    repeated.OpenDoors = repeated.ClosedDoors = repeated.LockedDoors = {"Door_1", kCafe};
    repeated.EnabledCrystals = {"", ""};
    repeated.SceneName = "";
    cases.push_back({"repeated and empty names", repeated});

    SceneState firstEmpty = empty;  // names only in the last list: six empty lists in a row share one array
    firstEmpty.EnabledCrystals = {"Crystal_1"};
    firstEmpty.CharacterStates = {SampleScene().CharacterStates[0]};
    cases.push_back({"empty lists in a row", firstEmpty});

    SceneState runs = empty;  // null runs of one slot, of 2-255 and of 256 and more; a two-byte length prefix
    runs.EnabledBarricades = Names("B", 3);
    runs.EnabledConsumableItems = Names("I", 513);
    runs.OpenDoors = Names("D", 5);
    runs.ClosedDoors = {std::string(300, 'c')};
    runs.CurrentConversationIndex = -1;
    runs.PlayedIntroConversation1 = true;
    cases.push_back({"null runs of every kind", runs, std::string(200, 'L')});

    SceneState odd = SampleScene();  // floats whose bits must survive as they are
    odd.CharacterStates[0].Position = {-0.0f, std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::infinity()};
    odd.CharacterStates[0].Health = std::numeric_limits<int>::min();
    odd.CurrentConversationIndex = std::numeric_limits<int>::max();
    cases.push_back({"extreme numbers", odd});
    return cases;
}

// The first byte that differs, so a failure does not print two 30 KB streams.
::testing::AssertionResult SameBytes(const std::vector<uint8_t>& expected,
                                     const std::vector<uint8_t>& actual) {
    size_t n = std::min(expected.size(), actual.size());
    for (size_t i = 0; i < n; ++i)
        if (expected[i] != actual[i])
            return ::testing::AssertionFailure() << "byte " << i << ": " << int(expected[i]) << " expected, "
                                                 << int(actual[i]) << " written";
    if (expected.size() != actual.size())
        return ::testing::AssertionFailure()
               << expected.size() << " bytes expected, " << actual.size() << " written";
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(SceneStateCodec, WritesTheObjectGraphsBytesAndReadsThemStraightBack) {
    for (const SceneCase& c : SceneCases()) {
        std::vector<uint8_t> graph = SaveCodec::WriteThroughGraph(c.Record, c.Library);
        std::vector<uint8_t> direct = SceneStateCodec::Write(c.Record, c.Library);
        EXPECT_TRUE(SameBytes(graph, direct)) << c.Name;
        std::optional<SceneState> exact = SceneStateCodec::ReadExact(direct);
        ASSERT_TRUE(exact) << c.Name << ": not taken by the direct reader";
        EXPECT_EQ(*exact, c.Record) << c.Name;
        // Values out of the game's bounds are refused alike by both readers.
        std::string direct_, graph_;
        std::optional<SceneState> a = SaveCodec::ReadSceneState(direct, &direct_);
        std::optional<SceneState> b = SaveCodec::ReadSceneStateThroughGraph(direct, &graph_);
        EXPECT_EQ(direct_, graph_) << c.Name;
        if (std::optional<std::string> problem = recordchecks::Problem(c.Record)) {
            EXPECT_FALSE(a) << c.Name;
            EXPECT_FALSE(b) << c.Name;
            EXPECT_EQ(graph_, *problem) << c.Name;
        } else {
            EXPECT_EQ(a, c.Record) << c.Name << ": " << direct_;
            EXPECT_EQ(b, c.Record) << c.Name << ": " << graph_;
        }
    }
}

TEST(SceneStateCodec, StreamsOfOtherShapesGoToTheGenericReader) {
    std::vector<uint8_t> bytes = SaveCodec::Write(SampleScene());
    std::vector<uint8_t> trailing = bytes;
    trailing.push_back(0);
    std::vector<uint8_t> cut = StreamBytes().Header().Library(2).Data;
    const struct {
        const char* Name;
        std::vector<uint8_t> Bytes;
    } others[] = {{"bytes after the end", trailing}, {"a cut stream", cut}};
    for (const auto& o : others) {
        EXPECT_FALSE(SceneStateCodec::ReadExact(o.Bytes)) << o.Name;
        std::string direct, graph;
        std::optional<SceneState> a = SaveCodec::ReadSceneState(o.Bytes, &direct);
        std::optional<SceneState> b = SaveCodec::ReadSceneStateThroughGraph(o.Bytes, &graph);
        EXPECT_EQ(a, b) << o.Name;
        EXPECT_EQ(direct, graph) << o.Name;
    }
}

// Every byte of a small scene file changed in turn, and the file cut short: the reader
// answers exactly as the generic reader does, with the same record or the same error line.
TEST(SceneStateCodec, DamagedFilesGetTheGenericReadersAnswer) {
    const std::vector<uint8_t> bytes = SaveCodec::Write(SampleScene());
    int taken = 0;
    auto same = [&](std::span<const uint8_t> damaged, const std::string& what) {
        std::string direct, graph;
        std::optional<SceneState> a = SaveCodec::ReadSceneState(damaged, &direct);
        std::optional<SceneState> b = SaveCodec::ReadSceneStateThroughGraph(damaged, &graph);
        ASSERT_EQ(a.has_value(), b.has_value()) << what << ": " << graph;
        if (a) {
            EXPECT_EQ(SaveCodec::WriteThroughGraph(*a), SaveCodec::WriteThroughGraph(*b)) << what;
            taken += SceneStateCodec::ReadExact(damaged) ? 1 : 0;
        }
        EXPECT_EQ(direct, graph) << what;
    };
    for (size_t at = 0; at < bytes.size(); ++at) {
        // A low bit changes a value or a count by one; a full flip makes a type or a length absurd.
        std::vector<uint8_t> damaged = bytes;
        damaged[at] ^= at % 2 == 0 ? 0x01 : 0xff;
        same(damaged, "byte " + std::to_string(at) + " changed");
        if (at % 5 == 0) same(std::span<const uint8_t>(bytes).first(at), "cut at " + std::to_string(at));
    }
    // Changed values (a name's letter, a float, a count in an id) still read directly.
    EXPECT_GT(taken, 0);
}
