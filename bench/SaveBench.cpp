// Save records written to bytes and read back, as a save and the next level start do.
#include <benchmark/benchmark.h>

#include <string>

#include "core/save/SaveCodec.h"
#include "tests/nrbf/SaveSamples.h"

namespace {

using nrbftest::CrowdedScene;
using nrbftest::FullInventory;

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
    RoundTrip(state, CrowdedScene(200, 500), SaveCodec::ReadSceneState);
}
BENCHMARK(BM_SceneStateRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_InventoryStateRoundTrip(benchmark::State& state) {
    RoundTrip(state, FullInventory(), SaveCodec::ReadInventoryState);
}
BENCHMARK(BM_InventoryStateRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
