// Navigation: one navigation pass with 64 agents walking over a 100 x 100 m mesh with obstacles,
// the load of a level-sized scene, and each shipped scene's time to its first frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include <stdlib.h>
#include <nlohmann/json.hpp>

#include "game/Registry.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationWorld.h"

namespace {

using nlohmann::json;

// The position is the box's centre and the size its full extents, so a box stands on the ground
// when y is half of sy.
json Box(const std::string& name, float x, float y, float z, float sx, float sy, float sz) {
    return {{"name", name},
            {"position", {x, y, z}},
            {"components", json::array({{{"type", "BoxCollider"}, {"Size", {sx, sy, sz}}}})}};
}

// The fixed step of 1/60 s is set here because the benchmarks below call Frame without passing a
// time.
std::unique_ptr<platform::World> MakeWorld() {
    platform::Log::SetQuiet(true);
    vovo::RegisterTypes();
    platform::WorldOptions options;
    options.FixedDeltaTime = 1.0f / 60;
    return std::make_unique<platform::World>(std::make_unique<platform::HeadlessBackend>(), options);
}

// A 100 x 100 m floor, 60 crates, 12 carving obstacles and the given number of agents.
std::string Arena(int agents, const char* avoidance) {
    // The fixed seed gives the runs with and without avoidance the same arena, since the avoidance
    // setting draws no random numbers.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> across(-45, 45), size(1, 4);
    json objects = json::array();
    // One metre thick and centred at -0.5, so its top is at y = 0, the height at which the agents
    // are placed.
    objects.push_back(Box("Floor", 0, -0.5f, 0, 100, 1, 100));
    // Crates are 2 m high and centred at y = 1, so they rest on the floor. Their sides vary from 1
    // to 4 m.
    for (int i = 0; i < 60; ++i)
        objects.push_back(
            Box("Crate" + std::to_string(i), across(rng), 1, across(rng), size(rng), 2, size(rng)));
    for (int i = 0; i < 12; ++i)
        objects.push_back(
            {{"name", "Obstacle" + std::to_string(i)},
             {"position", {across(rng), 1, across(rng)}},
             {"components",
              json::array(
                  {{{"type", "NavObstacle"}, {"Shape", "Cylinder"}, {"Radius", 1.0}, {"Height", 2.0}}})}});
    for (int i = 0; i < agents; ++i)
        objects.push_back(
            {{"name", "Agent" + std::to_string(i)},
             {"layer", "Characters"},
             {"position", {across(rng), 0, across(rng)}},
             {"components", json::array({{{"type", "NavAgent"}, {"ObstacleAvoidance", avoidance}}})}});
    // Only the Default layer is listed as walkable, while the agents are put on Characters.
    json scene = {{"settings", {{"navigation", {{"walkableLayers", {"Default"}}}}}}, {"objects", objects}};
    return scene.dump();
}

// Times the navigation step alone. Agents that have stopped get new targets while the clock is
// paused, so the load does not fade away as they arrive.
void BM_NavigationPass64Agents(benchmark::State& state) {
    auto world = MakeWorld();
    const char* quality = state.range(0) ? "High" : "None";
    world->LoadSceneFromText(Arena(64, quality), "Arena");
    auto agents = world->FindObjectsOfType<platform::NavAgent>();
    // A generator of its own with a fixed seed, so targets come from the same sequence for both
    // avoidance settings.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> across(-45, 45);
    for (auto* a : agents)
        a->SetDestination({across(rng), 0, across(rng)});
    world->Frame();  // first paths
    auto* nav = world->GetModule<platform::NavigationWorld>();
    int walking = 0;
    for (auto _ : state) {
        // Stepping the module directly leaves the other stages of a world frame out of the
        // measurement.
        nav->Step(platform::FramePass::Navigation);
        state.PauseTiming();
        walking = 0;
        for (auto* a : agents) {
            // No velocity and no pending path means the agent has arrived or cannot go on, so it
            // gets a new target. An agent still waiting for its path is left alone and counted as
            // walking.
            if (a->Velocity() == platform::Vec3(0) && !a->PathPending())
                a->SetDestination({across(rng), 0, across(rng)});
            else
                ++walking;
        }
        state.ResumeTiming();
    }
    // The count is reset in each iteration, so this reports the last pass and not an average.
    state.counters["walking"] = walking;
    state.SetLabel(std::string("avoidance ") + quality);
}
BENCHMARK(BM_NavigationPass64Agents)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The level-sized bench scene (scenes/BenchLevel, made by tools/make-bench-level.py): its load,
// with the navigation tile cache cold (removed before each load) and warm.
void BM_LoadBenchLevel(benchmark::State& state) {
    const bool cached = state.range(0) != 0;
    auto world = MakeWorld();
    // mkdtemp replaces the X's in this array, so it must be writable, and dir afterwards holds the
    // real path that is removed at the end. The data path is set before the first load so that the
    // cache lands in this folder.
    char dir[] = "/tmp/vovo-bench-XXXXXX";
    platform::Files::SetDataPath(::mkdtemp(dir));
    // This must name the file that the navigation writes. If the two differ, the deletion below
    // does nothing and the cold run measures a warm load; the from_cache counter shows which one
    // happened.
    const std::string cache = platform::Files::DataPath() + "/navigation/BenchLevel.tiles";
    world->LoadScene("BenchLevel");  // writes the cache
    auto* nav = world->GetModule<platform::NavigationWorld>();
    double build = 0;
    for (auto _ : state) {
        if (!cached) {
            state.PauseTiming();
            platform::Files::Delete(cache);
            state.ResumeTiming();
        }
        world->LoadScene("BenchLevel");
        // LastBuildSeconds covers the latest build only, so it is added up after each load. A
        // total of 0.5 s over 10 loads is reported as 50 ms.
        build += nav->LastBuildSeconds();
    }
    state.counters["navmesh_ms"] = build / static_cast<double>(state.iterations()) * 1000;
    state.counters["from_cache"] = nav->LastBuildFromCache();
    state.SetLabel(cached ? "cache warm" : "cache cold");
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadBenchLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

// Every shipped scene: from the load request to the end of its first frame, the cache warm.
void BM_TimeToFirstFrame(benchmark::State& state) {
    // The benchmark's argument indexes this array, so the DenseRange below must end at the last
    // entry: 0 to 3 for four scenes.
    static const char* kScenes[] = {"BenchLevel", "CharacterTestScene", "CrowdBench", "Sandbox"};
    const char* scene = kScenes[state.range(0)];
    auto world = MakeWorld();
    char dir[] = "/tmp/vovo-bench-XXXXXX";
    platform::Files::SetDataPath(::mkdtemp(dir));
    // This untimed load fills the navigation cache, so the timed ones find it warm.
    world->LoadScene(scene);
    for (auto _ : state) {
        world->LoadScene(scene);
        world->Frame();
    }
    state.SetLabel(scene);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TimeToFirstFrame)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
