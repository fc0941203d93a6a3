/*
 * Builds the route's first level, which presses New Game until the house is the current scene and
 * then checks that neither a save nor an inventory record reads back.
 */
#include "tests/story/levels/Levels.h"

#include <gtest/gtest.h>

#include "core/save/SaveState.h"
#include "tests/story/levels/Checks.h"

namespace vovo::story {

Level Title() {
    return {"the title",
            "StartScreen",
            {PressButton("New Game starts the story in the house", 40, "Title Canvas/New Game",
                         InScene("PetesHouse"))},
            [](const Records& r) {
                EXPECT_FALSE(r.Save) << "New Game clears the save";
                EXPECT_FALSE(r.Inventory) << "New Game clears the inventory record";
            }};
}

}  // namespace vovo::story
