// The levels: each level scene's load (parse, create, navigation build; the navigation cache cold and
// warm, beside the bare JSON parse of the same text) and a minute of game logic at a fixed step with no
// rendering, the hero idle from the load on and, where the level has one, with its fight running.
// A level scene that is not in scenes/ yet is skipped with a message.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include <stdlib.h>
#include <nlohmann/json.hpp>

#include "bench/LevelWorld.h"
#include "characters/base/BaseCharacter.h"
#include "characters/bosses/Agamemnon.h"
#include "characters/bosses/Meneleaus.h"
#include "characters/bosses/Odysseus.h"
#include "characters/bosses/Patroclaus.h"
#include "characters/bosses/TelemonianAias.h"
#include "characters/enemies/CoachBrackett.h"
#include "core/flow/GameManager.h"
#include "game/Registry.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "world/conversations/ConversationManager.h"
#include "world/doors/GarageDoor.h"
#include "world/levels/HighSchoolZone2Level.h"
#include "world/levels/HighSchoolZone4Level.h"
#include "world/levels/HighSchoolZone6Level.h"
#include "world/triggers/CameraPathTrigger.h"

namespace {

using vovo::bench::kStep;
using vovo::bench::LevelWorld;
using vovo::bench::Ms;
constexpr int kMinuteOfFrames = 3600;

// Brings a freshly loaded level to its fight; false when the fight did not start.
using FightSetup = std::function<bool(LevelWorld&)>;

void PutHeroAt(const platform::Vec3& p) {
    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    if (!hero) return;
    if (auto* agent = hero->GetObject().GetComponent<platform::NavAgent>()) agent->Warp(p);
    hero->GetTransform().SetPosition(p);
}

// The gym: the opening, then Milo's talk and the coach's by walking up to them; the coach attacks.
bool GymFight(LevelWorld& lw) {
    lw.StepSeconds(18);
    PutHeroAt({134, -20, -53});
    platform::Object* o = lw.W().Find("Gym Characters/Coach Brackett");
    auto* coach = o ? o->GetComponent<CoachBrackett>() : nullptr;
    for (int i = 0; coach && i < 120 && !coach->attack; ++i)
        lw.StepSeconds(0.5f);
    return coach && coach->attack;
}

// The gym after the coach's death: the kids are sent off and two alien squads are let loose.
bool GymSquads(LevelWorld& lw) {
    if (!GymFight(lw)) return false;
    auto* coach = lw.W().Find("Gym Characters/Coach Brackett")->GetComponent<BaseCharacter>();  // found above
    coach->Health = 0;
    coach->SetHit(coach->GetTransform().Position(), false, false, false);
    lw.StepSeconds(8);
    return lw.W().Find("Gym Characters/Scout 1") != nullptr;
}

bool Fighting(const platform::Component* boss) {
    if (!boss || !boss->GetObject().ActiveInHierarchy()) return false;
    auto* c = boss->GetObject().GetComponent<BaseCharacter>();
    return c && !c->Dead;
}

// Puts the hero beside the boss, where the boss's sweep finds him.
void HeroBeside(LevelWorld& lw, const platform::Component* boss) {
    if (boss) PutHeroAt(boss->GetTransform().Position() + platform::Vec3(2, 0, 0));
    lw.StepSeconds(1);
}

// The auditorium: the hero walks in through the doors, the opening plays and the student changes
// into the boss; then the hero stands beside him.
bool AuditoriumFight(LevelWorld& lw) {
    lw.StepSeconds(1.5f);
    PutHeroAt({182.5f, -20, -45});
    lw.StepSeconds(12);
    auto* level = lw.W().FindObjectOfType<HighSchoolZone2Level>();
    if (!level) return false;
    HeroBeside(lw, level->Patroclaus.Get());
    return Fighting(level->Patroclaus.Get());
}

// Walks the hero onto a cut scene's trigger and waits out the path and the talk after it.
void PlayTheChange(LevelWorld& lw, const platform::Vec3& trigger) {
    PutHeroAt(trigger);
    lw.StepSeconds(7);
    for (int i = 0; i < 60 && ConversationManager::ConversationRunning; ++i)
        lw.StepSeconds(0.5f);
}

// The library and the science rooms: both cut scenes change their students, the two bosses fight at
// once; the hero stands beside Odysseus.
bool LibraryFight(LevelWorld& lw) {
    lw.StepSeconds(3);
    PlayTheChange(lw, {211, -20, 168.5f});
    PlayTheChange(lw, {164, -20, 180});
    auto* level = lw.W().FindObjectOfType<HighSchoolZone4Level>();
    if (level) HeroBeside(lw, level->Odysseus.Get());
    return level && Fighting(level->Odysseus.Get()) && Fighting(level->TelemonianAias.Get());
}

// The auto shop: the hero walks into the cut scene at the doorway; the students' talk changes both
// into their bosses.
bool ShopFight(LevelWorld& lw) {
    lw.StepSeconds(3);
    PutHeroAt({56, -20, 171.5f});
    auto* level = lw.W().FindObjectOfType<HighSchoolZone6Level>();
    if (!level || !level->Agamemnon) return false;
    for (int i = 0; i < 120 && level->Agamemnon->GetTransform().Position().x > 1000; ++i)
        lw.StepSeconds(0.5f);  // parked far away until the change
    lw.StepSeconds(3);
    return Fighting(level->Agamemnon.Get()) && Fighting(level->Meneleaus.Get());
}

// The finale after both bosses are beaten: the scepter's strike starts the final path (the field
// lowered, the leader and his henchmen fleeing, the kids running); measured up to the credits.
bool ShopFinale(LevelWorld& lw) {
    if (!ShopFight(lw)) return false;
    auto* level = lw.W().FindObjectOfType<HighSchoolZone6Level>();
    for (platform::Component* boss : {static_cast<platform::Component*>(level->Agamemnon.Get()),
                                      static_cast<platform::Component*>(level->Meneleaus.Get())}) {
        auto* c = boss->GetObject().GetComponent<BaseCharacter>();
        c->Health = 0;
        c->SetHit(c->GetTransform().Position(), false, false, false);
    }
    lw.StepSeconds(5);
    if (!level->GarageDoor || !level->GarageDoor->isOpen) return false;
    level->StartFinalPath();
    return level->FinalPathTrigger && level->FinalPathTrigger->Triggered();
}

struct Scenario {
    const char* Name;
    FightSetup Setup;
    int Frames = kMinuteOfFrames;
};

struct Level {
    const char* Scene;
    std::vector<Scenario> Fights;  // besides the hero idle from the load on
};

const std::vector<Level>& Levels() {
    static const std::vector<Level> levels = {
        {"PetesHouse", {}},
        {"HighSchool_Zone1", {{"coach", GymFight}, {"squads", GymSquads}}},
        {"HighSchool_Basement", {}},
        {"HighSchool_Zone2", {{"boss", AuditoriumFight}}},
        {"HighSchool_Zone3", {}},
        {"HighSchool_Zone4", {{"bosses", LibraryFight}}},
        {"HighSchool_Zone5", {}},
        {"HighSchool_Zone6", {{"bosses", ShopFight}, {"finale", ShopFinale, 30 * 60}}},
    };
    return levels;
}

// The load, from the file to the built navigation mesh. Cold: the navigation cache is removed before
// each load, as on a first visit.
void BM_LevelLoad(benchmark::State& state, const char* scene, bool cold) {
    LevelWorld lw;
    if (!lw.Load(state, scene)) return;  // writes the navigation cache
    const std::string cache = platform::Files::DataPath() + "/navigation/" + scene + ".tiles";
    auto* nav = lw.W().GetModule<platform::NavigationWorld>();
    double navMs = 0, mostMs = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            platform::Files::Delete(cache);
            state.ResumeTiming();
        }
        auto t0 = std::chrono::steady_clock::now();
        lw.W().LoadScene(scene);
        mostMs = std::max(mostMs, Ms(std::chrono::steady_clock::now() - t0));
        navMs += nav->LastBuildSeconds() * 1000;
    }
    // The bare JSON parse of the same text: the floor of the loader's parse.
    auto text = platform::Files::ReadText(lw.W().ScenePath(scene));
    auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(nlohmann::json::parse(*text));
    state.counters["json_parse_ms"] = Ms(std::chrono::steady_clock::now() - t0);
    state.counters["navmesh_ms"] = navMs / static_cast<double>(state.iterations());
    state.counters["max_ms"] = mostMs;
    state.counters["objects"] = static_cast<double>(lw.W().Roots().size());
}

