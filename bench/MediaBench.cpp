// Hot paths of audio and animation: the animation pass over many greybox characters, one audio
// callback's mix, and camera-path evaluation.
#include <benchmark/benchmark.h>

#include <cmath>

#include "game/Registry.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioOutput.h"
#include "platform/camerapath/CameraPath.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/music/MusicState.h"

namespace {

// Adapter that lets a MusicState be put among the engine's streams. It adds no state of its own:
// both overrides forward to State, which has to be given its theme, PCM and start before the
// stream is handed over.
struct BenchMusic final : platform::AudioStream {
    platform::MusicState State;
    void Mix(float* out, size_t frames, int rate) override { State.Mix(out, frames, rate, 1); }
    void Advance(double seconds) override { State.Advance(seconds); }
};

// The types are registered before the load because the scene text names its components by type.
std::unique_ptr<platform::World> MakeWorld(const std::string& scene) {
    platform::Log::SetQuiet(true);
    vovo::RegisterTypes();
    auto w = std::make_unique<platform::World>(std::make_unique<platform::HeadlessBackend>());
    w->LoadSceneFromText(scene, "Bench");
    return w;
}

// 500 characters with eight parameters and a swinging arm each, half of them mid-strike.
void BM_AnimationPassGreyboxCharacters(benchmark::State& state) {
    std::string objects;
    // The scene is assembled as JSON text, so a comma goes before each object except the first.
    for (int i = 0; i < 500; ++i) {
        if (i) objects += ",";
        objects +=
            R"({"name": "C)" + std::to_string(i) + R"(", "components": [{"type": "Animator", "Parameters": [
            {"Name": "Speed", "Type": "Float"}, {"Name": "SpeedX", "Type": "Float"}, {"Name": "SpeedZ", "Type": "Float"},
            {"Name": "Hit", "Type": "Bool"}, {"Name": "Death", "Type": "Bool"}, {"Name": "Roll", "Type": "Bool"},
            {"Name": "BatSwing", "Type": "Bool"}, {"Name": "SwordSwing", "Type": "Bool"}],
            "Poses": [{"Parameter": "SwordSwing", "Bone": "Arm", "Rotation": [-90, 0, 0], "Layer": 2}]}],
            "children": [{"name": "Arm"}]})";
    }
    auto world = MakeWorld(R"({"objects": [)" + objects + "]}");
    auto animators = world->FindObjectsOfType<platform::Animator>();
    // Stepping by two picks indices 0, 2, ... 498, which is 250 of the 500. The weight goes to
    // layer 2 because that is the layer the arm's pose names in the scene text.
    for (size_t i = 0; i < animators.size(); i += 2) {
        animators[i]->SetBool("SwordSwing", true);
        animators[i]->SetLayerWeight(2, 1);
    }
    int frame = 0;
    for (auto _ : state) {
        // Speed cycles through seven values from 0 to 0.6, so the parameter differs from the frame
        // before. These writes are inside the timed loop and count towards the result.
        for (auto* a : animators)
            a->SetFloat("Speed", static_cast<float>(frame % 7) * 0.1f);
        // The whole frame is timed here, not the animation pass alone.
        world->Frame(1.0f / 60);
        ++frame;
    }
    // Counting one item per character and frame makes the report give characters per second.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(animators.size()));
}
BENCHMARK(BM_AnimationPassGreyboxCharacters)->Unit(benchmark::kMicrosecond);

// One 1024-frame audio callback at 48 kHz: 32 source voices and three music players with a stinger.
void BM_AudioCallbackMix(benchmark::State& state) {
    const int rate = 48000;
    auto pcm = std::make_shared<platform::PcmBuffer>();
    // Two seconds of interleaved stereo: 96,000 frames, each pushed twice for left and right,
    // giving 192,000 floats. The clip's Length below has to agree with this.
    for (int i = 0; i < rate * 2; ++i) {
        float s = 0.3f * std::sin(static_cast<float>(i) * 0.05f);
        pcm->Samples.push_back(s);
        pcm->Samples.push_back(s);
    }
    auto clip = std::make_shared<platform::ClipInfo>();
    clip->Length = 2.0;
    platform::AudioEngine engine;
    // The 32 voices take ids 1 to 32 and share one clip and one sample buffer.
    for (uint64_t v = 0; v < 32; ++v)
        engine.Sounds.Play(v + 1, clip, pcm, 0.5f, true);
    std::string error;
    platform::MusicTheme theme = platform::MusicTheme::FindIn(VOVO_CONTENT_DIR, "music/adventure", &error);
    for (uint64_t p = 0; p < 3; ++p) {
        auto m = std::make_unique<BenchMusic>();
        m->State = platform::MusicState(theme);
        // All five slots share the generated buffer, so the mixed samples come from the sine
        // above.
        m->State.SetPcm({pcm, pcm, pcm}, {pcm, pcm});
        m->State.Start(1);
        m->State.SetLevel(2, 2, 0, 1, false, false);  // mid cross-fade, two stems sounding
        // The player is moved into the engine, so its setup must be finished before this line.
        // Keys 100 to 102 keep the three apart.
        engine.Streams[100 + p] = std::move(m);
    }
    // Two floats per frame for stereo. At 48 kHz, 1024 frames last about 21.3 ms, the time within
    // which a callback would have to finish.
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        // Render runs with the engine's mutex held. The lock is taken anew in each iteration, so
        // its cost is part of the measurement.
        std::lock_guard lock(engine.Mutex);
        engine.Render(out.data(), 1024, rate);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_AudioCallbackMix)->Unit(benchmark::kMicrosecond);

// A cut-scene path of 12 points evaluated once a frame.
void BM_CameraPathEvaluate(benchmark::State& state) {
    std::string points;
    // Point i lies at (3i, 2, 4 * (i % 3)) and is turned by 20i degrees about y. Point 4, for
    // example, is at (12, 2, 4) with 80 degrees, so the path zigzags in z as it advances in x.
    for (int i = 0; i < 12; ++i)
        points += std::string(i ? "," : "") + R"({"name": "P)" + std::to_string(i) + R"(", "position": [)" +
                  std::to_string(i * 3) + ", 2, " + std::to_string((i % 3) * 4) + R"(], "rotation": [5, )" +
                  std::to_string(i * 20) + ", 0]}";
    auto world =
        MakeWorld(R"({"objects": [{"name": "Path", "components": [{"type": "CameraPath"}], "children": [)" +
                  points + "]}]}");
    auto* path = world->FindObjectOfType<platform::CameraPath>();
    float t = 0;
    platform::Vec3 p;
    platform::Quat q;
    for (auto _ : state) {
        path->Evaluate(t, p, q);
        benchmark::DoNotOptimize(p);
        // About a thousand calls sweep the path before t returns to 0. The test comes before the
        // addition, so Evaluate can be given a t slightly above 1, but less than 1.001.
        t = t >= 1 ? 0 : t + 0.001f;
    }
}
BENCHMARK(BM_CameraPathEvaluate);

}  // namespace
