// A level loaded and left standing for its first 1,200 frames (the opening saves, talks and paths
// are over), its hero made unkillable so that no death reloads it in the stretch a test measures.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "core/flow/GameManager.h"
#include "tests/support/SceneFixture.h"

namespace vovo::test {

inline ::testing::AssertionResult StandIdle(SceneFixture& f, const char* scene) {
    std::string error;
    if (!f.World().LoadScene(scene, &error)) return ::testing::AssertionFailure() << error;
    if (BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get()) hero->Health = 1'000'000;
    f.Step(1200);
    return ::testing::AssertionSuccess();
}

}  // namespace vovo::test
