/*
 * Takes a snapshot of the save records on disk, lists the levels in story order, and uses both to
 * tell where a continued game goes on.
 */
#include "tests/story/Route.h"

#include <algorithm>

#include "tests/story/levels/Levels.h"

namespace vovo::story {

// ---- the records --------------------------------------------------------------------------

Records Records::Read() {
    Records r;
    r.Save = SaveState::LoadSaveState();
    r.Inventory = InventoryState::LoadInventoryState();
    // A scene whose record does not load is left out, so Scenes can be shorter than sceneNames and
    // is searched by name.
    for (std::string_view name : SceneState::sceneNames)
        if (auto scene = SceneState::LoadSceneState(name)) r.Scenes.push_back(*scene);
    return r;
}

const SceneState* Records::Scene(const std::string& name) const {
    for (const SceneState& s : Scenes)
        if (s.SceneName == name) return &s;
    return nullptr;
}

bool Records::Carries(ConsumableItemType type) const {
    if (!Inventory) return false;
    return std::any_of(Inventory->ConsumableItemCounts.begin(), Inventory->ConsumableItemCounts.end(),
                       [type](const ConsumableItemCount& c) { return c.Type == type; });
}

std::vector<Level> Route() {
    return {Title(), House(), Gym(),         Zone2(),       Zone2North(), Zone3(),
            Zone4(), Zone5(), Zone4Visit2(), Zone5Visit2(), Zone6()};
}

// The first level in route order that plays in the scene and is not behind wins. HighSchool_Zone2
// gives index 3 until the basement is recorded unlocked, then 4; an unknown scene gives 0, the
// title.
size_t LevelOfScene(const std::vector<Level>& route, const std::string& scene, const Records& records) {
    for (size_t i = 0; i < route.size(); ++i)
        if (route[i].Scene == scene && !(route[i].Behind && route[i].Behind(records))) return i;
    return 0;
}

}  // namespace vovo::story