// The first frame of a level in a fresh world, as the minute's run below has it (its start pass runs
// every OnStart of the level), over several loads: the fastest, the median and the slowest, and the
// stages of the fastest.
void BM_LevelFirstFrame(benchmark::State& state, const char* scene) {
    std::vector<double> firstMs;
    platform::StageTimes fastestStages{};
    for (auto _ : state) {  // the iteration's time is the load's and the teardown's too
        LevelWorld lw;
        if (!lw.Load(state, scene)) return;
        lw.W().SetProfiling(true);
        const auto t0 = std::chrono::steady_clock::now();
        lw.W().Frame(kStep);
        firstMs.push_back(Ms(std::chrono::steady_clock::now() - t0));
        if (firstMs.back() <= *std::min_element(firstMs.begin(), firstMs.end()))
            fastestStages = lw.W().LastStageTimes();
    }
    std::vector<double> sorted = firstMs;
    std::sort(sorted.begin(), sorted.end());
    state.counters["min_ms"] = sorted.front();
    state.counters["p50_ms"] = sorted[sorted.size() / 2];
    state.counters["max_ms"] = sorted.back();
    using platform::FrameStage;
    for (FrameStage stage : {FrameStage::Start, FrameStage::Update, FrameStage::Timers,
                             FrameStage::Navigation, FrameStage::Physics, FrameStage::RenderAudio})
        state.counters[std::string(platform::FrameStageName(stage)) + "_ms"] =
            fastestStages[static_cast<size_t>(stage)] * 1000;
}

