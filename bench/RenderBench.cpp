// The UI's cost per frame on a screen of 50 labelled buttons: layout and pointer dispatch in the
// render pass (headless frame), and building the batched geometry a drawing backend uploads.
#include <benchmark/benchmark.h>

#include "game/Registry.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/ui/UIGeometry.h"

namespace {

// Hands back the world and, through input, a pointer into its backend. The pointer outlives the
// move of the backend, since a unique_ptr passes on ownership and leaves the object where it is,
// but it must not be used once the world is gone.
std::unique_ptr<platform::World> MakeWidgetScreen(platform::ScriptedInput** input) {
    platform::Log::SetQuiet(true);
    vovo::RegisterTypes();
    auto backend = std::make_unique<platform::HeadlessBackend>();
    *input = &backend->Input();
    platform::WorldOptions options;
    options.FixedDeltaTime = 1.0f / 60;
    auto w = std::make_unique<platform::World>(std::move(backend), options);
    std::string error;
    if (!w->LoadScene("Sandbox", &error)) throw std::runtime_error(error);
    platform::Object* canvas = w->Find("Canvas");
    platform::Object* button = w->Find("Canvas/Panel/Sparks Button");
    for (int i = 0; i < 50; ++i) {
        platform::Object* copy = w->Instantiate(*button, canvas);
        // Ten columns 120 apart and five rows 70 apart: button 37 is in column 7, row 3, and lands
        // at (240, -90).
        copy->GetTransform().SetLocalPosition(
            {static_cast<float>(i % 10) * 120 - 600, static_cast<float>(i / 10) * 70 - 300, 0});
    }
    // The geometry benchmark runs no frame of its own, so this is the one it builds from.
    w->Frame();
    return w;
}

void BM_UIFrameWithFiftyButtonsAndTwoTouches(benchmark::State& state) {
    platform::ScriptedInput* input = nullptr;
    auto world = MakeWidgetScreen(&input);
    // Neither finger is lifted, so both touches are down in every measured frame.
    input->TouchDown(0, {100, 100});
    input->TouchDown(1, {700, 400});
    for (auto _ : state)
        world->Frame();
}
BENCHMARK(BM_UIFrameWithFiftyButtonsAndTwoTouches);

void BM_UIGeometryOfFiftyButtons(benchmark::State& state) {
    platform::ScriptedInput* input = nullptr;
    auto world = MakeWidgetScreen(&input);
    // Kept outside the loop so that its storage can be reused from one pass to the next.
    std::vector<platform::UIDrawList> lists;
    size_t batches = 0;
    for (auto _ : state) {
        platform::BuildUIGeometry(*world, lists);
        batches = lists.empty() ? 0 : lists[0].Batches.size();
        benchmark::DoNotOptimize(lists.data());
    }
    state.counters["batches"] = static_cast<double>(batches);
}
BENCHMARK(BM_UIGeometryOfFiftyButtons);

}  // namespace
