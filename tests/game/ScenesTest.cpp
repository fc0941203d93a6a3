#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/SceneFixture.h"

using namespace platform;

namespace {

// Every scene of the game loads through the strict loader and runs for two seconds without an
// error line.
TEST(GameScenes, EverySceneLoadsAndRunsWithoutErrors) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VOVO_CONTENT_DIR) + "/scenes")) {
        std::string file = entry.path().filename().string();
        const std::string suffix = ".scene.json";
        if (file.size() > suffix.size() &&
            file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(file.substr(0, file.size() - suffix.size()));
    }
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        vovo::test::SceneFixture f;
        std::string error;
        ASSERT_TRUE(f.World().LoadScene(name, &error)) << name << ": " << error;
        f.Step(120);
        for (const auto& line : f.Log().Lines())
            EXPECT_NE(line.Level, LogLevel::Error) << name << ": " << line.Text;
    }
}

}  // namespace
