// A checkpoint in each level: the frame in which GameManager::SaveGameState writes the scene,
// inventory and save records. "worker": as the game does it, the records handed to the I/O worker;
// "on the game thread": the same save waiting for the disk inside the frame (Files::Flush), as saves
// were written before the worker. The two run interleaved, save by save, in one world per level.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <string>
#include <vector>

#include "bench/LevelWorld.h"
#include "core/flow/GameManager.h"
#include "core/save/SceneState.h"
#include "platform/core/Files.h"
#include "platform/core/World.h"
#include "tests/support/SceneGatherReference.h"

namespace {

using vovo::bench::kStep;
using vovo::bench::Ms;

void BM_SaveFrame(benchmark::State& state, const char* scene) {
    vovo::bench::LevelWorld level;
    if (!level.Load(state, scene)) return;
    platform::World& world = level.W();
    for (int i = 0; i < 120; ++i)  // past the level's start and its 0.5 s save record
        world.Frame(kStep);
    platform::Files::Flush();
    std::vector<double> worker, onThread, after, call;
    for (auto _ : state) {
        for (bool wait : {false, true}) {
            auto t0 = std::chrono::steady_clock::now();
            GameManager::SaveGameState();
            if (!wait) call.push_back(Ms(std::chrono::steady_clock::now() - t0));
            if (wait) platform::Files::Flush();
            world.Frame(kStep);
            (wait ? onThread : worker).push_back(Ms(std::chrono::steady_clock::now() - t0));
            // The frames while the worker writes: the game thread goes on beside it.
            double most = 0;
            for (int i = 0; i < 10; ++i) {
                auto t1 = std::chrono::steady_clock::now();
                world.Frame(kStep);
                most = std::max(most, Ms(std::chrono::steady_clock::now() - t1));
            }
            if (!wait) after.push_back(most);
            state.PauseTiming();
            platform::Files::Flush();
            state.ResumeTiming();
        }
    }
    auto report = [&](const char* name, std::vector<double>& ms) {
        std::sort(ms.begin(), ms.end());
        state.counters[std::string(name) + "_max_ms"] = ms.back();
        state.counters[std::string(name) + "_p50_ms"] = ms[ms.size() / 2];
    };
    report("worker", worker);
    report("on_thread", onThread);
    report("next10", after);
    report("call", call);
}

// The scene record's gather alone, as the game does it (one walk of the scene) and by one search
// of the scene for each kind the record holds, interleaved call by call.
void BM_SceneGather(benchmark::State& state, const char* scene) {
    vovo::bench::LevelWorld level;
    if (!level.Load(state, scene)) return;
    platform::World& world = level.W();
    for (int i = 0; i < 120; ++i)
        world.Frame(kStep);
    std::vector<double> walk, searches;
    size_t characters = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        SceneState a = SceneState::GatherCurrentSceneState();
        auto t1 = std::chrono::steady_clock::now();
        SceneState b = vovo::test::GatherSceneStateBySearches();
        auto t2 = std::chrono::steady_clock::now();
        walk.push_back(Ms(t1 - t0));
        searches.push_back(Ms(t2 - t1));
        characters = a.CharacterStates.size();
        benchmark::DoNotOptimize(b);
    }
    auto report = [&](const char* name, std::vector<double>& ms) {
        std::sort(ms.begin(), ms.end());
        state.counters[std::string(name) + "_p50_us"] = ms[ms.size() / 2] * 1000;
        state.counters[std::string(name) + "_max_us"] = ms.back() * 1000;
    };
    report("walk", walk);
    report("searches", searches);
    state.counters["characters"] = static_cast<double>(characters);
    size_t objects = 0, components = 0;
    world.ForEachObject([&](platform::Object& o) {
        ++objects;
        components += o.Components().size();
    });
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["components"] = static_cast<double>(components);
}

const bool kRegistered = [] {
    for (const char* scene : {"PetesHouse", "HighSchool_Zone1", "HighSchool_Basement", "HighSchool_Zone2",
                              "HighSchool_Zone3", "HighSchool_Zone4", "HighSchool_Zone5", "HighSchool_Zone6"})
        benchmark::RegisterBenchmark((std::string("SaveFrame/") + scene).c_str(), BM_SaveFrame, scene)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(30);
    for (const char* scene : {"PetesHouse", "HighSchool_Zone1", "HighSchool_Basement", "HighSchool_Zone2",
                              "HighSchool_Zone3", "HighSchool_Zone4", "HighSchool_Zone5", "HighSchool_Zone6"})
        benchmark::RegisterBenchmark((std::string("SceneGather/") + scene).c_str(), BM_SceneGather, scene)
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(300);
    return true;
}();

}  // namespace
