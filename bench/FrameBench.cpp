// The fixed cost of a frame: update dispatch over many idle components, and many named calls due at once.
#include <benchmark/benchmark.h>

#include "game/Registry.h"
#include "platform/core/Log.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

class IdleUpdater final : public platform::Component {
public:
    void OnUpdate() override { ++Ticks; }
    void Ping() { ++Pings; }
    static void Describe(platform::TypeInfo<IdleUpdater>& t) { t.Method("Ping", &IdleUpdater::Ping); }
    int Ticks = 0;
    int Pings = 0;
};

std::unique_ptr<platform::World> MakeWorld() {
    platform::Log::SetQuiet(true);
    vovo::RegisterTypes();
    platform::TypeRegistry::Instance().Register<IdleUpdater>("BenchIdleUpdater");
    auto w = std::make_unique<platform::World>(std::make_unique<platform::HeadlessBackend>());
    w->LoadSceneFromText(R"({"objects": []})", "Bench");
    return w;
}

// 10,000 enabled components with an update hook; arg 1 adds 10,000 more that are disabled or on
// inactive objects, which must not change the cost.
void BM_FrameWithIdleComponents(benchmark::State& state) {
    auto world = MakeWorld();
    for (int i = 0; i < 10000; ++i)
        world->CreateObject("o")->AddComponent<IdleUpdater>();
    if (state.range(0)) {
        for (int i = 0; i < 5000; ++i)
            world->CreateObject("d")->AddComponent<IdleUpdater>()->SetEnabled(false);
        for (int i = 0; i < 5000; ++i) {
            platform::Object* o = world->CreateObject("i");
            o->AddComponent<IdleUpdater>();
            o->SetActive(false);
        }
    }
    world->Frame(1.0f / 60);
    for (auto _ : state)
        world->Frame(1.0f / 60);
    state.SetLabel(state.range(0) ? "plus 10k disabled/inactive" : "10k enabled");
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// 10,000 named calls all due in one frame.
void BM_NamedCallsDueInOneFrame(benchmark::State& state) {
    auto world = MakeWorld();
    std::vector<IdleUpdater*> comps;
    for (int i = 0; i < 100; ++i)
        comps.push_back(world->CreateObject("o")->AddComponent<IdleUpdater>());
    world->Frame(1.0f / 60);
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 10000; ++i)
            comps[static_cast<size_t>(i % 100)]->Schedule("Ping", 0);
        state.ResumeTiming();
        world->GetScheduler().RunDue(world->GetTime().Now);
    }
}
BENCHMARK(BM_NamedCallsDueInOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
