// A windowed frame of a level-sized scene: 5,000 lit boxes of which about 200 are in view, a
// shadow-casting sun and a screen canvas, drawn by the SDL backend (run it under Xvfb). Prints the
// mean frame time, and the draw calls, GL calls and heap allocations of a steady frame. Given level
// names, it plays each level idle in the window instead.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include <execinfo.h>
#include <stdlib.h>
#include <unistd.h>

#include "game/Registry.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/sdl/SdlBackend.h"

namespace {
std::atomic<long> gAllocations{0};
std::atomic<bool> gTrace{false};  // VOVO_BENCH_TRACE: print the call stack of each counted allocation
thread_local bool tTracing = false;
}  // namespace

void* operator new(std::size_t size) {
    ++gAllocations;
    if (gTrace && !tTracing) {
        tTracing = true;
        void* frames[16];
        int n = ::backtrace(frames, 16);
        static const char kLine[] = "---- allocation\n";
        (void)!::write(2, kLine, sizeof kLine - 1);
        ::backtrace_symbols_fd(frames, n, 2);
        tTracing = false;
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// A level in the window: its first five seconds, then five more counted. Only operator new is
// counted, which leaves out the GL driver's and the audio library's own allocations (C code).
int RunLevel(platform::World& world, const char* scene) {
    std::string error;
    if (!world.LoadScene(scene, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    for (int i = 0; i < 300; ++i)
        world.Frame();
    const int frames = 300;
    long before = gAllocations;
    gTrace = std::getenv("VOVO_BENCH_TRACE") != nullptr;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        world.Frame();
    gTrace = false;
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s windowed: %.3f ms a frame, %.2f allocations a frame\n", scene, seconds / frames * 1000,
                static_cast<double>(gAllocations - before) / frames);
    return 0;
}

}  // namespace

// With level names as arguments, measures those levels instead of the box field.
int main(int argc, char** argv) {
    platform::Log::SetQuiet(true);
    vovo::RegisterTypes();
    std::string error;
    platform::SdlOptions options;
    options.Width = 1280;
    options.Height = 720;
    options.VSync = false;
    auto backend = platform::SdlBackend::Create(options, &error);
    if (!backend) {
        std::fprintf(stderr, "no window: %s\n", error.c_str());
        return 1;
    }
    platform::SdlBackend* sdl = backend.get();
    platform::WorldOptions wo;
    wo.FixedDeltaTime = 1.0f / 60;
    platform::World world(std::move(backend), wo);
    if (argc > 1) {
        char dir[] = "/tmp/vovo-window-bench-XXXXXX";
        platform::Files::SetDataPath(::mkdtemp(dir));
        int failed = 0;
        for (int i = 1; i < argc; ++i)
            failed |= RunLevel(world, argv[i]);
        return failed;
    }
    // A 100 x 50 grid of boxes 4 m apart; the camera looks at a corner of it.
    std::string objects =
        R"({"name": "Camera", "position": [0, 6, -8], "rotation": [20, 0, 0], "components": [{"type": "Camera", "Main": true, "FieldOfView": 40, "FarClip": 60}]},)"
        R"({"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light", "Type": "Directional", "Shadows": true}]},)"
        R"({"name": "Canvas", "layer": "UI", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [)"
        R"({"name": "Label", "layer": "UI", "components": [{"type": "RectTransform", "SizeDelta": [300, 60]}, {"type": "Text", "Text": "Level"}]}]})";
    for (int i = 0; i < 5000; ++i) {
        int x = i % 100 - 10, z = i / 100;
        objects += R"(, {"name": "Box )" + std::to_string(i) + R"(", "position": [)" + std::to_string(x * 4) +
                   ", 0, " + std::to_string(z * 4) +
                   R"(], "components": [{"type": "MeshRenderer", "Mesh": "Box"}]})";
    }
    if (!world.LoadSceneFromText(R"({"objects": [)" + objects + "]}", "WindowBench", &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    for (int i = 0; i < 30; ++i)
        world.Frame();
    const int frames = 300;
    long before = gAllocations;
    long long draws = 0, glCalls = 0;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        world.Frame();
        draws += sdl->LastStats().DrawCalls;
        glCalls += sdl->LastStats().GlCalls;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    long allocations = gAllocations - before;
    std::printf(
        "windowed frame: %.3f ms, %.1f draw calls, %.1f GL calls, %lld triangles, %.1f allocations a frame\n",
        seconds / frames * 1000, static_cast<double>(draws) / frames, static_cast<double>(glCalls) / frames,
        static_cast<long long>(sdl->LastStats().Triangles), static_cast<double>(allocations) / frames);
    return 0;
}
