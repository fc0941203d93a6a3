/*
 * Small scenes written as text exercise the shared helpers for walking hierarchies, changing
 * layers, reading input points, logging missing references and judging whether an agent has
 * arrived. Input and agents change over frames, so those tests step the world between an action
 * and its check.
 */
#include <gtest/gtest.h>

#include "core/flow/GameUtils.h"
#include "platform/navigation/NavAgent.h"
#include "tests/support/SceneFixture.h"

using namespace platform;

namespace {

std::vector<std::string> Names(const std::vector<Object*>& objects) {
    std::vector<std::string> out;
    for (auto* o : objects)
        out.push_back(o->Name());
    return out;
}

// The starting object is in neither list, and the inactive C is still found. Depth first means
// that C, below B, comes before B's sibling D.
TEST(GameUtils, HierarchyWalksGoDepthFirstAndNearestParentFirst) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(R"([
      {"name": "A", "children": [
        {"name": "B", "children": [{"name": "C", "active": false}]},
        {"name": "D"}]}
    ])"));
    Object* a = f.Find("A");
    EXPECT_EQ(Names(GameUtils::GetAllChildrenRecursive(*a)), (std::vector<std::string>{"B", "C", "D"}));
    Object* c = a->GetTransform().Find("B/C");
    EXPECT_EQ(Names(GameUtils::GetAllParentsRecursive(*c)), (std::vector<std::string>{"B", "A"}));
    EXPECT_TRUE(GameUtils::GetAllParentsRecursive(*a).empty());
    // Unlike the walks above, this one includes the object it is given: A gets the layer along
    // with its descendants.
    GameUtils::SetLayerRecursive(*a, 9);
    for (Object* o : {a, c, f.Find("D")})
        EXPECT_EQ(o->Layer(), 9);
    EXPECT_EQ(GameUtils::Flatten({1, 2, 3}), Vec3(1, 0, 3));
}

TEST(GameUtils, InputPointsAreTheTouchesInOrderThenTheHeldMouse) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(R"([{"name": "Empty"}])"));
    f.Input().TouchDown(0, {10, 20});
    f.Input().TouchDown(1, {30, 40});
    f.Input().MouseDown({50, 60});
    // Pressed and released input is read after a step, which lets the frame take it in. Releasing
    // the mouse drops only the last point and leaves the two touches.
    f.Step();
    EXPECT_EQ(GameUtils::GetInputPoints(), (std::vector<Vec2>{{10, 20}, {30, 40}, {50, 60}}));
    f.Input().MouseUp();
    f.Step();
    EXPECT_EQ(GameUtils::GetInputPoints().size(), 2u);
}

// The pointer is only tested for null, so any address will do. A present reference leaves no line,
// a missing one is logged as an error under the name passed in.
TEST(GameUtils, LogIfNullNamesTheMissingReference) {
    vovo::test::SceneFixture f;
    int something = 0;
    GameUtils::LogIfNull(&something, "Present");
    GameUtils::LogIfNull(nullptr, "GamePanel");
    EXPECT_FALSE(f.Log().Contains("Present"));
    EXPECT_TRUE(f.Log().Contains("GamePanel is NULL", LogLevel::Error));
}

TEST(GameUtils, AnAgentHasArrivedOnlyOnceItStandsWithinItsStoppingDistanceAtRest) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(R"({
      "settings": {"navigation": {"agentRadius": 0.4, "agentHeight": 2, "walkableLayers": ["Default"]}},
      "objects": [
        {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "Size": [20, 1, 20]}]},
        {"name": "Walker", "layer": "Characters", "position": [-5, 0, -6], "components": [
          {"type": "CapsuleCollider", "Center": [0, 1, 0], "Radius": 0.4, "Height": 2},
          {"type": "NavAgent", "Speed": 3.5, "StoppingDistance": 0.5}]}
      ]})"));
    auto* agent = f.Find("Walker")->GetComponent<NavAgent>();
    f.Step();
    EXPECT_TRUE(GameUtils::HasNavMeshAgentArrived(*agent));  // no path: arrived
    ASSERT_TRUE(agent->SetDestination({5, 0, -6}));
    // After five frames the agent has covered a small part of its 10 units, so it is still under
    // way.
    f.Step(5);
    EXPECT_FALSE(GameUtils::HasNavMeshAgentArrived(*agent));  // still walking
    // At 3.5 units a second, the 9.5 units up to the stopping distance take about 2.7 s, so six
    // seconds leave ample time to slow down and come to rest.
    f.StepSeconds(6);
    EXPECT_TRUE(GameUtils::HasNavMeshAgentArrived(*agent));
    EXPECT_EQ(agent->Velocity(), Vec3(0));
}

}  // namespace
