// A level standing idle moves nothing of its HUD: after its first 1,200 frames, a further stretch of
// frames leaves the UI's layout version where it was, so the frame's layout pass has nothing to do.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/core/World.h"
#include "tests/world/IdleLevel.h"
#include "tests/world/LevelScene.h"
#include "tests/world/LevelScenes.h"

namespace {

// The UI elements whose own place, turn or size was set since `before` was taken.
std::string MovedSince(platform::World& world, const std::map<platform::Object*, uint64_t>& before) {
    std::string moved;
    world.ForEachObject(
        [&](platform::Object& o) {
            auto it = before.find(&o);
            if (o.IsUIElement() && it != before.end() && it->second != o.GetTransform().LocalVersion())
                moved += "\n  " + o.Path();
        },
        true);
    return moved;
}

TEST(IdleLevels, ALevelStandingIdleLaysOutNothingOfItsUI) {
    for (const char* scene : vovo::test::kLevelScenes) {
        SCOPED_TRACE(scene);
        vovo::test::SceneFixture f;
        ASSERT_TRUE(vovo::test::StandIdle(f, scene));
        // The house's tutorial card waits with its button pulsing, the one thing meant to move then;
        // the player puts it away as he would.
        if (platform::Object* card = f.Find("Canvas/Tutorial"); card && card->ActiveInHierarchy())
            vovo::test::Press(f, "Canvas/Tutorial/Got It", 2);
        std::map<platform::Object*, uint64_t> versions;
        f.World().ForEachObject([&](platform::Object& o) { versions[&o] = o.GetTransform().LocalVersion(); },
                                true);
        const uint64_t layout = f.World().LayoutVersion();
        f.Step(600);
        EXPECT_EQ(f.World().LayoutVersion(), layout)
            << "the UI's layout version moved in 600 idle frames; elements moved:"
            << MovedSince(f.World(), versions);
    }
}

}  // namespace
