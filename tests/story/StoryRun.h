// StoryRun: plays route levels with a bot on one world, records the data folder at each level's
// start, and reports a missed goal with the level, the goal, the hero's position and the last log
// lines.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/story/Route.h"
#include "tests/support/LayoutCheck.h"

namespace vovo::story {

// A copy of a data folder's files (the save records), kept in memory.
using SaveFiles = std::map<std::string, std::string>;
SaveFiles CopySaves(const std::string& dataDir);
void RestoreSaves(const SaveFiles& files, const std::string& dataDir);
// One hash of the records' bytes.
uint64_t HashOf(const SaveFiles& files);

struct GoalAt {
    size_t Level = 0;
    size_t Goal = 0;
};

class StoryRun {
public:
    StoryRun();
    PlayerBot& Bot() { return bot_; }
    test::SceneFixture& Fixture() { return f_; }
    // The UI's layout, held to a full layout every frame of the run.
    const test::LayoutCheck& Layout() const { return layout_; }

    // Loads the title and, with saves, presses Continue (with none, the title's level starts anew).
    bool OpenTitle();
    bool Continue();
    // Plays one level's goals from the given one; stops before `stop` (the whole level when it
    // lies past the end). False, with a test failure, when a goal is missed.
    bool PlayLevel(const Level& level, size_t from = 0, size_t stop = std::numeric_limits<size_t>::max());
    // Plays the levels in order; records the data folder as each level starts.
    bool Play(const std::vector<Level>& route, size_t firstLevel, GoalAt stopAt = {~size_t(0), 0});

    // Called after each goal is reached, with the level and the goal's index.
    std::function<void(const Level&, size_t)> AfterGoal;
    // Each frame, the item markers' refresh answered by the short cast is set against the same
    // refresh answered by the full sphere cast; a frame where the markers would differ fails.
    bool CompareItemMarkers = false;
    int MarkerFramesCompared = 0, MarkerFramesWithMarkers = 0, MarkerMismatches = 0;
    // Every half second of the run, the scene record the game gathers is set against the one its
    // searches by type give (test::GatherSceneStateBySearches); bytes that differ fail.
    bool CompareSceneRecords = false;
    int SceneRecordsCompared = 0, SceneRecordMismatches = 0;
    std::map<std::string, int> SceneRecordsComparedByScene;

    std::vector<SaveFiles> LevelStarts;  // by level index, as the run reached them
    std::vector<float> LevelSeconds;     // the game time each level took
    // The first error line of the run, empty when there is none.
    std::string FirstError() const;

private:
    void Interruptions();
    void CompareMarkers();
    void CompareSceneRecord();

    test::SceneFixture f_;
    PlayerBot bot_{f_};
    test::LayoutCheck layout_{f_.World()};
    int framesSinceRecord_ = 0;
};

// A level of one goal list, played from where the run stands.
bool Play(StoryRun& run, std::string name, std::vector<Goal> goals);

}  // namespace vovo::story
