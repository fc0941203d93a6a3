/*
 * Feeds short argument lists to the command-line parser and checks the action, the exit code, the
 * two message texts and the options it fills. Each parse goes through one helper that puts a
 * program name in front, and writes into an Options of its own, so no case inherits a value from
 * another. The scene name checks skip the parser and work on a list given in the test. VOVO_LOG
 * belongs to the whole process, so the test that sets it clears it again at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/CommandLine.h"

namespace {

// Takes the list by value because the program name is inserted at its front: {"--frames", "30"} is
// parsed with a count of 3. No null pointer follows the last argument, as one does in main, so the
// parser has to stop at the count.
vovo::ParseResult Parse(std::vector<const char*> args, vovo::Options& o) {
    args.insert(args.begin(), "vovo");
    return vovo::ParseCommandLine(static_cast<int>(args.size()), args.data(), o);
}

TEST(CommandLine, HelpListsEveryOptionAndExitsWithZero) {
    vovo::Options o;
    vovo::ParseResult r = Parse({"--help"}, o);
    EXPECT_EQ(r.What, vovo::ParseResult::Action::Exit);
    EXPECT_EQ(r.ExitCode, 0);
    EXPECT_TRUE(r.Err.empty());
    // The names are written out here, so a new option is checked only once it is added to this
    // list.
    for (const char* option : {"--headless", "--scene", "--frames", "--data-dir", "--seed", "--input",
                               "--fixed-dt", "--perf", "--wire", "--log"})
        EXPECT_NE(r.Out.find(option), std::string::npos) << option;
}

TEST(CommandLine, AWrongUseNamesTheArgumentAndWhyAndExitsWithTwo) {
    struct Case {
        std::vector<const char*> Args;
        const char* Said;
    };
    // The limits are tried from just outside: 0 frames is one below the least, and a step of 0 is
    // refused because the range begins above it. A missing value and an empty one are separate
    // cases, and the empty one is shown as "" so that the message stays readable.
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
        {{"--scene", ""}, "--scene \"\": must name a scene"},
        {{"--data-dir", ""}, "--data-dir \"\": must name a folder"},
        {{"--wire", ""}, "--wire \"\": must name a scene"},
    };
    for (const Case& c : cases) {
        vovo::Options o;
        vovo::ParseResult r = Parse(c.Args, o);
        EXPECT_EQ(r.What, vovo::ParseResult::Action::Exit) << c.Said;
        EXPECT_EQ(r.ExitCode, 2) << c.Said;
        // Looks for a part of the text, so the message may have words around it, but it must also
        // point to --help.
        EXPECT_NE(r.Err.find(c.Said), std::string::npos) << r.Err;
        EXPECT_NE(r.Err.find("--help"), std::string::npos) << r.Err;
    }
}

TEST(CommandLine, VovoLogStandsInForLogAndABadOneIsNamedAsItself) {
    struct Case {
        const char* Env;
        std::vector<const char*> Args;
        int Exit;
        const char* Said;  // on stderr, or the level chosen
    };
    // An empty variable counts as no choice and gives info. In the last case the variable is good,
    // yet the bad option still fails and is the one named.
    const Case cases[] = {
        {"trace", {}, 2, "vovo: VOVO_LOG=trace: must be debug or info"},
        {"debug", {}, 0, "debug"},
        {"", {}, 0, "info"},
        {"trace", {"--log", "info"}, 0, "info"},  // the command line wins, and the variable is not read
        {"debug", {"--log", "loud"}, 2, "--log loud: must be debug or info"},
    };
    // The checks in this loop are EXPECTs, which carry on after a failure, so the variable is
    // cleared below even then.
    for (const Case& c : cases) {
        ::setenv("VOVO_LOG", c.Env, 1);
        vovo::Options o;
        vovo::ParseResult r = Parse(c.Args, o);
        EXPECT_EQ(r.ExitCode, c.Exit) << c.Env;
        if (c.Exit == 0)
            EXPECT_EQ(o.Log, c.Said) << c.Env;
        else
            EXPECT_NE(r.Err.find(c.Said), std::string::npos) << r.Err;
    }
    ::unsetenv("VOVO_LOG");
}

TEST(CommandLine, AMistypedSceneNameFindsTheSceneItMeant) {
    const std::vector<std::string> scenes = {"HighSchool_Zone1", "HighSchool_Zone2", "PetesHouse",
                                             "StartScreen"};
    // The typed names differ by case, by a file ending, by a folder or by one missing letter. A
    // name close to none of the scenes gives an empty string, not the least bad match.
    const struct {
        const char* Typed;
        const char* Meant;
    } cases[] = {
        {"petesHouse", "PetesHouse"},
        {"PetesHouse.scene.json", "PetesHouse"},
        {"scenes/PetesHouse.scene.json", "PetesHouse"},
        {"PeteHouse", "PetesHouse"},
        {"highschool_zone2", "HighSchool_Zone2"},
        {"Gymnasium", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vovo::NearestScene(c.Typed, scenes), c.Meant) << c.Typed;
    // The text begins with a space, ready to follow a message, and keeps the scenes in the order
    // given.
    EXPECT_EQ(vovo::UnknownScene("petesHouse", scenes),
              " (did you mean PetesHouse?); the scenes are HighSchool_Zone1, HighSchool_Zone2, PetesHouse, "
              "StartScreen");
}

TEST(CommandLine, AHeadlessRunMakesSixHundredFramesUnlessToldOtherwise) {
    vovo::Options o;
    // An ASSERT, since the option values below mean nothing if the parse was refused.
    ASSERT_EQ(Parse({"--headless", "--scene", "Sandbox", "--seed", "7", "--fixed-dt", "0.02"}, o).What,
              vovo::ParseResult::Action::Run);
    EXPECT_EQ(vovo::FrameLimit(o), 600);
    EXPECT_EQ(o.Scene, "Sandbox");
    EXPECT_EQ(o.Seed, 7u);
    EXPECT_FLOAT_EQ(o.FixedDt, 0.02f);
    vovo::Options counted;
    Parse({"--headless", "--frames", "30"}, counted);
    EXPECT_EQ(vovo::FrameLimit(counted), 30);
    vovo::Options window;
    Parse({}, window);
    EXPECT_EQ(vovo::FrameLimit(window), 0);  // no limit
    EXPECT_EQ(window.Log, "info");
}

}  // namespace
