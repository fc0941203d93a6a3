// The static facades bound to the current World: Time, Random, Screen, Scenes.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

class Time {
public:
    static float DeltaTime();  // scaled
    static float UnscaledDeltaTime();
    static double TimeSinceStart();     // scaled game time
    static float TimeSinceLevelLoad();  // scaled, since the active scene loaded
    // Unscaled; headless or at a fixed frame time it is the sum of the frame times.
    static double RealtimeSinceStartup();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static uint64_t FrameCount();
};

class Random {
public:
    // In [a, b); a when b <= a.
    static int Range(int a, int b);
    // In [a, b]; either bound may come out.
    static float Range(float a, float b);
    static float Value();  // [0, 1]
    static void Seed(uint32_t seed);
};

class Screen {
public:
    static int Width();
    static int Height();
};

class Scenes {
public:
    // Loads the named scene at the end of this frame; an unknown name is logged and ignored.
    static void Load(const std::string& name);
    static const std::string& ActiveName();
    static bool Exists(const std::string& name);
};

}  // namespace platform
