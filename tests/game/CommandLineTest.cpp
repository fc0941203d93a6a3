/*
 * These tests feed argument lists through one helper into the command-line parser and check the
 * action, the exit code, the two message texts and the filled options. They cover a help request,
 * wrong uses that must exit with 2, and runs whose frame limit depends on the options given. Each
 * parse starts from a fresh options object, so nothing set by one list shows up in the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/CommandLine.h"

namespace {

vovo::ParseResult Parse(std::vector<const char*> args, vovo::Options& o) {
    // The parser takes its input in the shape of main's argc and argv, where the program's name
    // comes first. The vector is a copy, so the insertion leaves a caller's case table unchanged.
    args.insert(args.begin(), "vovo");
    return vovo::ParseCommandLine(static_cast<int>(args.size()), args.data(), o);
}

TEST(CommandLine, HelpListsEveryOptionAndExitsWithZero) {
    vovo::Options o;
    vovo::ParseResult r = Parse({"--help"}, o);
    EXPECT_EQ(r.What, vovo::ParseResult::Action::Exit);
    EXPECT_EQ(r.ExitCode, 0);
    EXPECT_TRUE(r.Err.empty());
    for (const char* option : {"--headless", "--scene", "--frames", "--data-dir", "--seed", "--input",
                               "--fixed-dt", "--perf", "--wire", "--log"})
        EXPECT_NE(r.Out.find(option), std::string::npos) << option;
}

TEST(CommandLine, AWrongUseNamesTheArgumentAndWhyAndExitsWithTwo) {
    struct Case {
        std::vector<const char*> Args;
        const char* Said;
    };
    const Case cases[] = {
        {{"--frames", "-1"}, "--frames -1: must be a whole number of at least 1"},
        {{"--frames", "0"}, "--frames 0: must be a whole number of at least 1"},
        {{"--frames", "ten"}, "--frames ten: must be a whole number of at least 1"},
        {{"--seed", "-3"}, "--seed -3: must be a whole number from 0 to 4294967295"},
        {{"--fixed-dt", "0"}, "--fixed-dt 0: must be a number of seconds above 0 and at most 1"},
        {{"--fixed-dt", "2"}, "--fixed-dt 2: must be a number of seconds above 0 and at most 1"},
        {{"--log", "loud"}, "--log loud: must be debug or info"},
        {{"--input", "steps.txt"}, "--input requires --headless"},
        {{"--sceen", "Sandbox"}, "--sceen"},
        {{"--scene"}, "--scene"},
    };
    for (const Case& c : cases) {
        vovo::Options o;
        vovo::ParseResult r = Parse(c.Args, o);
        EXPECT_EQ(r.What, vovo::ParseResult::Action::Exit) << c.Said;
        EXPECT_EQ(r.ExitCode, 2) << c.Said;
        // The text is searched for, not compared whole, so the message may say more around it. The
        // last two rows ask only that the argument itself is named.
        EXPECT_NE(r.Err.find(c.Said), std::string::npos) << r.Err;
        EXPECT_NE(r.Err.find("--help"), std::string::npos) << r.Err;
    }
}

TEST(CommandLine, AHeadlessRunMakesSixHundredFramesUnlessToldOtherwise) {
    vovo::Options o;
    ASSERT_EQ(Parse({"--headless", "--scene", "Sandbox", "--seed", "7", "--fixed-dt", "0.02"}, o).What,
              vovo::ParseResult::Action::Run);
    EXPECT_EQ(vovo::FrameLimit(o), 600);
    EXPECT_EQ(o.Scene, "Sandbox");
    EXPECT_EQ(o.Seed, 7u);
    EXPECT_FLOAT_EQ(o.FixedDt, 0.02f);
    vovo::Options counted;
    Parse({"--headless", "--frames", "30"}, counted);
    EXPECT_EQ(vovo::FrameLimit(counted), 30);
    // With no arguments the limit is 0, so the 600 frames above come from --headless and not from
    // a general default.
    vovo::Options window;
    Parse({}, window);
    EXPECT_EQ(vovo::FrameLimit(window), 0);  // no limit
    EXPECT_EQ(window.Log, "info");
}

}  // namespace
