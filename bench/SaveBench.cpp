// Save records written to bytes and read back, as a save and the next level start do.
#include <benchmark/benchmark.h>

#include <string>

#include "core/SaveCodec.h"

namespace {

std::vector<std::string> Names(const std::string& stem, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(stem + std::to_string(i));
    return names;
}

// 200 characters and 500 names over the eight name lists.
SceneState CrowdedScene() {
    SceneState s;
    s.SceneName = "HighSchool_Zone4";
    for (int i = 0; i < 200; ++i) {
        CharacterState c;
        c.CharacterName = "Student_Under_Control_" + std::to_string(i);
        c.Position = {i * 0.5f, 0.0f, -i * 0.25f};
        c.Rotation = {0.0f, static_cast<float>(i % 360), 0.0f};
        if (i % 10 != 0) c.Destination = SVector3{static_cast<float>(i), 0.0f, 2.0f};
        c.Health = i % 10 == 0 ? 0 : 90;
        s.CharacterStates.push_back(c);
    }
    s.EnabledConsumableItems = Names("Consumable Item ", 200);
    s.OpenDoors = Names("Classroom Door ", 100);
    s.ClosedDoors = Names("Locker Door ", 50);
    s.LockedDoors = Names("Locked Door ", 50);
    s.EnabledBarricades = Names("Door Barricade ", 30);
    s.EnabledCameraPathTriggers = Names("Camera Path Trigger ", 30);
    s.EnabledCages = Names("Cage ", 20);
    s.EnabledCrystals = Names("Crystal ", 20);
    s.PlayedOpeningPath = true;
    return s;
}

// Every key colour, one of every item type, every ammunition kind, quests and vents.
InventoryState FullInventory() {
    InventoryState s;
    for (const auto& color : kKeyColorEntries)
        s.ConsumableItemCounts.push_back({ConsumableItemType::Key, color.Value, 3});
    for (const auto& type : kConsumableItemTypeEntries)
        s.ConsumableItemCounts.push_back({type.Value, KeyColor::Red, 1});
    for (const auto& ammo : kRangedAmmoTypeEntries)
        s.AmmoItemCounts.push_back({ammo.Value, 50});
    s.MoneyBalance = 1234.5f;
    s.NewQuestItems = Names("Save all kids in Zone ", 12);
    s.CompletedQuestItems = Names("Stop the boss of Zone ", 6);
    s.EnabledVents = Names("Vent Marker(Clone)", 20);
    s.NumberOfHearts = 8;
    s.SelectedWeapon = "SwordButton";
    s.UnlockedSword = s.UnlockedDuveru = s.UnlockedSlingshot = s.UnlockedScepter = true;
    s.Zone1KidsSaved = s.Zone2KidsSaved = s.Zone3KidsSaved = 40;
    return s;
}

template <class R, class ReadFn>
void RoundTrip(benchmark::State& state, const R& record, ReadFn read) {
    size_t size = 0;
    for (auto _ : state) {
        std::vector<uint8_t> bytes = SaveCodec::Write(record);
        std::optional<R> back = read(bytes, nullptr);
        benchmark::DoNotOptimize(back);
        size = bytes.size();
    }
    state.counters["bytes"] = static_cast<double>(size);
}

void BM_SceneStateRoundTrip(benchmark::State& state) {
    RoundTrip(state, CrowdedScene(), SaveCodec::ReadSceneState);
}
BENCHMARK(BM_SceneStateRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_InventoryStateRoundTrip(benchmark::State& state) {
    RoundTrip(state, FullInventory(), SaveCodec::ReadInventoryState);
}
BENCHMARK(BM_InventoryStateRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
