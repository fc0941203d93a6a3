// Steady frames: each level standing idle after its first 1,200 frames (no save, no scene load, no
// object created in the window), timed and with its heap allocations counted over 2,400 frames; the
// same with GameManager::SaveGameState called once a second; and the alien crowd hunting the hero
// at 8 / 32 / 64 / 128 aliens, with the navigation pass set against the library's own crowd update.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/LevelWorld.h"
#include "characters/base/BaseCharacter.h"
#include "core/flow/GameManager.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "tests/world/LevelScenes.h"

namespace {

using vovo::bench::FrameRecord;
using vovo::bench::LevelWorld;

constexpr int kWarmFrames = 1200;
constexpr int kCountedFrames = 2400;
constexpr int kHeroHealth = 1'000'000;

bool Load(benchmark::State& state, LevelWorld& lw, const char* scene) {
    if (!lw.Load(state, scene)) return false;
    if (BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get()) hero->Health = kHeroHealth;
    return true;
}

// The level idle: 1,200 frames to settle, then 2,400 timed and counted. With `saving`, the game
// state is saved at the start of every second of the counted window, inside that frame's time.
void BM_LevelSteady(benchmark::State& state, const char* scene, bool saving) {
    LevelWorld lw;
    if (!Load(state, lw, scene)) return;
    lw.W().SetProfiling(true);
    for (int i = 0; i < kWarmFrames; ++i)
        lw.W().Frame(vovo::bench::kStep);
    FrameRecord record(kCountedFrames);
    // VOVO_BENCH_TRACE=N prints the call stack of every allocation in the first N counted frames.
    const char* trace = std::getenv("VOVO_BENCH_TRACE");
    const size_t traced = trace ? static_cast<size_t>(std::atoi(trace)) : 0;
    for (auto _ : state) {
        vovo::test::TraceAllocations(record.Count() < traced);
        const bool save = saving && record.Count() % 60 == 0;
        record.Frame(lw.W(), [save] {
            if (save) GameManager::SaveGameState();
        });
    }
    vovo::test::TraceAllocations(false);
    record.Report(state);
}

// The crowd bench scene with its 32 aliens thinned or doubled (copies beside the originals), the
// hero unkillable. "nav_ms": the navigation pass; "crowd_ms": the library's crowd update inside it;
// the other stages' means beside them.
void BM_AlienCrowd(benchmark::State& state) {
    const int aliens = static_cast<int>(state.range(0));
    LevelWorld lw;
    if (!Load(state, lw, "DaredevCrowdBench")) return;
    platform::Object* group = lw.W().Find("Characters");
    std::vector<platform::Object*> originals;
    for (const auto& child : group->GetTransform().Children())
        if (auto* c = child->GetComponent<BaseCharacter>(); c && c->IsEnemy) originals.push_back(child.get());
    for (size_t i = 0; i < originals.size(); ++i)
        if (static_cast<int>(i) >= aliens) originals[i]->SetActive(false);
    for (int i = static_cast<int>(originals.size()); i < aliens; ++i) {
        platform::Object& from = *originals[static_cast<size_t>(i) % originals.size()];
        const float turn = static_cast<float>(i) * 2.4f;
        const platform::Vec3 beside(std::sin(turn) * 1.5f, 0, std::cos(turn) * 1.5f);
        platform::Object* copy = platform::Instantiate(from, group);
        copy->GetTransform().SetPosition(from.GetTransform().Position() + beside);
    }
    lw.W().SetProfiling(true);
    for (int i = 0; i < 600; ++i)  // the hunt under way
        lw.W().Frame(vovo::bench::kStep);
    auto* nav = lw.W().GetModule<platform::NavigationWorld>();
    FrameRecord record(static_cast<size_t>(state.max_iterations));
    double navSeconds = 0, crowdSeconds = 0;
    platform::StageTimes stageSeconds{};
    const char* trace = std::getenv("VOVO_BENCH_TRACE");
    const size_t traced = trace ? static_cast<size_t>(std::atoi(trace)) : 0;
    for (auto _ : state) {
        vovo::test::TraceAllocations(record.Count() < traced);
        record.Frame(lw.W());
        navSeconds += lw.W().LastStageTimes()[static_cast<size_t>(platform::FrameStage::Navigation)];
        for (size_t i = 0; i < stageSeconds.size(); ++i)
            stageSeconds[i] += lw.W().LastStageTimes()[i];
        crowdSeconds += nav->LastCrowdUpdateSeconds();
    }
    vovo::test::TraceAllocations(false);
    record.Report(state);
    const double frames = static_cast<double>(record.Count());
    state.counters["nav_ms"] = navSeconds * 1000 / frames;
    state.counters["crowd_ms"] = crowdSeconds * 1000 / frames;
    using platform::FrameStage;
    for (FrameStage stage : {FrameStage::Update, FrameStage::Timers, FrameStage::Physics,
                             FrameStage::Animation, FrameStage::LateUpdate})
        state.counters[std::string(platform::FrameStageName(stage)) + "_ms"] =
            stageSeconds[static_cast<size_t>(stage)] * 1000 / frames;
    int hunting = 0;
    lw.W().ForEachEnabled<platform::NavAgent>([&](platform::NavAgent& a) { hunting += a.HasPath(); });
    state.counters["agents_with_path"] = hunting;
}

const bool kRegistered = [] {
    for (const char* scene : vovo::test::kLevelScenes) {
        const std::string name = scene;
        benchmark::RegisterBenchmark(("LevelSteady/" + name + "/idle").c_str(), BM_LevelSteady, scene, false)
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(kCountedFrames);
        benchmark::RegisterBenchmark(("LevelSteady/" + name + "/saving").c_str(), BM_LevelSteady, scene, true)
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(kCountedFrames);
    }
    benchmark::RegisterBenchmark("AlienCrowd", BM_AlienCrowd)
        ->Arg(8)
        ->Arg(32)
        ->Arg(64)
        ->Arg(128)
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(1800);
    return true;
}();

}  // namespace
