// vovo: the game. Opens a window and starts on the first scene; --headless runs the same game
// without one (tests, replays, benchmarks).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <unistd.h>

#include "characters/base/BaseCharacter.h"
#include "core/flow/GameManager.h"
#include "game/CommandLine.h"
#include "game/ComponentReference.h"
#include "game/PerfHistogram.h"
#include "game/Registry.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/render/RenderModule.h"
#include "world/areas/SceneWiring.h"
#ifdef VOVO_HAVE_SDL
#include "platform/sdl/SdlLoader.h"
#endif

namespace {

using vovo::Options;

constexpr const char* kFirstScene = "StartScreen";

// Samples are already in milliseconds and the percentile is asked for as a fraction, 0.95 for p95.
// A histogram without samples prints no line, as after a run that quit before its first frame.
void PrintPercentiles(const char* label, const vovo::PerfHistogram& ms) {
    if (ms.Count() == 0) return;
    std::printf("perf: %-13s ms p50 %8.4f  p95 %8.4f  p99 %8.4f  max %8.4f\n", label, ms.Percentile(0.5),
                ms.Percentile(0.95), ms.Percentile(0.99), ms.Max());
}

// The names of the content folder's scenes, sorted.
std::vector<std::string> SceneNames(const platform::World& world) {
    std::vector<std::string> names;
    // Opening the folder with an error code turns a missing scenes folder into an empty list
    // instead of an exception.
    std::error_code ec;
    const std::string suffix = ".scene.json";
    for (const auto& entry : std::filesystem::directory_iterator(world.ContentDir() + "/scenes", ec)) {
        std::string file = entry.path().filename().string();
        // The strict comparison passes over a file called just ".scene.json", whose scene name
        // would be empty. "StartScreen.scene.json" has 22 characters, the suffix 11, so the first
        // 11 are kept: "StartScreen".
        if (file.size() > suffix.size() && file.ends_with(suffix))
            names.push_back(file.substr(0, file.size() - suffix.size()));
    }
    // A directory is iterated in no particular order, so the sort is what makes the list the same
    // from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

// Wires a scene headless, with its save files kept apart from the player's.
int Wire(const Options& opt) {
    // With a data folder given, Run has already set it and it is left in place at the end.
    // Otherwise the process id names a temporary folder, so that two runs at the same time do not
    // share one. The path is set before the world exists, so that nothing in the wiring sees the
    // player's folder.
    if (opt.DataDir.empty()) {
        std::error_code ec;
        auto dir = std::filesystem::temp_directory_path(ec) / ("vovo-wire-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir, ec);
        platform::Files::SetDataPath(dir.string());
    }
    std::string error, path;
    bool wired = false;
    {
        // The inner block ends the world before the flush below, so that a save queued as late as
        // its teardown is still written before the folder goes. The error and the path are
        // declared outside because they are printed afterwards.
        platform::World world(std::make_unique<platform::HeadlessBackend>());
        wired = SceneWiring::WireSceneFile(world, opt.Wire, &error);
        path = world.ScenePath(opt.Wire);
    }
    if (opt.DataDir.empty()) {
        // The flush has to come before the removal: a save still waiting on the I/O worker could
        // otherwise be written into a folder that is being deleted. A removal that fails does not
        // change the result of the wiring.
        platform::Files::Flush();
        std::error_code ec;
        std::filesystem::remove_all(platform::Files::DataPath(), ec);
    }
    if (!wired) {
        std::fprintf(stderr, "vovo: %s\n", error.c_str());
        return 1;
    }
    std::printf("vovo: wired %s\n", path.c_str());
    return 0;
}

// Writes the component reference into the content folder's scenes/.
int Describe() {
    std::string path;
    {
        // This world loads no scene; it is built only to learn where the content folder is, and it
        // is gone before the file is written.
        platform::World world(std::make_unique<platform::HeadlessBackend>());
        path = world.ContentDir() + "/" + vovo::kComponentReferenceFile;
    }
    std::string error;
    if (!platform::Files::WriteText(path, vovo::ComponentReference(), &error)) {
        std::fprintf(stderr, "vovo: %s: %s\n", path.c_str(), error.c_str());
        return 1;
    }
    std::printf("vovo: wrote %s\n", path.c_str());
    return 0;
}

// One line at the end of a headless run: where it ended and how it went.
void PrintSummary(platform::World& world, long long frames) {
    std::string hero = "no hero";
    if (BaseCharacter* h = GameManager::CurrentPlayerCharacter.Get()) {
        platform::Vec3 p = h->GetTransform().Position();
        char text[160];
        // The text is cut at 159 characters if the hero's name is very long; it cannot run past
        // the buffer.
        std::snprintf(text, sizeof text, "%s at (%.2f, %.2f, %.2f) with %d health",
                      h->GetObject().Name().c_str(), p.x, p.y, p.z, h->Health);
        hero = text;
    }
    const size_t warnings = platform::Log::Written(platform::LogLevel::Warning);
    const size_t errors = platform::Log::Written(platform::LogLevel::Error);
    std::printf("vovo: %s, %lld frame%s, %.2f s of game time; %s; %zu warning%s, %zu error%s\n",
                world.ActiveSceneName().c_str(), frames, frames == 1 ? "" : "s",
                platform::Time::TimeSinceStart(), hero.c_str(), warnings, warnings == 1 ? "" : "s", errors,
                errors == 1 ? "" : "s");
}

// Returns the process's exit code. The order of the setup matters: the log level and the data
// folder are set before anything loads, and the types are registered before the wiring, the
// reference and the scene load, which work with them.
int Run(int argc, char** argv) {
    Options opt;
    vovo::ParseResult parsed = vovo::ParseCommandLine(argc, argv, opt);
    if (parsed.What == vovo::ParseResult::Action::Exit) {
        std::fputs(parsed.Out.c_str(), stdout);
        std::fputs(parsed.Err.c_str(), stderr);
        return parsed.ExitCode;
    }
    platform::Log::SetDebugEnabled(opt.Log == "debug");
    if (!opt.DataDir.empty()) platform::Files::SetDataPath(opt.DataDir);
    vovo::RegisterTypes();
    // Wiring is tested first, so it wins if both modes are set. Both return before the data folder
    // is checked and before a backend is chosen.
    if (!opt.Wire.empty()) return Wire(opt);
    if (opt.Describe) return Describe();
    if (std::string reason; !platform::Files::CheckDataFolder(&reason))
        platform::Log::Warning("the data folder " + platform::Files::DataPath() + " cannot be written (" +
                               reason + "); the game goes on without saving");

    std::unique_ptr<platform::Backend> backend;
    // Borrowed from the headless backend and null with a window. It is taken before the backend is
    // moved into the base pointer; the move hands over ownership and leaves the object where it
    // is, so the pointer stays good.
    platform::ScriptedInput* scripted = nullptr;
    if (opt.Headless) {
        auto headless = std::make_unique<platform::HeadlessBackend>();
        scripted = &headless->Input();
        backend = std::move(headless);
    } else {
#ifdef VOVO_HAVE_SDL
        std::string error;
        backend = platform::LoadSdlBackend(&error);
        if (!backend) {
            std::fprintf(stderr, "vovo: cannot open a window: %s (use --headless to run without one)\n",
                         error.c_str());
            return 1;
        }
#else
        std::fputs("vovo: this build has no window backend; use --headless\n", stderr);
        return 1;
#endif
    }
    if (!opt.InputFile.empty() && scripted) {  // the command line lets --input through only headless
        std::string error;
        if (!scripted->LoadScriptFile(opt.InputFile, &error)) {
            std::fprintf(stderr, "vovo: %s: %s\n", opt.InputFile.c_str(), error.c_str());
            return 1;
        }
    }

    platform::WorldOptions wo;
    wo.Seed = opt.Seed;
    // A step given on the command line wins in both modes. Without one, a headless run takes 1/60
    // s, which does not depend on how fast the machine is, and a window passes 0.
    wo.FixedDeltaTime = opt.FixedDt > 0 ? opt.FixedDt : (opt.Headless ? 1.0f / 60.0f : 0.0f);
    platform::World world(std::move(backend), wo);

    std::string scene = opt.Scene.empty() ? kFirstScene : opt.Scene;
    std::string error;
    bool loaded = false;
    // Only running out of memory is caught here, to name the scene file in the message; other
    // exceptions go on to main. The flag stays false, so the failure leaves through the same exit
    // as a scene that does not load.
    try {
        loaded = world.LoadScene(scene, &error);
    } catch (const std::bad_alloc&) {  // past the loader: while the scene's parts start
        error = world.ScenePath(scene) + ": not enough memory to load it";
    }
    if (!loaded) {
        // The list of known scenes is added only when the name matches none; a scene that exists
        // but fails to load keeps its own error alone.
        if (!world.SceneExists(scene)) error += vovo::UnknownScene(scene, SceneNames(world));
        std::fprintf(stderr, "vovo: %s\n", error.c_str());
        return 1;
    }

    world.SetProfiling(opt.Perf);
    // Fixed-size: a run of any length keeps the same memory.
    vovo::PerfHistogram frameMs;
    // One histogram for each stage, indexed by the stage's enum value.
    std::vector<vovo::PerfHistogram> stageMs(static_cast<size_t>(platform::FrameStage::Count));
    const long long limit = vovo::FrameLimit(opt);
    long long frames = 0;
    // A limit of 0 runs until the backend asks to quit. The quit test comes before the frame and
    // leaves without counting, so the counter holds finished frames: a limit of 3 runs frames 0, 1
    // and 2 and ends at 3.
    for (; limit == 0 || frames < limit; ++frames) {
        if (world.GetBackend().QuitRequested()) break;
        auto start = std::chrono::steady_clock::now();
        world.Frame();
        if (opt.Perf) {
            frameMs.Add(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            // Stage times come in seconds, so 0.004 is stored as 4 ms. The double bound keeps the
            // index inside both lists if their lengths differ.
            const auto& stages = world.LastStageTimes();
            for (size_t i = 0; i < stages.size() && i < stageMs.size(); ++i)
                stageMs[i].Add(stages[i] * 1000.0);
        }
    }
    if (opt.Headless) {
        platform::Files::Flush();  // the summary reports the saves' failures too
        PrintSummary(world, frames);
    }
    if (opt.Perf) {
        std::printf("perf: %llu frames\n", static_cast<unsigned long long>(frameMs.Count()));
        PrintPercentiles("frame", frameMs);
        for (size_t i = 0; i < stageMs.size(); ++i)
            PrintPercentiles(platform::FrameStageName(static_cast<platform::FrameStage>(i)), stageMs[i]);
        // The draw line needs a render module that has drawn at least one frame; otherwise there
        // is no last frame to report.
        if (auto* render = world.GetModule<platform::RenderModule>(); render && render->FramesDrawn() > 0)
            std::printf("perf: draw calls %d, triangles %lld in the last frame (most in a frame: %d, %lld)\n",
                        render->LastFrame().DrawCalls, static_cast<long long>(render->LastFrame().Triangles),
                        render->MaxFrame().DrawCalls, static_cast<long long>(render->MaxFrame().Triangles));
    }
    return 0;
}

// Memory held back for the way out: when an allocation first fails it is given back, and the failure
// becomes a std::bad_alloc, so that what unwinds (and the line that reports it) has room.
char* gReserve = nullptr;

// Operator new calls this when it cannot get memory. Removing the handler means that a second
// failure, during the unwinding, throws directly instead of coming back here. Deleting a null
// reserve does nothing, so it also works if the reserve was not obtained.
void OutOfMemory() {
    delete[] gReserve;
    gReserve = nullptr;
    std::set_new_handler(nullptr);
    throw std::bad_alloc();
}

}  // namespace

int main(int argc, char** argv) {
    // 16 MiB. If even this cannot be had, the pointer is null and the game starts without a
    // reserve. It comes before the handler is installed, so a failure here does not reach it.
    gReserve = new (std::nothrow) char[size_t{16} << 20];
    std::set_new_handler(OutOfMemory);
    // Every reader reports a bad file itself; this only keeps anything missed from aborting the run.
    // Whatever way the run ends, the saves still on the I/O worker reach the disk before the process
    // goes.
    int code = 1;
    // The memory failure is caught first because std::bad_alloc is itself a std::exception and the
    // more general handler would take it. Its message is a fixed text that needs no formatting.
    try {
        code = Run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("vovo: not enough memory to go on\n", stderr);
        code = 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vovo: %s\n", e.what());
        code = 1;
    } catch (...) {
        std::fputs("vovo: stopped by an unknown failure\n", stderr);
        code = 1;
    }
    // By now Run has returned or unwound and its world is destroyed, so saves queued during the
    // teardown are covered too.
    platform::Files::Flush();
    return code;
}
