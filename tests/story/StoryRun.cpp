/*
 * Drives a bot through levels made of goals on one simulated world, and turns a missed goal into a
 * gtest failure. Play walks a route: it copies the save files into memory before a level, hands
 * the goals to PlayLevel, then runs the level's check on the saved records. PlayLevel is the frame
 * loop, which clears interruptions, tries the current goal, advances a frame and, when switched
 * on, compares two game shortcuts with their slower references. Continue and the free Play
 * function go through that same loop, so they fail and are timed like route levels. The copying,
 * restoring and hashing of saves work on plain maps and need no run.
 */
#include "tests/story/StoryRun.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "core/flow/GameManager.h"
#include "core/save/SaveCodec.h"
#include "core/save/SceneState.h"
#include "platform/core/Files.h"
#include "platform/core/Object.h"
#include "platform/physics/Physics.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/SceneGatherReference.h"

namespace fs = std::filesystem;

namespace vovo::story {

SaveFiles CopySaves(const std::string& dataDir) {
    SaveFiles files;
    platform::Files::Flush();  // what the save worker still holds belongs to the copy
    std::error_code ec;
    // With ec passed, a folder that can't be opened gives an empty map instead of an exception.
    // Subfolders are skipped, and a file is keyed by its bare name.
    for (const auto& entry : fs::directory_iterator(dataDir, ec)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[entry.path().filename().string()] = bytes.str();
    }
    return files;
}

void RestoreSaves(const SaveFiles& files, const std::string& dataDir) {
    platform::Files::Flush();  // nothing pending may land over the restored files
    std::error_code ec;
    // Everything in the folder goes, subfolders included, so files made since the copy don't
    // survive. An empty map therefore leaves an empty folder.
    for (const auto& entry : fs::directory_iterator(dataDir, ec))
        fs::remove_all(entry.path(), ec);
    for (const auto& [name, bytes] : files) {
        std::ofstream out(fs::path(dataDir) / name, std::ios::binary);
        out << bytes;
    }
}

uint64_t HashOf(const SaveFiles& files) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    auto mix = [&h](const std::string& s) {
        // The unsigned type matters: where char is signed, a byte of 0xFF would widen to 64 set
        // bits and change the hash.
        for (unsigned char c : s) {
            h ^= c;
            h *= 1099511628211ull;
        }
    };
    // The map iterates in name order, so the hash doesn't depend on the order in which the folder
    // listed its files.
    for (const auto& [name, bytes] : files) {
        mix(name);
        mix(bytes);
    }
    return h;
}

StoryRun::StoryRun() : f_(1.0f / 60.0f) {}

bool StoryRun::OpenTitle() {
    std::string error;
    if (!f_.World().LoadScene("StartScreen", &error)) {
        ADD_FAILURE() << "the title did not load: " << error;
        return false;
    }
    f_.Step();
    return true;
}

bool StoryRun::Continue() {
    if (!OpenTitle()) return false;
    Goal press = PressButton("Continue brings the hero back where he was saved", 40, "Title Canvas/Continue",
                             [](PlayerBot& bot) { return bot.Scene() != "StartScreen"; });
    return PlayLevel(Level{"the title (continue)", "StartScreen", {press}, nullptr});
}

// What any player does on the way: lets the talks run by their skip button and closes the
// tutorial card.
void StoryRun::Interruptions() {
    // Runs before each try at a goal, so a button is pressed again on later frames for as long as
    // it stays active.
    if (bot_.DialogShowing())
        if (platform::Object* skip = bot_.Find("Canvas/Dialog Box/Skip"); skip && skip->ActiveInHierarchy())
            if (auto* rect = skip->GetComponent<platform::RectTransform>()) bot_.Press(*rect);
    if (platform::Object* card = bot_.Find("Canvas/Tutorial/Got It"); card && card->ActiveInHierarchy())
        if (auto* rect = card->GetComponent<platform::RectTransform>()) bot_.Press(*rect);
}

void StoryRun::CompareMarkers() {
    GameManager* manager = GameManager::Current();
    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    if (!manager || !hero) return;
    const platform::Vec3 at = hero->GetTransform().Position();
    const platform::Vec3 up(0, 1, 0);
    // Both casts get the same marker count, so a difference in the spots can come only from the
    // hits.
    const size_t count = manager->BasicSelectorMarkers().size();
    std::vector<platform::RaycastHit> shortHits;
    platform::Physics::ShortSphereCastAll(at, GameManager::kMarkerRadius, up, shortHits,
                                          GameManager::kMarkerCastLength);
    const std::vector<platform::RaycastHit> fullHits =
        platform::Physics::SphereCastAll(at, GameManager::kMarkerRadius, up, GameManager::kMarkerCastLength);
    std::vector<platform::Vec3> got, want;
    GameManager::ConsumableMarkerSpots(*hero, shortHits, count, got);
    GameManager::ConsumableMarkerSpots(*hero, fullHits, count, want);
    ++MarkerFramesCompared;
    // Adds 0 or 1. It separates frames that compared real spots from those where both lists were
    // empty and agreed trivially.
    MarkerFramesWithMarkers += !want.empty();
    if (got == want) return;
    // Each mismatch is counted, but only the first three are reported, which keeps a lasting
    // difference from flooding the log.
    if (++MarkerMismatches > 3) return;
    std::ostringstream text;
    text << "item markers in \"" << bot_.Scene() << "\" at " << bot_.Now() << " s, hero at (" << at.x << ", "
         << at.y << ", " << at.z << "): the short cast gives";
    for (const platform::Vec3& p : got)
        text << " (" << p.x << ", " << p.y << ", " << p.z << ")";
    text << "; the full cast gives";
    for (const platform::Vec3& p : want)
        text << " (" << p.x << ", " << p.y << ", " << p.z << ")";
    ADD_FAILURE() << text.str();
}

