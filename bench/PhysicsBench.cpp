// Sphere casts among 500 static colliders: the item-marker refresh (radius 12, length 0.1, upward)
// and a scene tap (radius 1, length 200, from the camera).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "game/Registry.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

namespace {

std::unique_ptr<platform::World> MakeColliderField(int count) {
    platform::Log::SetQuiet(true);
    vovo::RegisterTypes();
    auto w = std::make_unique<platform::World>(std::make_unique<platform::HeadlessBackend>());
    w->LoadSceneFromText(R"({"objects": []})", "Bench");
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> across(-50, 50), size(0.5f, 3);
    for (int i = 0; i < count; ++i) {
        platform::Object* o = w->CreateObject("c" + std::to_string(i));
        o->GetTransform().SetPosition({across(rng), size(rng) * 0.5f, across(rng)});
        if (i % 4 == 0)
            o->AddComponent<platform::SphereCollider>()->SetRadius(size(rng) * 0.5f);
        else
            o->AddComponent<platform::BoxCollider>()->SetSize({size(rng), size(rng), size(rng)});
    }
    w->Frame(1.0f / 60);
    return w;
}

void BM_SphereCastAllRadius12Length01Up(benchmark::State& state) {
    auto world = MakeColliderField(500);
    size_t hits = 0;
    for (auto _ : state) {
        auto h = platform::Physics::SphereCastAll({3, 1, -2}, 12, {0, 1, 0}, 0.1f);
        hits = h.size();
        benchmark::DoNotOptimize(h.data());
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_SphereCastAllRadius12Length01Up)->Unit(benchmark::kMicrosecond);

void BM_SphereCastAllRadius1Length200FromCamera(benchmark::State& state) {
    auto world = MakeColliderField(500);
    const platform::Vec3 camera(0, 25, -70);
    const platform::Vec3 dir = platform::math::Normalized(platform::Vec3(5, 0, 20) - camera);
    size_t hits = 0;
    for (auto _ : state) {
        auto h = platform::Physics::SphereCastAll(camera, 1, dir, 200);
        hits = h.size();
        benchmark::DoNotOptimize(h.data());
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_SphereCastAllRadius1Length200FromCamera)->Unit(benchmark::kMicrosecond);

// The physics pass itself with the 500 resting colliders and one moving character.
void BM_PhysicsPassWith500StaticColliders(benchmark::State& state) {
    auto world = MakeColliderField(500);
    platform::Object* hero = world->CreateObject("Hero");
    hero->AddComponent<platform::SphereCollider>();
    float t = 0;
    for (auto _ : state) {
        t += 1.0f / 60;
        hero->GetTransform().SetPosition({std::sin(t) * 40, 1, std::cos(t) * 40});
        world->GetModule<platform::PhysicsWorld>()->Step(platform::FramePass::Physics);
    }
}
BENCHMARK(BM_PhysicsPassWith500StaticColliders)->Unit(benchmark::kMicrosecond);

}  // namespace
