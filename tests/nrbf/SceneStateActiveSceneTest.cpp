// The scene record without a name is the active scene's.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/save/SceneState.h"
#include "tests/support/SceneFixture.h"

// Saves a record for PetesHouse while that scene is loaded, flushes before looking for its file on
// disk, then saves one for HighSchool_Zone1 and expects the load without a name to still return
// the first.
TEST(SceneStateActiveScene, LoadingInPetesHouseReadsPetesHouseSceneFile) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText("[]", "PetesHouse"));
    SceneState house;
    house.SceneName = "PetesHouse";
    house.EnabledConsumableItems = {"Banana"};
    SceneState::Save(house);
    platform::Files::Flush();
    EXPECT_TRUE(std::filesystem::exists(f.DataDir() + "/PetesHouse_scene.txt"));
    EXPECT_EQ(SceneState::LoadSceneState(), house);

    SceneState other;
    other.SceneName = "HighSchool_Zone1";
    SceneState::Save(other);
    EXPECT_EQ(SceneState::LoadSceneState(), house);
}
