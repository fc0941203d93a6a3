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

// The developer scene plays: dragging the stick walks the hero; the keyboard axes do too.
TEST(GameScenes, TheStickAndTheKeyboardWalkTheHeroInTheCharacterTestScene) {
    vovo::test::SceneFixture f;
    std::string error;
    ASSERT_TRUE(f.World().LoadScene("CharacterTestScene", &error)) << error;
    f.Step(30);
    Object* hero = f.Find("Vovo");
    ASSERT_NE(hero, nullptr);
    Vec3 start = hero->GetTransform().Position();
    f.Input().TouchDown(0, {200, 200});  // the stick's centre
    f.Step();
    f.Input().TouchMove(0, {200, 260});
    f.StepSeconds(1);
    f.Input().TouchUp(0);
    f.Step(5);
    Vec3 walked = hero->GetTransform().Position() - start;
    EXPECT_GT(glm::length(Vec3(walked.x, 0, walked.z)), 1.0f);

    start = hero->GetTransform().Position();
    f.StepSeconds(1);  // let go: he stops
    EXPECT_LT(glm::length(hero->GetTransform().Position() - start), 0.3f);
    f.Input().SetAxis("Horizontal", 1);
    f.StepSeconds(1);
    f.Input().SetAxis("Horizontal", 0);
    walked = hero->GetTransform().Position() - start;
    EXPECT_GT(glm::length(Vec3(walked.x, 0, walked.z)), 1.0f);
}

}  // namespace
