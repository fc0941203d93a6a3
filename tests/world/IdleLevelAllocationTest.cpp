// A level standing idle allocates nothing in its frames: after its first 1,200 frames (the opening
// saves, talks and paths are over), a further stretch of frames takes nothing from the heap.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/AllocationCount.h"
#include "tests/world/IdleLevel.h"
#include "tests/world/LevelScenes.h"

namespace {

TEST(IdleLevels, ALevelStandingIdleAllocatesNothingInItsFrames) {
    if (!vovo::test::CountingAllocations()) GTEST_SKIP() << "this build cannot count allocations";
    const uint64_t start = vovo::test::Allocations();
    void* volatile probe = std::malloc(64);
    std::free(probe);
    ASSERT_EQ(vovo::test::Allocations() - start, 1u) << "the counter sees an allocation";
    for (const char* scene : vovo::test::kLevelScenes) {
        SCOPED_TRACE(scene);
        vovo::test::SceneFixture f;
        ASSERT_TRUE(vovo::test::StandIdle(f, scene));
        const uint64_t before = vovo::test::Allocations();
        f.Step(600);
        EXPECT_EQ(vovo::test::Allocations() - before, 0u) << "allocations in 600 idle frames";
    }
}

}  // namespace
