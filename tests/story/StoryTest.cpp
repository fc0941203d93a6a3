// The story played by the bot through the input backend, from the title through every level of the
// route: each level from its recorded start, the same end from the same seed, and the same end after
// the run is stopped at a random goal and continued from the save.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <string_view>

#include "core/save/SceneState.h"
#include "tests/story/CameraSight.h"
#include "tests/story/StoryRun.h"

namespace vovo::story {
namespace {

const char* const kBosses[] = {"Coach Brackett",  "Patroclaus", "Odysseus",
                               "Telemonian Aias", "Agamemnon",  "Meneleaus"};

// What must come out the same however the story was played: quests, kids, dead bosses.
struct Outcome {
    std::vector<std::string> NewQuests, DoneQuests;
    std::vector<int> Kids;
    std::set<std::string> DeadBosses;
    bool operator==(const Outcome&) const = default;
};

Outcome OutcomeOf(const Records& r) {
    Outcome o;
    if (r.Inventory) {
        const InventoryState& i = *r.Inventory;
        o.NewQuests = i.NewQuestItems;
        o.DoneQuests = i.CompletedQuestItems;
        std::sort(o.NewQuests.begin(), o.NewQuests.end());
        std::sort(o.DoneQuests.begin(), o.DoneQuests.end());
        o.Kids = {i.Zone1KidsSaved, i.Zone2KidsSaved, i.Zone3KidsSaved,
                  i.Zone4KidsSaved, i.Zone5KidsSaved, i.Zone6KidsSaved};
    }
    for (const SceneState& s : r.Scenes)
        for (const CharacterState& c : s.CharacterStates)
            for (const char* boss : kBosses)
                if (c.Health <= 0 && c.CharacterName.find(boss) != std::string::npos)
                    o.DeadBosses.insert(boss);
    return o;
}

std::string Describe(const Outcome& o) {
    std::string s = "quests added:";
    for (const auto& q : o.NewQuests)
        s += " \"" + q + "\"";
    s += "; completed:";
    for (const auto& q : o.DoneQuests)
        s += " \"" + q + "\"";
    s += "; kids:";
    for (int k : o.Kids)
        s += " " + std::to_string(k);
    s += "; dead bosses:";
    for (const auto& b : o.DeadBosses)
        s += " " + b;
    return s;
}

struct Finished {
    bool Ok = false;
    std::string ErrorLine;
    std::vector<SaveFiles> LevelStarts;
    std::vector<float> LevelSeconds;
    double WallSeconds = 0;  // the whole run, as a clock on the wall sees it
    SaveFiles End;
    Outcome Result;
    std::vector<std::string> HiddenHero;  // where the camera did not see the hero, goal by goal
    int64_t LayoutFrames = 0, LayoutRectangles = 0, LayoutDifferences = 0;
    std::string FirstLayoutDifference;
    int MarkerFramesCompared = 0, MarkerFramesWithMarkers = 0, MarkerMismatches = 0;
    int SceneRecordMismatches = 0;
    std::map<std::string, int> SceneRecordsComparedByScene;
};

// A whole run from a new game; the world is gone when it returns, so other tests start clean.
Finished PlayFromNewGame(GoalAt stopAt = {~size_t(0), 0}, bool compareMarkers = false) {
    const auto started = std::chrono::steady_clock::now();
    Finished done;
    StoryRun run;
    run.AfterGoal = [&](const Level& level, size_t goal) {
        for (const std::string& blocked : HeroSightBlockers(run.Fixture().World()))
            done.HiddenHero.push_back(level.Name + ", goal " + std::to_string(goal + 1) + " \"" +
                                      level.Goals[goal].Name + "\": " + blocked);
    };
    run.CompareItemMarkers = compareMarkers;
    run.CompareSceneRecords = compareMarkers;
    std::vector<Level> route = Route();
    done.Ok = run.OpenTitle() && run.Play(route, 0, stopAt);
    done.ErrorLine = run.FirstError();
    done.LevelStarts = run.LevelStarts;
    done.LevelSeconds = run.LevelSeconds;
    done.End = CopySaves(run.Fixture().DataDir());
    done.Result = OutcomeOf(Records::Read());
    done.LayoutFrames = run.Layout().Frames();
    done.LayoutRectangles = run.Layout().Rectangles();
    done.LayoutDifferences = run.Layout().Differences();
    done.FirstLayoutDifference = run.Layout().First();
    done.MarkerFramesCompared = run.MarkerFramesCompared;
    done.MarkerFramesWithMarkers = run.MarkerFramesWithMarkers;
    done.MarkerMismatches = run.MarkerMismatches;
    done.SceneRecordMismatches = run.SceneRecordMismatches;
    done.SceneRecordsComparedByScene = run.SceneRecordsComparedByScene;
    done.WallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return done;
}

// The run every test compares with, played once per test binary run.
const Finished& TheStory() {
    static const Finished story = PlayFromNewGame({~size_t(0), 0}, true);
    return story;
}

TEST(Story, TheRoutePlaysFromANewGameToItsEndWithEveryGoalInTimeAndNoErrorLine) {
    const Finished& story = TheStory();
    ASSERT_TRUE(story.Ok);
    EXPECT_EQ(story.ErrorLine, "") << "the first error line of the run";
    std::vector<Level> route = Route();
    for (size_t i = 0; i < story.LevelSeconds.size() && i < route.size(); ++i)
        std::printf("story: %s took %.1f s of game time\n", route[i].Name.c_str(), story.LevelSeconds[i]);
    std::printf("story: %.1f s of game time in %.1f s of wall time, with the marker and record comparisons\n",
                std::accumulate(story.LevelSeconds.begin(), story.LevelSeconds.end(), 0.0f),
                story.WallSeconds);
    EXPECT_EQ(story.MarkerMismatches, 0) << "frames where the item markers from the short cast differ";
    EXPECT_GT(story.MarkerFramesWithMarkers, 1000)
        << "of " << story.MarkerFramesCompared << " frames compared";
    std::printf("story: item markers compared in %d frames, %d of them with markers\n",
                story.MarkerFramesCompared, story.MarkerFramesWithMarkers);
    std::printf("story: the final records hash %016llx; %s\n",
                static_cast<unsigned long long>(HashOf(story.End)), Describe(story.Result).c_str());
}

// At every goal of the story, from each of the four angles the camera turns to, the sight lines to
// the hero meet nothing drawn but himself.
TEST(Story, TheGameCameraSeesTheHeroAtEveryGoalFromEachOfItsFourAngles) {
    const Finished& story = TheStory();
    ASSERT_TRUE(story.Ok);
    std::string list;
    for (size_t i = 0; i < story.HiddenHero.size(); ++i)
        list += "\n  " + story.HiddenHero[i];
    EXPECT_TRUE(story.HiddenHero.empty()) << story.HiddenHero.size() << " blocked sight lines:" << list;
}

TEST(Story, TwoRunsWithTheSameSeedEndWithTheSameRecords) {
    const Finished& first = TheStory();
    ASSERT_TRUE(first.Ok);
    Finished second = PlayFromNewGame();
    ASSERT_TRUE(second.Ok);
    std::printf("story: the second run, without the comparisons, took %.1f s of wall time\n",
                second.WallSeconds);
    EXPECT_EQ(HashOf(first.End), HashOf(second.End));
    EXPECT_EQ(first.Result, second.Result) << Describe(first.Result) << "\n" << Describe(second.Result);
}

// The UI is laid out only where something changed; every frame of the run, each rectangle of the
// drawn canvases holds what a full layout of every canvas would give it.
TEST(Story, EveryFrameEveryRectangleHoldsWhatAFullLayoutGives) {
    const Finished& story = TheStory();
    ASSERT_TRUE(story.Ok);
    EXPECT_GT(story.LayoutFrames, 10'000);
    std::printf("story: %lld rectangles compared over %lld frames\n",
                static_cast<long long>(story.LayoutRectangles), static_cast<long long>(story.LayoutFrames));
    EXPECT_EQ(story.LayoutDifferences, 0) << story.FirstLayoutDifference;
}

// Every half second of the run, in every level, the scene record a save would write has the bytes
// of the record gathered by one search of the scene for each kind it holds.
TEST(Story, EveryHalfSecondTheGatheredSceneRecordHasTheBytesOfOneGatheredBySearchesOfEachType) {
    const Finished& story = TheStory();
    ASSERT_TRUE(story.Ok);
    for (std::string_view scene : SceneState::sceneNames) {
        auto compared = story.SceneRecordsComparedByScene.find(std::string(scene));
        const int times = compared == story.SceneRecordsComparedByScene.end() ? 0 : compared->second;
        EXPECT_GE(times, 10) << scene;
        std::printf("story: the scene record of %s compared %d times\n", std::string(scene).c_str(), times);
    }
    EXPECT_EQ(story.SceneRecordMismatches, 0);
}

class StoryLevel : public ::testing::TestWithParam<size_t> {};

// A level played from the save the whole run had at its start: the first level after the title
// starts from New Game, every later one from Continue.
TEST_P(StoryLevel, PlaysFromTheSaveAtItsStartAndLeavesItsRecords) {
    const Finished& story = TheStory();
    std::vector<Level> route = Route();
    size_t index = GetParam();
    ASSERT_LT(index, story.LevelStarts.size()) << "the whole run did not reach " << route[index].Name;
    SCOPED_TRACE(route[index].Name);
    StoryRun run;
    RestoreSaves(story.LevelStarts[index], run.Fixture().DataDir());
    if (index == 1)
        ASSERT_TRUE(run.OpenTitle() && run.PlayLevel(route[0]));
    else
        ASSERT_TRUE(run.Continue());
    ASSERT_EQ(run.Bot().Scene(), route[index].Scene);
    ASSERT_TRUE(run.PlayLevel(route[index]));
    if (route[index].Check) route[index].Check(Records::Read());
    EXPECT_EQ(run.FirstError(), "");
}

std::string LevelTestName(const ::testing::TestParamInfo<size_t>& info) {
    std::vector<Level> route = Route();
    std::string scene = route[info.param].Scene;
    std::string name;
    for (char c : scene)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    // A scene played twice names its later visits by their number.
    size_t visit = 1;
    for (size_t i = 0; i < info.param; ++i)
        if (route[i].Scene == scene) ++visit;
    return visit > 1 ? name + "Visit" + std::to_string(visit) : name;
}

INSTANTIATE_TEST_SUITE_P(Story, StoryLevel, ::testing::Range<size_t>(1, Route().size()), LevelTestName);

TEST(Story, StoppingAtARandomGoalAndContinuingFromTheSaveReachesTheSameEnd) {
    const Finished& story = TheStory();
    ASSERT_TRUE(story.Ok);
    std::vector<Level> route = Route();
    std::vector<GoalAt> goals;
    for (size_t l = 1; l < route.size(); ++l)
        for (size_t g = 0; g < route[l].Goals.size(); ++g)
            goals.push_back({l, g});
    std::mt19937 pick(20261226);
    GoalAt stop = goals[std::uniform_int_distribution<size_t>(0, goals.size() - 1)(pick)];
    SCOPED_TRACE("stopped at \"" + route[stop.Level].Name + "\", goal " + std::to_string(stop.Goal + 1) +
                 " \"" + route[stop.Level].Goals[stop.Goal].Name + "\"");

    Finished killed = PlayFromNewGame(stop);
    ASSERT_TRUE(killed.Ok);

    StoryRun resumed;
    RestoreSaves(killed.End, resumed.Fixture().DataDir());
    auto save = SaveState::LoadSaveState();
    size_t from = 0;
    if (save) {
        ASSERT_TRUE(resumed.Continue());
        // He may stand where the game carries him on at once (the street's end walks into the gym).
        for (int frame = 0; frame < 120; ++frame)
            resumed.Bot().Frame();
        from = LevelOfScene(route, resumed.Bot().Scene(), Records::Read());
    } else {
        ASSERT_TRUE(resumed.OpenTitle());  // nothing saved yet: the story starts anew
    }
    ASSERT_TRUE(resumed.Play(route, from));
    Outcome end = OutcomeOf(Records::Read());
    EXPECT_EQ(end, story.Result) << Describe(end) << "\n" << Describe(story.Result);
    EXPECT_EQ(resumed.FirstError(), "");
}

}  // namespace

// For the side trips of other files: each starts from one of the whole run's level starts.
const std::vector<SaveFiles>& StoryLevelStarts() {
    return TheStory().LevelStarts;
}

}  // namespace vovo::story
