// Shots in the combat hall: fifty projectiles kept in flight (BB fans and cherry bombs) while the
// aliens fight; the frame's cost, with its 99th percentile.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include <benchmark/benchmark.h>

#include "characters/base/BaseCharacter.h"
#include "characters/weapons/Projectile.h"
#include "characters/weapons/RangedAmmo.h"
#include "core/flow/GameManager.h"
#include "game/Registry.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

// A floor, not an exact count: shots are added until at least this many projectiles fly, and the
// largest number seen is reported.
constexpr size_t kInFlight = 50;

// One shot from the hero's height in a random direction around him: every third a bomb, else a fan.
void FireOne(platform::World& world, int n) {
    // He is looked up afresh for each shot and must be alive in the scene, since his position is
    // read without a null check.
    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    const char* kind = n % 3 == 0 ? "Ranged Ammo Instances/CherryBombs" : "Ranged Ammo Instances/BBs";
    platform::Object* shot = platform::Instantiate(*world.Find(kind));
    shot->SetActive(true);
    float a = platform::Random::Range(0.0f, 6.2831f);
    // The heading lies on the unit circle with a slight lift of 0.3, so d is about 1.04 long. It
    // serves both as the offset of the spawn point and as the direction of the shot.
    platform::Vec3 d(std::sin(a), 0.3f, std::cos(a));
    shot->GetTransform().SetPosition(hero->GetTransform().Position() + platform::Vec3(0, 1.5f, 0) + d);
    auto* ammo = shot->GetComponent<RangedAmmo>();
    ammo->SetShooter(hero);
    ammo->Shoot(d, 3);
}

void BM_FiftyProjectilesInTheCombatHall(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    vovo::RegisterTypes();
    // mkdtemp replaces the X's in place, so this has to be a writable array and each run gets a
    // fresh directory.
    char dir[] = "/tmp/vovo-bench-XXXXXX";
    platform::Files::SetDataPath(::mkdtemp(dir));
    platform::WorldOptions options;
    options.FixedDeltaTime = 1.0f / 60;
    platform::World world(std::make_unique<platform::HeadlessBackend>(), options);
    world.LoadScene("DaredevCombat");
    // One simulated second passes before anything is measured.
    for (int i = 0; i < 60; ++i)
        world.Frame(1.0f / 60);
    // Enough health to outlast the fight, as FireOne needs him for every shot.
    GameManager::CurrentPlayerCharacter->Health = 1000000;
    int fired = 0;
    std::vector<double> frameMs;
    size_t most = 0;
    for (auto _ : state) {
        size_t flying = world.FindObjectsOfType<Projectile>().size();
        // Topping up happens outside the frame timing below. The count is taken again after each
        // shot because a shot need not add exactly one projectile.
        while (flying < kInFlight) {
            FireOne(world, fired++);
            flying = world.FindObjectsOfType<Projectile>().size();
        }
        most = std::max(most, flying);
        auto t0 = std::chrono::steady_clock::now();
        world.Frame(1.0f / 60);
        frameMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    // Percentiles are read by index from the sorted times: with 3600 frames the median is entry
    // 1800 and the 99th percentile is entry 3564.
    std::sort(frameMs.begin(), frameMs.end());
    state.counters["p50_ms"] = frameMs[frameMs.size() / 2];
    state.counters["p99_ms"] = frameMs[std::min(frameMs.size() - 1, frameMs.size() * 99 / 100)];
    state.counters["projectiles"] = static_cast<double>(most);
}
BENCHMARK(BM_FiftyProjectilesInTheCombatHall)->Iterations(3600)->Unit(benchmark::kMicrosecond);

}  // namespace
