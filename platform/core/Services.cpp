/*
 * Static calls that forward to the current World: its time state, random generator, backend and
 * scene functions. W() dereferences World::Current(), so a World must be current before these are
 * used.
 */
#include "platform/core/Services.h"

#include <algorithm>

#include "platform/core/World.h"

namespace platform {

namespace {
World& W() {
    return *World::Current();
}
}  // namespace

float Time::DeltaTime() {
    return W().GetTime().Delta;
}
float Time::UnscaledDeltaTime() {
    return W().GetTime().UnscaledDelta;
}
double Time::TimeSinceStart() {
    return W().GetTime().Now;
}
float Time::TimeSinceLevelLoad() {
    const TimeState& t = W().GetTime();
    return static_cast<float>(t.Now - t.LevelLoadTime);
}
double Time::RealtimeSinceStartup() {
    const TimeState& t = W().GetTime();
    if (t.RealFromFrames) return t.Real;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t.StartReal).count();
}
float Time::TimeScale() {
    return W().GetTime().Scale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale is stored as 0.
    W().GetTime().Scale = std::max(0.0f, scale);
}
uint64_t Time::FrameCount() {
    return W().GetTime().FrameCount;
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // The distribution includes both its ends, so b - 1 keeps b out: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(a, b - 1);
    return d(W().Rng());
}

float Random::Range(float a, float b) {
    if (b <= a) return a;
    // Drawn over [a, b] with both ends reachable.
    std::uniform_int_distribution<uint32_t> d(0, 1u << 24);
    // Whole numbers up to 2^24 are exact in float, so the ends come out as exactly 0 and 1; a draw
    // of 8388608 gives 0.5.
    float t = static_cast<float>(d(W().Rng())) / static_cast<float>(1u << 24);
    return a + (b - a) * t;
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}
void Random::Seed(uint32_t seed) {
    W().Rng().seed(seed);
}

int Screen::Width() {
    return W().GetBackend().ScreenWidth();
}
int Screen::Height() {
    return W().GetBackend().ScreenHeight();
}

void Scenes::Load(const std::string& name) {
    W().RequestSceneLoad(name);
}
const std::string& Scenes::ActiveName() {
    return W().ActiveSceneName();
}
bool Scenes::Exists(const std::string& name) {
    return W().SceneExists(name);
}

}  // namespace platform
