// A level's world on the headless backend with its own data folder (save files, navigation cache),
// stepped at a fixed 60 Hz; and the timing of a run of its frames.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include "game/Registry.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/support/AllocationCount.h"

namespace vovo::bench {

constexpr float kStep = 1.0f / 60;

struct LevelWorld {
    LevelWorld() {
        platform::Log::SetQuiet(true);
        vovo::RegisterTypes();
        vovo::ResetStatics();
        char pattern[] = "/tmp/vovo-bench-XXXXXX";
        dir = ::mkdtemp(pattern);
        platform::Files::SetDataPath(dir);
        platform::WorldOptions options;
        options.FixedDeltaTime = kStep;
        world = std::make_unique<platform::World>(std::make_unique<platform::HeadlessBackend>(), options);
    }
    ~LevelWorld() {
        world.reset();
        vovo::ResetStatics();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Steps until this much scaled game time has passed.
    void StepSeconds(float seconds) {
        double until = world->GetTime().Now + seconds - 1e-6;
        for (int guard = 0; world->GetTime().Now < until && guard < 1'000'000; ++guard)
            world->Frame(kStep);
    }
    platform::World& W() { return *world; }
    // The scene loaded, or the bench skipped with the reason (a scene not generated yet, a load error).
    bool Load(benchmark::State& state, const char* scene) {
        if (!world->SceneExists(scene)) {
            state.SkipWithError((std::string(scene) + " is not in scenes/ yet").c_str());
            return false;
        }
        std::string error;
        if (world->LoadScene(scene, &error)) return true;
        state.SkipWithError(error.c_str());
        return false;
    }

    std::string dir;
    std::unique_ptr<platform::World> world;
};

inline double Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Each frame's time and heap allocations, and the stages of the slowest frame.
class FrameRecord {
public:
    explicit FrameRecord(size_t frames) {
        ms_.reserve(frames);
        allocations_.reserve(frames);
    }

    // One frame, timed and counted with `before` (a save, say) run at its start.
    template <class Before>
    void Frame(platform::World& w, Before&& before) {
        const uint64_t a0 = vovo::test::Allocations();
        const auto t0 = std::chrono::steady_clock::now();
        before();
        w.Frame(kStep);
        const double ms = Ms(std::chrono::steady_clock::now() - t0);
        allocations_.push_back(vovo::test::Allocations() - a0);
        if (ms > slowestMs_) {
            slowestMs_ = ms;
            slowestAt_ = ms_.size();
            slowestStages_ = w.LastStageTimes();
        }
        ms_.push_back(ms);
    }
    void Frame(platform::World& w) {
        Frame(w, [] {});
    }
    size_t Count() const { return ms_.size(); }

    // p50, p99, max, the slowest frame's time and its heaviest stage; allocations per frame and the
    // frames that allocated at all.
    void Report(benchmark::State& state) const {
        if (ms_.empty()) return;
        std::vector<double> sorted = ms_;
        std::sort(sorted.begin(), sorted.end());
        state.counters["p50_ms"] = sorted[sorted.size() / 2];
        state.counters["p99_ms"] = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
        state.counters["max_ms"] = sorted.back();
        state.counters["max_at_frame"] = static_cast<double>(slowestAt_ + 1);
        uint64_t total = 0, allocating = 0;
        for (uint64_t a : allocations_) {
            total += a;
            allocating += a > 0;
        }
        if (vovo::test::CountingAllocations()) {
            state.counters["allocs_per_frame"] = static_cast<double>(total) / static_cast<double>(ms_.size());
            state.counters["allocating_frames"] = static_cast<double>(allocating);
        }
        const auto heaviest =
            std::max_element(slowestStages_.begin(), slowestStages_.end()) - slowestStages_.begin();
        char label[96];
        std::snprintf(label, sizeof label, "slowest frame: %.2f ms, %.2f ms of it in %s", slowestMs_,
                      slowestStages_[static_cast<size_t>(heaviest)] * 1000,
                      platform::FrameStageName(static_cast<platform::FrameStage>(heaviest)));
        state.SetLabel(label);
    }

private:
    std::vector<double> ms_;
    std::vector<uint64_t> allocations_;
    double slowestMs_ = -1;
    size_t slowestAt_ = 0;
    platform::StageTimes slowestStages_{};
};

}  // namespace vovo::bench
