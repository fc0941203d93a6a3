// Navigation: one navigation pass with 64 agents walking over a 100 x 100 m mesh with obstacles,
// and the mesh build of a level-sized scene.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "game/Registry.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationWorld.h"

namespace {

using nlohmann::json;

json Box(const std::string& name, float x, float y, float z, float sx, float sy, float sz) {
    return {{"name", name},
            {"position", {x, y, z}},
            {"components", json::array({{{"type", "BoxCollider"}, {"Size", {sx, sy, sz}}}})}};
}

std::unique_ptr<platform::World> MakeWorld() {
    platform::Log::SetQuiet(true);
    vovo::RegisterTypes();
    platform::WorldOptions options;
    options.FixedDeltaTime = 1.0f / 60;
    return std::make_unique<platform::World>(std::make_unique<platform::HeadlessBackend>(), options);
}

// A 100 x 100 m floor, 60 crates, 12 carving obstacles and the given number of agents.
std::string Arena(int agents, const char* avoidance) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> across(-45, 45), size(1, 4);
    json objects = json::array();
    objects.push_back(Box("Floor", 0, -0.5f, 0, 100, 1, 100));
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
    json scene = {{"settings", {{"navigation", {{"walkableLayers", {"Default"}}}}}}, {"objects", objects}};
    return scene.dump();
}

void BM_NavigationPass64Agents(benchmark::State& state) {
    auto world = MakeWorld();
    const char* quality = state.range(0) ? "High" : "None";
    world->LoadSceneFromText(Arena(64, quality), "Arena");
    auto agents = world->FindObjectsOfType<platform::NavAgent>();
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> across(-45, 45);
    for (auto* a : agents)
        a->SetDestination({across(rng), 0, across(rng)});
    world->Frame();  // first paths
    auto* nav = world->GetModule<platform::NavigationWorld>();
    int walking = 0;
    for (auto _ : state) {
        nav->Step(platform::FramePass::Navigation);
        state.PauseTiming();
        walking = 0;
        for (auto* a : agents) {
            if (a->Velocity() == platform::Vec3(0) && !a->PathPending())
                a->SetDestination({across(rng), 0, across(rng)});
            else
                ++walking;
        }
        state.ResumeTiming();
    }
    state.counters["walking"] = walking;
    state.SetLabel(std::string("avoidance ") + quality);
}
BENCHMARK(BM_NavigationPass64Agents)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// A level-sized scene: 200 x 160 m of floor, rooms walled in along a grid, props, a raised storey
// with ramps.
std::string Level() {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> jitter(-3, 3), size(0.6f, 2.5f);
    json objects = json::array();
    objects.push_back(Box("Ground", 0, -0.5f, 0, 200, 1, 160));
    int n = 0;
    for (int gx = -4; gx <= 4; ++gx)
        for (int gz = -3; gz <= 3; ++gz) {
            float x = gx * 22.0f, z = gz * 22.0f;
            // Two walls per room, each with a door gap.
            objects.push_back(Box("WallA" + std::to_string(n), x - 6, 1.5f, z + 11, 12, 3, 0.3f));
            objects.push_back(Box("WallB" + std::to_string(n), x + 11, 1.5f, z + 4, 0.3f, 3, 14));
            for (int p = 0; p < 5; ++p)
                objects.push_back(Box("Prop" + std::to_string(n) + "_" + std::to_string(p),
                                      x + jitter(rng) * 2, 0.5f, z + jitter(rng) * 2, size(rng), 1,
                                      size(rng)));
            ++n;
        }
    objects.push_back(Box("Storey", 40, 3.9f, 30, 40, 0.2f, 30));
    json ramp = Box("Ramp", 40, 2, 6, 4, 0.2f, 18);
    ramp["rotation"] = {-12.5, 0, 0};
    objects.push_back(ramp);
    json scene = {{"objects", objects}};
    return scene.dump();
}

void BM_NavMeshBuildLevelScene(benchmark::State& state) {
    auto world = MakeWorld();
    std::string level = Level();
    auto* nav = world->GetModule<platform::NavigationWorld>();
    for (auto _ : state)
        world->LoadSceneFromText(level, "Level");
    state.counters["build_ms"] = nav->LastBuildSeconds() * 1000;
    state.counters["mesh"] = nav->HasMesh();
}
BENCHMARK(BM_NavMeshBuildLevelScene)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
