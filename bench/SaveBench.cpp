// Save records written to bytes and read back, as a save and the next level start do.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/save/SaveCodec.h"
#include "tests/nrbf/SaveSamples.h"

namespace {

using nrbftest::CrowdedScene;
using nrbftest::FullInventory;

// Takes the reader as a callable so one loop serves both record types; R is deduced from the
// record, and the reader's result must convert to std::optional<R>. The caller builds the record
// once before the loop, so the time covers writing, reading and freeing the results.
template <class R, class ReadFn>
void RoundTrip(benchmark::State& state, const R& record, ReadFn read) {
    // Kept outside the loop because the byte vector dies with each pass; the last pass's size is
    // the one reported.
    size_t size = 0;
    for (auto _ : state) {
        std::vector<uint8_t> bytes = SaveCodec::Write(record);
        // The second argument is spelled out because a default argument is lost when a function is
        // called through a pointer; the direct calls further down can leave it off.
        std::optional<R> back = read(bytes, nullptr);
        benchmark::DoNotOptimize(back);
        size = bytes.size();
    }
    state.counters["bytes"] = static_cast<double>(size);
}

void BM_SceneStateRoundTrip(benchmark::State& state) {
    RoundTrip(state, CrowdedScene(200, 500), SaveCodec::ReadSceneState);
}
BENCHMARK(BM_SceneStateRoundTrip)->Unit(benchmark::kMicrosecond);

// The level-sized scene record written, and read, on its own; and both through the object graph.
const SceneState& LevelScene() {
    // Built on the first call and shared by the four scene benchmarks below, so later calls only
    // hand back the reference.
    static const SceneState scene = CrowdedScene(200, 500);
    return scene;
}

void BM_SceneStateWrite(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveCodec::Write(LevelScene()));
}
BENCHMARK(BM_SceneStateWrite)->Unit(benchmark::kMicrosecond);

void BM_SceneStateRead(benchmark::State& state) {
    // Encoded once before the loop, so only the reading is timed.
    const std::vector<uint8_t> bytes = SaveCodec::Write(LevelScene());
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveCodec::ReadSceneState(bytes));
}
BENCHMARK(BM_SceneStateRead)->Unit(benchmark::kMicrosecond);

void BM_SceneStateWriteThroughGraph(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveCodec::WriteThroughGraph(LevelScene()));
}
BENCHMARK(BM_SceneStateWriteThroughGraph)->Unit(benchmark::kMicrosecond);

void BM_SceneStateReadThroughGraph(benchmark::State& state) {
    // These bytes come from the plain Write, as in BM_SceneStateRead, so the two readers are
    // compared on the same kind of input.
    const std::vector<uint8_t> bytes = SaveCodec::Write(LevelScene());
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveCodec::ReadSceneStateThroughGraph(bytes));
}
BENCHMARK(BM_SceneStateReadThroughGraph)->Unit(benchmark::kMicrosecond);

void BM_InventoryStateRoundTrip(benchmark::State& state) {
    RoundTrip(state, FullInventory(), SaveCodec::ReadInventoryState);
}
BENCHMARK(BM_InventoryStateRoundTrip)->Unit(benchmark::kMicrosecond);

// The inventory record written, and read, on its own; and both through the object graph.
const InventoryState& BenchInventory() {
    // Like LevelScene, one record built on first use and shared, which keeps its construction out
    // of later passes.
    static const InventoryState inventory = FullInventory();
    return inventory;
}

void BM_InventoryStateWrite(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveCodec::Write(BenchInventory()));
}
BENCHMARK(BM_InventoryStateWrite)->Unit(benchmark::kMicrosecond);

void BM_InventoryStateRead(benchmark::State& state) {
    const std::vector<uint8_t> bytes = SaveCodec::Write(BenchInventory());
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveCodec::ReadInventoryState(bytes));
}
BENCHMARK(BM_InventoryStateRead)->Unit(benchmark::kMicrosecond);

void BM_InventoryStateWriteThroughGraph(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveCodec::WriteThroughGraph(BenchInventory()));
}
BENCHMARK(BM_InventoryStateWriteThroughGraph)->Unit(benchmark::kMicrosecond);

void BM_InventoryStateReadThroughGraph(benchmark::State& state) {
    // Prepared with the plain Write here too, outside the timed loop.
    const std::vector<uint8_t> bytes = SaveCodec::Write(BenchInventory());
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveCodec::ReadInventoryStateThroughGraph(bytes));
}
BENCHMARK(BM_InventoryStateReadThroughGraph)->Unit(benchmark::kMicrosecond);

}  // namespace
