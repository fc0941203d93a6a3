/*
 * Turns the arguments into an Options and a ParseResult, and suggests a scene for a name that
 * matches none. ParseCommandLine binds the options to fields, with validators on the values that
 * have limits, and reports help or a wrong use through its result instead of printing or exiting.
 * VOVO_LOG is looked at only after a successful parse. UnknownScene builds on NearestScene, which
 * compares names by edit distance.
 */
#include "game/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>
#include <vector>

namespace vovo {

namespace {

// The p == end test refuses trailing text: "12x" parses as 12 but stops at the x. from_chars
// itself refuses an empty string, leading spaces and a leading plus, and reports a number too
// large for T as an error.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

CLI::Validator WholeNumberAtLeast(long long min) {
    // CLI11 takes an empty returned string as a pass and any other as the error message.
    return CLI::Validator(
        [min](std::string& text) -> std::string {
            long long n = 0;
            if (ParseWhole(text, n) && n >= min) return {};
            return text + ": must be a whole number of at least " + std::to_string(min);
        },
        "");
}

CLI::Validator Seed() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // Parsing straight into uint32_t does the range check: 4294967295 passes, while
            // 4294967296 and -1 fail.
            uint32_t n = 0;
            if (ParseWhole(text, n)) return {};
            return text + ": must be a whole number from 0 to " +
                   std::to_string(std::numeric_limits<uint32_t>::max());
        },
        "");
}

CLI::Validator SecondsUpToOne() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            float s = 0;
            const char* end = text.data() + text.size();
            auto [p, ec] = std::from_chars(text.data(), end, s);
            // from_chars also reads inf and nan, hence isfinite. Zero is refused because FixedDt
            // uses 0 to mean that no step was given.
            if (ec == std::errc() && p == end && std::isfinite(s) && s > 0 && s <= 1) return {};
            return text + ": must be a number of seconds above 0 and at most 1";
        },
        "");
}

// An empty value is no value: "--data-dir ''" would otherwise fall back to the player's own folder.
CLI::Validator NotEmpty(const char* what) {
    // The lambda keeps only the pointer, so the text must outlive the validator; the callers here
    // pass string literals.
    return CLI::Validator(
        [what](std::string& text) -> std::string {
            if (!text.empty()) return {};
            return std::string("\"\": must name ") + what;
        },
        "");
}

bool IsLogLevel(const std::string& text) {
    return text == "debug" || text == "info";
}

CLI::Validator LogLevelName() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (IsLogLevel(text)) return {};
            return text + ": must be debug or info";
        },
        "");
}

// "--frames: -1: must be ..." reads better as "--frames -1: must be ...".
std::string Explain(const CLI::ParseError& e) {
    std::string text = e.what();
    if (dynamic_cast<const CLI::ValidationError*>(&e)) {
        size_t colon = text.find(": ");
        if (colon != std::string::npos && text.compare(0, 2, "--") == 0) text.replace(colon, 2, " ");
    }
    return "vovo: " + text + "\nRun vovo --help for the options.\n";
}

}  // namespace

