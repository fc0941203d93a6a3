// Writes the fuzzer's starting corpus: save records of every kind, as our writer makes them.
#include <cstdio>
#include <fstream>
#include <string>

#include "core/save/SaveCodec.h"
#include "tests/nrbf/SaveSamples.h"

namespace {

// The folder has to exist, since opening a stream creates none. Binary mode keeps a byte that
// equals a newline from being translated on platforms that do so.
void Put(const std::string& dir, const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(dir + "/seed-" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR\n", argv[0]);
        return 2;
    }
    std::string dir = argv[1];
    Put(dir, "savestate", SaveCodec::Write(nrbftest::SampleSaveState()));
    Put(dir, "scene", SaveCodec::Write(nrbftest::SampleScene()));
    SceneState empty;
    // Everything but the name keeps its default, which gives a scene record with as little in it
    // as possible.
    empty.SceneName = "PetesHouse";
    Put(dir, "scene-empty", SaveCodec::Write(empty));
    Put(dir, "inventory", SaveCodec::Write(nrbftest::SampleInventory()));
    Put(dir, "inventory-empty", SaveCodec::Write(InventoryState()));
    Put(dir, "gamesettings", SaveCodec::Write(GameSettings()));

    SceneState crowded = nrbftest::SampleScene();
    for (int i = 0; i < 40; ++i) {
        // The index alternates between 0 and 1, so the sample needs two characters at least; the
        // 40 copies all come from those two. Copying an element into its own vector is allowed
        // even when push_back reallocates.
        crowded.CharacterStates.push_back(crowded.CharacterStates[i % 2]);
        crowded.EnabledConsumableItems.push_back("Item_" + std::to_string(i));
    }
    Put(dir, "scene-crowded", SaveCodec::Write(crowded));

    InventoryState full = nrbftest::SampleInventory();
    // One entry for each consumable type, on top of those the sample already has.
    for (const auto& type : kConsumableItemTypeEntries)
        full.ConsumableItemCounts.push_back({type.Value, KeyColor::Red, 1});
    for (const auto& ammo : kRangedAmmoTypeEntries)
        full.AmmoItemCounts.push_back({ammo.Value, 9});
    // Assigned, not appended: this replaces the sample's completed quest items.
    full.CompletedQuestItems = {"Stop Coach Brackett"};
    Put(dir, "inventory-full", SaveCodec::Write(full));
    Put(dir, "inventory-bench", SaveCodec::Write(nrbftest::FullInventory()));
    return 0;
}