void StoryRun::CompareSceneRecord() {
    const std::vector<uint8_t> got = SaveCodec::Write(SceneState::GatherCurrentSceneState());
    const std::vector<uint8_t> want = SaveCodec::Write(test::GatherSceneStateBySearches());
    ++SceneRecordsCompared;
    ++SceneRecordsComparedByScene[bot_.Scene()];
    // The encoded bytes are compared, so a different order of the same entries counts as a
    // mismatch too.
    if (got == want) return;
    if (++SceneRecordMismatches > 3) return;
    ADD_FAILURE() << "the scene record of \"" << bot_.Scene() << "\" at " << bot_.Now()
                  << " s: " << got.size() << " bytes gathered, " << want.size()
                  << " bytes from the searches by type, and they differ";
}

bool StoryRun::PlayLevel(const Level& level, size_t from, size_t stop) {
    float started = bot_.Now();
    for (size_t i = from; i < level.Goals.size() && i < stop; ++i) {
        const Goal& goal = level.Goals[i];
        float until = bot_.Now() + goal.Limit;
        bool reached = false;
        // The goal is tried before the frame advances, so one that already holds costs no game
        // time. A limit of zero fails without a try.
        while (bot_.Now() < until) {
            Interruptions();
            if (goal.Step(bot_)) {
                reached = true;
                // Runs before the next frame, so the callback sees the world just as the goal was
                // met. Its index counts from 0, while the failure message counts from 1.
                if (AfterGoal) AfterGoal(level, i);
                break;
            }
            bot_.Frame();
            if (CompareItemMarkers) CompareMarkers();
            // The counter carries over between goals and levels, so short goals don't postpone the
            // comparison. At 60 frames a second, 30 frames are half a second.
            if (CompareSceneRecords && ++framesSinceRecord_ >= 30) {
                framesSinceRecord_ = 0;
                CompareSceneRecord();
            }
        }
        if (!reached) {
            platform::Vec3 p = bot_.HeroPosition();
            ADD_FAILURE() << "level \"" << level.Name << "\", goal " << i + 1 << " \"" << goal.Name
                          << "\" not reached within " << goal.Limit << " s of game time; the hero at (" << p.x
                          << ", " << p.y << ", " << p.z << ") in \"" << bot_.Scene() << "\" " << bot_.State()
                          << "; the last log lines:\n"
                          << bot_.LastLogLines(15);
            return false;
        }
    }
    // A level cut short by stop, or failed above, adds no time, so positions here needn't match
    // route indices.
    if (stop >= level.Goals.size()) LevelSeconds.push_back(bot_.Now() - started);
    return true;
}

bool StoryRun::Play(const std::vector<Level>& route, size_t firstLevel, GoalAt stopAt) {
    for (size_t i = firstLevel; i < route.size(); ++i) {
        // Starting at level 2 makes three entries, with 0 and 1 left as empty maps, so the index
        // still equals the route's.
        if (LevelStarts.size() <= i) LevelStarts.resize(i + 1);
        LevelStarts[i] = CopySaves(f_.DataDir());
        // The default stopAt level is the largest size_t, which no route index reaches, so levels
        // then play whole.
        size_t stop = stopAt.Level == i ? stopAt.Goal : std::numeric_limits<size_t>::max();
        if (!PlayLevel(route[i], 0, stop)) return false;
        // The stopping level returns before its check, since its goals may be only partly done.
        if (stopAt.Level == i) return true;
        if (route[i].Check) {
            // The trace adds the level's name to failures raised inside the check, and ends with
            // this block.
            SCOPED_TRACE("the records after " + route[i].Name);
            route[i].Check(Records::Read());
        }
    }
    return true;
}

std::string StoryRun::FirstError() const {
    for (const auto& l : const_cast<test::SceneFixture&>(f_).Log().Lines())
        if (l.Level == platform::LogLevel::Error) return l.Text;
    return "";
}

bool Play(StoryRun& run, std::string name, std::vector<Goal> goals) {
    Level trip{std::move(name), run.Bot().Scene(), std::move(goals), nullptr, nullptr};
    // Calls PlayLevel directly, so the trip takes no copy of the saves but does add an entry to
    // LevelSeconds when it succeeds.
    return run.PlayLevel(trip);
}

}  // namespace vovo::story
