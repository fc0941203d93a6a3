// The holes of the obstacles standing in a level are cut at the load into a copy of the tile cache
// and swapped in by the first navigation pass. The mesh that leaves is the very one the pass makes
// when it cuts them itself, byte for byte, also when an obstacle is switched off before the first
// pass (a gate breaking open as the level starts), and so is the mesh after they all go away.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/core/World.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/navigation/NavigationWorld.h"
#include "tests/support/SceneFixture.h"
#include "tests/world/LevelScenes.h"

namespace {

struct Cut {
    bool prepared = false;
    uint64_t afterFirstFrame = 0;
    uint64_t afterObstaclesGone = 0;
};

Cut CutLevel(const std::string& scene, bool prepare, bool switchOneOff) {
    Cut cut;
    vovo::test::SceneFixture f;
    std::string error;
    EXPECT_TRUE(f.World().LoadScene(scene, &error)) << error;
    auto* nav = f.World().GetModule<platform::NavigationWorld>();
    if (!nav) return cut;
    if (!prepare) nav->ForgetPreparedCut();
    if (switchOneOff) {
        // In Zone 1, 4, 5 and 6 it shares a tile with others, and that tile is cut again without it.
        auto obstacles = f.World().FindObjectsOfType<platform::NavObstacle>();
        if (!obstacles.empty()) obstacles.front()->SetEnabled(false);
    }
    f.Step(1);
    cut.prepared = nav->FirstCutWasPrepared();
    cut.afterFirstFrame = nav->MeshDigest();
    for (platform::NavObstacle* o : f.World().FindObjectsOfType<platform::NavObstacle>())
        o->SetEnabled(false);
    f.Step(1);
    cut.afterObstaclesGone = nav->MeshDigest();
    return cut;
}

TEST(FirstObstacleCut, TheCutPreparedAtTheLoadLeavesTheMeshThePassWouldHaveMadeInEveryLevel) {
    for (const char* scene : vovo::test::kLevelScenes)
        for (bool switchOneOff : {false, true}) {
            SCOPED_TRACE(std::string(scene) + (switchOneOff ? ", one obstacle switched off" : ""));
            const Cut prepared = CutLevel(scene, true, switchOneOff);
            const Cut cutInPass = CutLevel(scene, false, switchOneOff);
            EXPECT_FALSE(cutInPass.prepared);
            EXPECT_EQ(prepared.afterFirstFrame, cutInPass.afterFirstFrame);
            EXPECT_EQ(prepared.afterObstaclesGone, cutInPass.afterObstaclesGone);
            // The gym's obstacles, and the lab's with a gate that breaks open as the zone starts.
            const std::string name = scene;
            if (name == "HighSchool_Zone1" || name == "HighSchool_Zone4") {
                EXPECT_TRUE(prepared.prepared);
            }
        }
}

}  // namespace
