// The inventory record written straight from the record and read straight back: the same bytes as
// the object graph gives, the same records, and for anything else the generic reader's answer.
#include <gtest/gtest.h>

#include <limits>

#include "core/save/InventoryStateCodec.h"
#include "core/save/RecordChecks.h"
#include "core/save/SaveCodec.h"
#include "tests/nrbf/SaveSamples.h"
#include "tests/nrbf/StreamBytes.h"

using namespace nrbftest;

namespace {

struct InventoryCase {
    std::string Name;
    InventoryState Record;
    std::string Library = std::string(SaveCodec::kLibraryName);
};

std::vector<InventoryCase> InventoryCases() {
    std::vector<InventoryCase> cases;
    cases.push_back({"every list empty", InventoryState()});
    cases.push_back({"the sample inventory", SampleInventory(), std::string(kPeerLibrary)});
    cases.push_back({"every item, key and ammunition", FullInventory()});

    const std::vector<std::string> one = {"Vent_Gym"};
    for (int empty = 0; empty < 8; ++empty) {  // each pattern of empty name lists
        InventoryState s = SampleInventory();
        s.NewQuestItems = empty & 1 ? std::vector<std::string>{} : one;
        s.CompletedQuestItems = empty & 2 ? std::vector<std::string>{} : one;
        s.EnabledVents = empty & 4 ? std::vector<std::string>{} : one;
        cases.push_back({"name lists empty by the pattern " + std::to_string(empty), s});
    }

    InventoryState itemsOnly;
    itemsOnly.ConsumableItemCounts = {{ConsumableItemType::Key, KeyColor::Purple, 1}};
    cases.push_back({"items and no ammunition", itemsOnly});
    InventoryState ammoOnly;
    ammoOnly.AmmoItemCounts = {{RangedAmmoType::CherryBombs, 3}, {RangedAmmoType::CherryBombs, 4}};
    cases.push_back({"ammunition and no items", ammoOnly});

    InventoryState runs = SampleInventory();  // null runs of 256 and more; two-byte length prefixes
    runs.EnabledVents = Names("Vent ", 300);
    runs.NewQuestItems = {std::string(300, 'q'), ""};
    runs.SelectedWeapon = "";
    cases.push_back({"null runs of every kind", runs, std::string(200, 'L')});

    InventoryState odd = SampleInventory();  // numbers whose bits must survive as they are
    odd.MoneyBalance = -0.0f;
    odd.NumberOfHearts = std::numeric_limits<int>::min();
    odd.Zone6KidsSaved = std::numeric_limits<int>::max();
    cases.push_back({"extreme numbers", odd});
    InventoryState nan = SampleInventory();  // out of the game's bounds: refused by both readers
    nan.MoneyBalance = std::numeric_limits<float>::quiet_NaN();
    nan.ConsumableItemCounts[1].Count = std::numeric_limits<int>::min();
    cases.push_back({"numbers out of bounds", nan});
    return cases;
}

}  // namespace

TEST(InventoryStateCodec, WritesTheObjectGraphsBytesAndReadsThemStraightBack) {
    for (const InventoryCase& c : InventoryCases()) {
        std::vector<uint8_t> graph = SaveCodec::WriteThroughGraph(c.Record, c.Library);
        std::vector<uint8_t> direct = InventoryStateCodec::Write(c.Record, c.Library);
        EXPECT_EQ(graph, direct) << c.Name;
        std::optional<InventoryState> exact = InventoryStateCodec::ReadExact(direct);
        ASSERT_TRUE(exact) << c.Name << ": not taken by the direct reader";
        EXPECT_EQ(InventoryStateCodec::Write(*exact, c.Library), direct) << c.Name;
        std::string directError, graphError;
        std::optional<InventoryState> a = SaveCodec::ReadInventoryState(direct, &directError);
        std::optional<InventoryState> b = SaveCodec::ReadInventoryStateThroughGraph(direct, &graphError);
        EXPECT_EQ(directError, graphError) << c.Name;
        if (std::optional<std::string> problem = recordchecks::Problem(c.Record)) {
            EXPECT_FALSE(a) << c.Name;
            EXPECT_FALSE(b) << c.Name;
            EXPECT_EQ(graphError, *problem) << c.Name;
        } else {
            EXPECT_EQ(a, c.Record) << c.Name << ": " << directError;
            EXPECT_EQ(b, c.Record) << c.Name << ": " << graphError;
        }
    }
}

// Every byte of an inventory file changed in turn, and the file cut short: the reader answers
// exactly as the generic reader does, with the same record or the same error line.
TEST(InventoryStateCodec, DamagedFilesGetTheGenericReadersAnswer) {
    const std::vector<uint8_t> bytes = SaveCodec::Write(SampleInventory());
    int taken = 0;
    auto same = [&](std::span<const uint8_t> damaged, const std::string& what) {
        std::string direct, graph;
        std::optional<InventoryState> a = SaveCodec::ReadInventoryState(damaged, &direct);
        std::optional<InventoryState> b = SaveCodec::ReadInventoryStateThroughGraph(damaged, &graph);
        ASSERT_EQ(a.has_value(), b.has_value()) << what << ": " << graph;
        if (a) {
            EXPECT_EQ(SaveCodec::WriteThroughGraph(*a), SaveCodec::WriteThroughGraph(*b)) << what;
            EXPECT_EQ(SaveCodec::Write(*a), SaveCodec::WriteThroughGraph(*a)) << what;
            taken += InventoryStateCodec::ReadExact(damaged) ? 1 : 0;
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
    // Changed values (a name's letter, a float, a count, an id) still read directly.
    EXPECT_GT(taken, 0);
}
