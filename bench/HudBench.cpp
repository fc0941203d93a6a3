// The screen HUD's frame: a canvas scaled from 1280 x 720 holding eight pads of five eased buttons
// each (48 eased elements, a HUD several times the game's own), at rest or all sliding at once.
#include <benchmark/benchmark.h>

#include <string>

#include "game/Registry.h"
#include "interface/easing/AnimatedUIElement.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

std::string HudScene() {
    std::string pads;
    for (int p = 0; p < 8; ++p) {
        std::string buttons;
        for (int b = 0; b < 5; ++b)
            buttons += std::string(b ? "," : "") + R"({"name": "B)" + std::to_string(b) +
                       R"(", "components": [{"type": "RectTransform", "SizeDelta": [60, 60]},
                       {"type": "Image"}, {"type": "AnimatedUIElement"}]})";
        pads += std::string(p ? "," : "") + R"({"name": "P)" + std::to_string(p) +
                R"(", "components": [{"type": "RectTransform", "AnchorMin": [1, 0], "AnchorMax": [1, 0],
                "AnchoredPosition": [-180, 200], "SizeDelta": [240, 240]}, {"type": "AnimatedUIElement"}],
                "children": [)" +
                buttons + "]}";
    }
    return R"({"objects": [{"name": "Canvas", "layer": "UI", "components": [{"type": "RectTransform"},
        {"type": "Canvas", "ScaleMode": "ScaleWithScreenSize", "ReferenceResolution": [1280, 720]}],
        "children": [)" +
           pads + "]}]}";
}

void BM_HudFrame(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    vovo::RegisterTypes();
    auto backend = std::make_unique<platform::HeadlessBackend>();
    backend->SetScreenSize(1080, 2400);
    platform::World world(std::move(backend));
    world.LoadSceneFromText(HudScene(), "HudBench");
    world.Frame(1.0f / 60);
    std::vector<AnimatedUIElement*> pads;
    for (int p = 0; p < 8; ++p)
        pads.push_back(world.Find("Canvas/P" + std::to_string(p))->GetComponent<AnimatedUIElement>());
    int frame = 0;
    for (auto _ : state) {
        // Sliding: every pad goes out and back once a second, its buttons riding along.
        if (state.range(0) && frame % 30 == 0)
            for (AnimatedUIElement* pad : pads)
                (frame / 30) % 2 ? pad->SlideLeft(1.5f) : pad->SlideRight(1.5f);
        world.Frame(1.0f / 60);
        ++frame;
    }
    state.SetLabel(state.range(0) ? "48 elements, pads sliding" : "48 elements at rest");
}
BENCHMARK(BM_HudFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