ParseResult ParseCommandLine(int argc, const char* const* argv, Options& o) {
    CLI::App app(
        "Vovo: the game. Opens a window on the first scene (StartScreen); --headless runs the\n"
        "same game without one.",
        "vovo");
    app.get_formatter()->column_width(26);
    app.add_flag("--headless", o.Headless, "run without a window or sound; frames take a fixed 1/60 s");
    app.add_option("--scene", o.Scene, "start in scenes/NAME.scene.json instead of StartScreen")
        ->check(NotEmpty("a scene"))
        ->type_name("NAME");
    app.add_option("--frames", o.Frames, "stop after N frames (a headless run makes 600 without it)")
        ->check(WholeNumberAtLeast(1))
        ->type_name("N");
    app.add_option("--data-dir", o.DataDir,
                   "the save files' folder (else $VOVO_DATA_DIR, $XDG_DATA_HOME/vovo or ~/.local/share/vovo)")
        ->check(NotEmpty("a folder"))
        ->type_name("DIR");
    app.add_option("--seed", o.Seed, "seed of the random numbers (default 1)")->check(Seed())->type_name("N");
    // get_option throws for an unknown name, so --headless has to be added before this. The needs
    // call below makes --input without it a parse error.
    CLI::Option* headless = app.get_option("--headless");
    app.add_option("--input", o.InputFile, "replay a scripted input timeline (headless only)")
        ->type_name("FILE")
        ->needs(headless);
    app.add_option("--fixed-dt", o.FixedDt, "every frame takes SECONDS of game time")
        ->check(SecondsUpToOne())
        ->type_name("SECONDS");
    app.add_flag("--perf", o.Perf, "print frame-time percentiles at the end");
    app.add_option("--wire", o.Wire, "wire the scene's doors and areas into its file, then exit")
        ->check(NotEmpty("a scene"))
        ->type_name("SCENE");
    app.add_flag("--describe", o.Describe,
                 "write scenes/COMPONENTS.md, the reference of the components, then exit");
    app.add_option("--log", o.Log, "debug also shows the game's progress lines (default info; also VOVO_LOG)")
        ->check(LogLevelName())
        ->type_name("LEVEL");

    ParseResult result;
    try {
        // Parsing writes into o as it goes, so after a failure o may be partly filled; use it only
        // when What is Run.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so its catch must stay first, or --help would exit
        // with 2. ExitCode keeps its default of 0 here.
        result.What = ParseResult::Action::Exit;
        result.Out = app.help();
        return result;
    } catch (const CLI::ParseError& e) {
        result.What = ParseResult::Action::Exit;
        result.ExitCode = 2;
        result.Err = Explain(e);
        return result;
    }
    // VOVO_LOG stands in for --log when the command line has none, and is named as itself.
    if (app.count("--log") == 0)
        if (const char* env = std::getenv("VOVO_LOG"); env && *env) {
            // An empty VOVO_LOG counts as unset, and a --log on the command line keeps even a
            // wrong one from being looked at.
            if (!IsLogLevel(env)) {
                result.What = ParseResult::Action::Exit;
                result.ExitCode = 2;
                result.Err = std::string("vovo: VOVO_LOG=") + env +
                             ": must be debug or info\nRun vovo --help for the options.\n";
                return result;
            }
            o.Log = env;
        }
    return result;
}

namespace {

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Counts the single-character inserts, deletes and replacements that turn a into b, with one row
// instead of a full table. After pass i, row[j] is the distance from the first i characters of a
// to the first j of b; "cat" to "cart" gives 1.
size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // Keeps the old row[j] before it is overwritten, because the next column needs it as
            // its diagonal.
            size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

}  // namespace

std::string NearestScene(const std::string& name, const std::vector<std::string>& scenes) {
    // What was typed may be a path or a file name: its stem is the scene's name.
    std::string stem =
        name.substr(name.find_last_of("/\\") == std::string::npos ? 0 : name.find_last_of("/\\") + 1);
    // The longer suffix goes first: with .json first, PetesHouse.scene.json would keep its .scene.
    // The size test stops a name that is nothing but a suffix from becoming empty.
    for (const char* suffix : {".scene.json", ".json"})
        if (stem.size() > std::strlen(suffix) && stem.ends_with(suffix)) {
            stem.resize(stem.size() - std::strlen(suffix));
            break;
        }
    std::string best;
    // One past the largest distance accepted, since the test below is strict: a stem of up to 11
    // characters allows 2 edits, one of 12 allows 3. On a tie the earlier scene wins.
    size_t bestDistance = std::max<size_t>(2, stem.size() / 4) + 1;
    for (const std::string& scene : scenes) {
        if (scene == stem) return scene;
        size_t d = EditDistance(Lower(stem), Lower(scene));
        if (d < bestDistance) {
            bestDistance = d;
            best = scene;
        }
    }
    return best;
}

std::string UnknownScene(const std::string& name, const std::vector<std::string>& scenes) {
    // With the scenes Gym and PetesHouse, the name petesHouse gives " (did you mean PetesHouse?);
    // the scenes are Gym, PetesHouse".
    std::string text;
    if (std::string near = NearestScene(name, scenes); !near.empty()) text += " (did you mean " + near + "?)";
    text += scenes.empty() ? "; the folder holds no scene" : "; the scenes are ";
    for (size_t i = 0; i < scenes.size(); ++i)
        text += (i ? ", " : "") + scenes[i];
    return text;
}

long long FrameLimit(const Options& o) {
    // The parser refuses --frames below 1, so a 0 here means the option was not given.
    if (o.Frames > 0) return o.Frames;
    return o.Headless ? kHeadlessFrames : 0;
}

}  // namespace vovo
