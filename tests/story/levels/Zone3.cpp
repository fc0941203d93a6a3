#include "tests/story/levels/Levels.h"

#include <gtest/gtest.h>

#include "tests/story/levels/Checks.h"

namespace vovo::story {

// Zone 3 so far: its arrival (a continued game in zone 3 goes on here).
Level Zone3() {
    return {"zone 3",
            "HighSchool_Zone3",
            {
                WaitFor("zone 3's arrival hands over the controls", 60, CanMove),
            },
            nullptr};
}

}  // namespace vovo::story
