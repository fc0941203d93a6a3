// The input step of the area test scene with ten fingers on the screen at once.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "core/flow/GameManager.h"
#include "game/Registry.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

// Arg 0: ten fingers in a row across the middle of the view, where the first one already meets the
// floor; arg 1: ten along the top edge, above the level, so every finger's cast runs and misses;
// arg 2: the fingers of arg 0 with the tap lock on, so only the touch controls look at them.
void BM_TenFingerInputStep(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    vovo::RegisterTypes();
    char dir[] = "/tmp/vovo-bench-XXXXXX";
    platform::Files::SetDataPath(::mkdtemp(dir));
    auto backend = std::make_unique<platform::HeadlessBackend>();
    platform::HeadlessBackend* input = backend.get();
    platform::WorldOptions options;
    options.FixedDeltaTime = 1.0f / 60;
    auto world = std::make_unique<platform::World>(std::move(backend), options);
    world->LoadScene("AreaTestScene");
    for (int i = 0; i < 30; ++i)
        world->Frame();
    const float y = state.range(0) == 1 ? 715.0f : 360.0f;
    for (int finger = 0; finger < 10; ++finger)
        input->Input().TouchDown(finger, {340.0f + 60.0f * static_cast<float>(finger), y});
    world->Frame();
    GameManager* gm = GameManager::Current();
    int64_t steps = 0;
    for (auto _ : state) {
        if (state.range(0) != 2) gm->AllowSceneObjectClick();
        auto start = std::chrono::steady_clock::now();
        gm->updateInput();
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // The lock's pending releases pile up while time stands still; let them run now and then.
        if (++steps % 1000 == 0) world->Frame(0.3f);
    }
    const char* labels[] = {"ten fingers on the level", "ten fingers, every cast misses", "controls only"};
    state.SetLabel(labels[state.range(0)]);
    world.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TenFingerInputStep)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
