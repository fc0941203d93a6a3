// The vovo command line: its options, the help text and the checks on every value. A wrong use
// names the argument and why, for the caller to print before it exits with 2.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vovo {

struct Options {
    bool Headless = false;
    std::string Scene;
    long long Frames = 0;  // 0: no limit in a window, kHeadlessFrames headless
    std::string DataDir;
    uint32_t Seed = 1;
    std::string InputFile;
    float FixedDt = 0;  // 0: real time in a window, 1/60 s headless
    bool Perf = false;
    std::string Wire;
    bool Describe = false;
    std::string Log = "info";  // "debug" shows the game's progress lines too
};

inline constexpr long long kHeadlessFrames = 600;

struct ParseResult {
    enum class Action { Run, Exit } What = Action::Run;
    int ExitCode = 0;
    std::string Out;  // for stdout (the help)
    std::string Err;  // for stderr (what was wrong)
};

ParseResult ParseCommandLine(int argc, const char* const* argv, Options& options);

// The scene a mistyped name most likely meant ("petesHouse" and "scenes/PetesHouse.scene.json" both
// mean PetesHouse), or empty when none is near.
std::string NearestScene(const std::string& name, const std::vector<std::string>& scenes);
// What follows "no scene named ..." for a name not among the scenes: the near miss, and every name.
std::string UnknownScene(const std::string& name, const std::vector<std::string>& scenes);

// The number of frames a run makes: --frames, else 600 headless, else no limit (0).
long long FrameLimit(const Options& options);

}  // namespace vovo