// A minute of frames (3600 at 60 Hz; the finale's 30 s), each timed; the hero cannot die, so no death
// reloads the level in the middle. "walking": the navigation agents on the move, averaged over the run.
void BM_LevelFrames(benchmark::State& state, const char* scene, FightSetup fight) {
    LevelWorld lw;
    if (!lw.Load(state, scene)) return;
    if (fight && !fight(lw)) {
        state.SkipWithError("the fight did not start");
        return;
    }
    constexpr int kHeroHealth = 1'000'000;
    if (BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get()) hero->Health = kHeroHealth;
    std::vector<double> frameMs;
    frameMs.reserve(static_cast<size_t>(state.max_iterations));
    int walking = 0, samples = 0;
    lw.W().SetProfiling(true);
    platform::StageTimes slowestStages{}, stageSeconds{};
    double slowestMs = -1;
    bool left = false;
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t a0 = vovo::test::Allocations();
        auto t0 = std::chrono::steady_clock::now();
        lw.W().Frame(kStep);
        const double ms = Ms(std::chrono::steady_clock::now() - t0);
        const uint64_t allocated = vovo::test::Allocations() - a0;
        // The level's own frames only: the finale ends on the title screen.
        left = left || lw.W().ActiveSceneName() != scene;
        if (left) continue;
        allocations += allocated;
        frameMs.push_back(ms);
        const platform::StageTimes& stages = lw.W().LastStageTimes();
        for (size_t i = 0; i < stages.size(); ++i)
            stageSeconds[i] += stages[i];
        if (frameMs.back() > slowestMs) {
            slowestMs = frameMs.back();
            slowestStages = lw.W().LastStageTimes();
        }
        if (frameMs.size() % 60 == 0) {  // once a second: how many agents are on the move
            ++samples;
            lw.W().ForEachEnabled<platform::NavAgent>(
                [&](platform::NavAgent& a) { walking += glm::length(a.Velocity()) > 0.1f ? 1 : 0; });
        }
    }
    if (frameMs.empty()) {
        state.SkipWithError("the level was left at once");
        return;
    }
    std::vector<double> sorted = frameMs;
    std::sort(sorted.begin(), sorted.end());
    const auto slowest = std::max_element(frameMs.begin(), frameMs.end()) - frameMs.begin();
    state.counters["max_at_s"] = static_cast<double>(slowest + 1) * kStep;
    if (frameMs.size() > 1) {  // past the first frame, whose start pass runs every OnStart of the level
        const auto later = std::max_element(frameMs.begin() + 1, frameMs.end()) - frameMs.begin();
        state.counters["after_first_max_ms"] = frameMs[static_cast<size_t>(later)];
        state.counters["after_first_max_at_s"] = static_cast<double>(later + 1) * kStep;
    }
    state.counters["mean_ms"] = std::accumulate(sorted.begin(), sorted.end(), 0.0) / sorted.size();
    state.counters["p99_ms"] = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    state.counters["max_ms"] = sorted.back();
    state.counters["frames"] = static_cast<double>(frameMs.size());
    state.counters["p50_ms"] = sorted[sorted.size() / 2];
    if (vovo::test::CountingAllocations())
        state.counters["allocs_per_frame"] =
            static_cast<double>(allocations) / static_cast<double>(frameMs.size());
    if (BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get())
        state.counters["hero_damage"] = kHeroHealth - hero->Health;  // the fight reached him
    state.counters["walking"] = static_cast<double>(walking) / std::max(1, samples);
    // The mean of the costly stages, in ms.
    using platform::FrameStage;
    for (FrameStage stage : {FrameStage::Update, FrameStage::Timers, FrameStage::Navigation,
                             FrameStage::Physics, FrameStage::RenderAudio})
        state.counters[std::string(platform::FrameStageName(stage)) + "_ms"] =
            stageSeconds[static_cast<size_t>(stage)] * 1000 / static_cast<double>(frameMs.size());
    const auto heaviest =
        std::max_element(slowestStages.begin(), slowestStages.end()) - slowestStages.begin();
    char label[96];
    std::snprintf(label, sizeof label, "slowest frame: %.2f ms in %s",
                  slowestStages[static_cast<size_t>(heaviest)] * 1000,
                  platform::FrameStageName(static_cast<platform::FrameStage>(heaviest)));
    state.SetLabel(label);
}

const bool kRegistered = [] {
    for (const Level& level : Levels()) {
        const std::string name = level.Scene;
        benchmark::RegisterBenchmark(("LevelLoad/" + name + "/cold").c_str(), BM_LevelLoad, level.Scene, true)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
        benchmark::RegisterBenchmark(("LevelLoad/" + name + "/warm").c_str(), BM_LevelLoad, level.Scene,
                                     false)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
        benchmark::RegisterBenchmark(("LevelFirstFrame/" + name).c_str(), BM_LevelFirstFrame, level.Scene)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(20);
        benchmark::RegisterBenchmark(("LevelFrames/" + name + "/idle").c_str(), BM_LevelFrames, level.Scene,
                                     FightSetup())
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(kMinuteOfFrames);
        for (const Scenario& fight : level.Fights)
            benchmark::RegisterBenchmark(("LevelFrames/" + name + "/" + fight.Name).c_str(), BM_LevelFrames,
                                         level.Scene, fight.Setup)
                ->Unit(benchmark::kMicrosecond)
                ->Iterations(fight.Frames);
    }
    return true;
}();

}  // namespace
