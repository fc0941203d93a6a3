// Route: the story in order, as levels of goals, each level with the checks of its records on disk.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/save/InventoryState.h"
#include "core/save/SaveState.h"
#include "core/save/SceneState.h"
#include "tests/story/Goals.h"

namespace vovo::story {

// The records as the strict reader reads them back from the data folder.
struct Records {
    std::optional<SaveState> Save;
    std::optional<InventoryState> Inventory;
    std::vector<SceneState> Scenes;

    static Records Read();
    const SceneState* Scene(const std::string& name) const;
    bool Carries(ConsumableItemType type) const;
};

struct Level {
    std::string Name;
    std::string Scene;  // where it is played; the title's level starts the game
    std::vector<Goal> Goals;
    // Checks the records once its last goal is reached (adds test failures).
    std::function<void(const Records&)> Check;
    // True when the records show the level already played (a scene visited twice has a level a visit).
    std::function<bool(const Records&)> Behind;
};

std::vector<Level> Route();
// The level a continued game goes on with: the one played in the scene it opened.
size_t LevelOfScene(const std::vector<Level>& route, const std::string& scene, const Records& records);

}  // namespace vovo::story
