/*
 * Runs the navigation module through small loaded scenes and checks what it reports and where
 * objects end up. One group loads a prepared room for each test, then steps the world while agents
 * walk, obstacles switch on and off, and velocities are set by hand. Another feeds scene text with
 * bad navigation settings and checks the error string. The last loads a two-room scene written
 * inline and follows the tile cache on disk: built on the first load, read on the next, rebuilt
 * when its bytes or the geometry change. Those cache tests depend on the order of loads, since
 * each load finds the file the previous one left.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavCacheFile.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/navigation/Navigation.h"
#include "platform/navigation/NavigationWorld.h"
#include "tests/physics/ContactLog.h"
#include "tests/support/SceneFixture.h"

using namespace platform;

namespace {

// Each test gets a newly loaded room, so a moved object or a switched obstacle does not carry over
// to the next test. The expected numbers rest on the starting places: the hero at (-7, 0, 4) and
// the walker at (-5, 0, -6), with the wall between them and the positive x side.
class NavigationRoom : public ::testing::Test {
protected:
    void SetUp() override {
        vovo::test::ContactLog::Register();
        // A fatal failure here makes gtest skip the test body, so no test runs with hero or walker
        // still null.
        ASSERT_TRUE(f.LoadFixture("nav-room"));
        hero = f.Find("Hero");
        walker = f.Find("Walker");
    }
    // Dereferences the component straight away, so the object must exist and carry a NavAgent.
    NavAgent& Agent(Object* o) { return *o->GetComponent<NavAgent>(); }
    Vec3 At(Object* o) { return o->GetTransform().Position(); }
    // Distance on the ground plane only. Height is left out because a point on the mesh may lie
    // slightly above or below the floor, which the tests allow for separately with a 0.15
    // tolerance.
    static float Flat(const Vec3& a, const Vec3& b) { return glm::distance(Vec2(a.x, a.z), Vec2(b.x, b.z)); }

    vovo::test::SceneFixture f;
    Object* hero = nullptr;
    Object* walker = nullptr;
};

TEST_F(NavigationRoom, TheMeshIsBuiltFromStaticCollidersOnWalkableLayers) {
    ASSERT_TRUE(Navigation::HasMesh());
    Vec3 p;
    ASSERT_TRUE(Navigation::SamplePosition({-7, 0.3f, 4}, 0.5f, p));
    EXPECT_NEAR(p.y, 0, 0.15f);
    // The characters' own colliders are on a layer that is not walkable: they cut no hole.
    EXPECT_LT(Flat(p, {-7, 0, 4}), 0.01f);
    // Under the wall there is no floor to stand on.
    EXPECT_FALSE(Navigation::SamplePosition({0, 0, -2}, 0.3f, p));
    // The way to the far side goes through the gap at the end of the wall.
    std::vector<Vec3> corners;
    ASSERT_EQ(Navigation::CalculatePath({-5, 0, 0}, {5, 0, 0}, &corners), PathStatus::Complete);
    // Starts below any z in the room, so the first corner replaces it. A straight line from (-5,
    // 0, 0) to (5, 0, 0) would keep z at 0; a corner beyond 6 shows the path went round the end of
    // the wall.
    float furthest = -100;
    for (const Vec3& c : corners)
        furthest = std::max(furthest, c.z);
    EXPECT_GT(furthest, 6);
    EXPECT_NEAR(f.World().GetModule<NavigationWorld>()->Settings().AgentRadius, 0.4f, 1e-6f);
}

TEST_F(NavigationRoom, AnObstacleCutsTheWayWhileEnabledAndActive) {
    // Asks for the path afresh at each call between the same two points, so a changed answer can
    // only come from the obstacle. A blocked way gives Partial.
    auto status = [] { return Navigation::CalculatePath({-5, 0, 0}, {5, 0, 0}); };
    Object* gate = f.Find("Gate");
    auto* obstacle = gate->GetComponent<NavObstacle>();
    // Every change to the obstacle is followed by a step before the path is asked for, because the
    // hole is cut or filled while the world steps.
    f.Step();
    EXPECT_EQ(status(), PathStatus::Complete);
    obstacle->SetEnabled(true);
    f.Step();
    EXPECT_EQ(status(), PathStatus::Partial);
    obstacle->SetEnabled(false);
    f.Step();
    EXPECT_EQ(status(), PathStatus::Complete);
    obstacle->SetEnabled(true);
    gate->SetActive(false);
    f.Step();
    EXPECT_EQ(status(), PathStatus::Complete);
    gate->SetActive(true);
    f.Step();
    EXPECT_EQ(status(), PathStatus::Partial);
    // Moving the obstacle moves the hole.
    gate->GetTransform().SetPosition({-5, 1, 8});
    // The component is still enabled and its object active here, so only the new position can
    // explain the way being open again.
    f.Step();
    EXPECT_EQ(status(), PathStatus::Complete);
}

TEST_F(NavigationRoom, AnAgentWalksAroundACarvedObstacleAndStopsWithZeroVelocity) {
    NavAgent& agent = Agent(walker);
    const Vec3 goal(-5, 0, 4);
    f.Step();
    ASSERT_TRUE(agent.IsOnNavMesh());
    EXPECT_EQ(agent.Velocity(), Vec3(0)) << "an agent never sent anywhere stands still";
    ASSERT_TRUE(agent.SetDestination(goal));
    bool crossedPillar = false, arrived = false;
    int walking = 0, facing = 0;
    // The limit of 900 steps makes an agent that never arrives fail the arrival check below
    // instead of looping forever.
    for (int frame = 0; frame < 60 * 15 && !arrived; ++frame) {
        f.Step();
        Vec3 p = At(walker);
        // The pillar is taken as a band around (-5, -1), straight between the walker's start at z
        // -6 and the goal at z 4. Walking directly there would pass through it at x -5.
        if (std::abs(p.x + 5) < 3 && std::abs(p.z + 1) < 0.5f) crossedPillar = true;
        Vec3 v = agent.Velocity();
        // Frames at a speed of 1 or less are not counted, since the heading says little while the
        // agent is starting or braking.
        if (agent.HasPath() && glm::length(v) > 1) {
            ++walking;
            // It turns to face where it goes.
            if (math::Angle(walker->GetTransform().Forward(), Vec3(v.x, 0, v.z)) < 30) ++facing;
        }
        // The distance counts only once no path is pending. Being within the stopping distance is
        // not enough either: the path must be gone or the velocity exactly zero, so the loop does
        // not end on an agent that is still sliding.
        arrived = !agent.PathPending() && agent.RemainingDistance() <= agent.StoppingDistance() &&
                  (!agent.HasPath() || agent.Velocity() == Vec3(0));
    }
    EXPECT_GT(walking, 60);
    // Allows a quarter of the walking frames for turning: with 200 walking frames, more than 150
    // must face the way of travel.
    EXPECT_GT(facing, walking * 3 / 4);
    EXPECT_FALSE(crossedPillar);
    ASSERT_TRUE(arrived);
    EXPECT_LE(Flat(At(walker), goal), 0.5f + 0.05f);
    Vec3 stop = At(walker);
    f.Step(30);
    EXPECT_EQ(agent.Velocity(), Vec3(0));
    EXPECT_LT(Flat(At(walker), stop), 0.01f);
}

TEST_F(NavigationRoom, AnAgentCarriesItsObjectsCollidersIntoTriggers) {
    ASSERT_TRUE(Agent(walker).SetDestination({-5, 0, 4}));
    f.StepSeconds(12);
    // The walker is moved by its agent alone, so an entry heard by the zone shows that the
    // collider followed the object.
    auto heard = vovo::test::HeardBy(f.Find("Zone"));
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "enter Walker");
}

TEST_F(NavigationRoom, AVelocitySetEachFrameMovesTheHeroAlongTheMeshAndNotThroughWalls) {
    NavAgent& agent = Agent(hero);
    f.Step();
    // One second of steps at 2 units per second takes the hero from z 4 to z 2. The velocity is
    // set again before every step because it holds for one step only.
    for (int i = 0; i < 60; ++i) {
        agent.SetVelocity({0, 0, -2});
        f.Step();
    }
    EXPECT_NEAR(At(hero).z, 2, 0.1f);
    EXPECT_NEAR(At(hero).x, -7, 0.05f);
    // Unhindered, three seconds at 4 units per second would carry him from x -7 to x 5. The wall
    // near x 0 must hold him between -1.5 and -0.5.
    for (int i = 0; i < 60 * 3; ++i) {
        agent.SetVelocity({4, 0, 0});
        // The velocity reads back at once, before the step that uses it.
        EXPECT_EQ(agent.Velocity(), Vec3(4, 0, 0));
        f.Step();
    }
    EXPECT_LT(At(hero).x, -0.5f) << "the wall stops him";
    EXPECT_GT(At(hero).x, -1.5f);
    // No override: he stops at once.
    f.Step();
    EXPECT_EQ(agent.Velocity(), Vec3(0));
    Vec3 stop = At(hero);
    f.Step(10);
    EXPECT_LT(Flat(At(hero), stop), 0.01f);
}

TEST_F(NavigationRoom, ADisabledAgentIgnoresOrdersAndReEnablingPlacesItWhereItsObjectIs) {
    NavAgent& agent = Agent(hero);
    f.Step();
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.SetDestination({-5, 0, 5}));
    agent.SetVelocity({3, 0, 0});
    // Steps after both orders, so a velocity kept by the disabled agent would show up as movement.
    f.Step(30);
    EXPECT_LT(Flat(At(hero), {-7, 0, 4}), 1e-4f);
    EXPECT_EQ(agent.Velocity(), Vec3(0));

    // Teleported to the far side of the wall while off, then back on.
    hero->GetTransform().SetPosition({5, 0, -5});
    agent.SetEnabled(true);
    // No step comes between enabling and this check: the agent is placed on the mesh inside
    // SetEnabled, at the object's current position.
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_LT(Flat(At(hero), {5, 0, -5}), 0.01f);
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    f.StepSeconds(3);
    EXPECT_LT(Flat(At(hero), {5, 0, 0}), 0.1f);

    // A position written by code while the agent is on sticks.
    hero->GetTransform().SetPosition({7, 0, 3});
    f.Step(5);
    EXPECT_LT(Flat(At(hero), {7, 0, 3}), 0.01f);

    // Parked far away: off the mesh, and orders are ignored.
    agent.SetEnabled(false);
    hero->GetTransform().SetPosition({10000, 0, 10000});
    agent.SetEnabled(true);
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({5, 0, 0}));
    agent.SetVelocity({1, 0, 0});
    f.Step(5);
    // Compared exactly, since an agent off the mesh must not write its object's position at all.
    EXPECT_EQ(At(hero), Vec3(10000, 0, 10000));
    EXPECT_EQ(agent.Velocity(), Vec3(0));
}

TEST_F(NavigationRoom, AnAgentThatDoesNotWritePositionsLeavesItsObjectAlone) {
    NavAgent& agent = Agent(walker);
    agent.SetUpdatePosition(false);
    ASSERT_TRUE(agent.SetDestination({-5, 0, 4}));
    f.StepSeconds(1);
    // The object has to stay at its starting place while the agent's own velocity shows that it is
    // moving.
    EXPECT_LT(Flat(At(walker), {-5, 0, -6}), 1e-4f);
    EXPECT_GT(glm::length(agent.Velocity()), 0.5f) << "the agent itself walks on";
}

TEST(NavigationSettings, BadSettingsFailTheLoadNamingTheKey) {
    // Setting is pasted in unquoted as the value of "navigation", so it may be any JSON, even a
    // bare number. Expected is a piece of text the load error must contain.
    struct Case {
        const char* Setting;
        const char* Expected;
    } cases[] = {
        {R"(5)", "expected an object"},
        {R"({"agentRadius": 0})", "agentRadius"},
        {R"({"agentSlope": 120})", "agentSlope"},
        {R"({"tileSize": 3})", "tileSize"},
        {R"({"tileSize": 32.5})", "tileSize"},
        {R"({"walkableLayers": ["Nowhere"]})", "unknown layer \"Nowhere\""},
        {R"({"walkableLayers": "Default"})", "walkableLayers"},
        {R"({"agentRaduis": 0.5})", "agentRaduis"},
    };
    vovo::test::SceneFixture f;
    for (const Case& c : cases) {
        // For the first case this gives {"settings": {"navigation": 5}, "objects": []}.
        std::string scene =
            std::string(R"({"settings": {"navigation": )") + c.Setting + R"(}, "objects": []})";
        std::string error;
        EXPECT_FALSE(f.World().LoadSceneFromText(scene, "Bad", &error)) << c.Setting;
        EXPECT_NE(error.find("navigation"), std::string::npos) << error;
        EXPECT_NE(error.find(c.Expected), std::string::npos) << c.Setting << " gave: " << error;
    }
    std::string error;
    // A valid setting loads through the same path, which shows that the refusals above come from
    // the values and not from the shape of the scene.
    EXPECT_TRUE(f.World().LoadSceneFromText(
        R"({"settings": {"navigation": {"cellSize": 0.25}}, "objects": []})", "Good", &error))
        << error;
    EXPECT_FALSE(Navigation::HasMesh()) << "nothing to walk on";
}

}  // namespace

namespace {

// Two rooms joined by a doorway, and a hero whose own capsule and agent stand in the doorway.
const char* kTwoRooms = R"({
  "settings": {"navigation": {"walkableLayers": ["Default"]}},
  "objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "Size": [20, 1, 10]}]},
    {"name": "WallA", "position": [0, 1, -3], "components": [{"type": "BoxCollider", "Size": [0.4, 2, 4]}]},
    {"name": "WallB", "position": [0, 1, 3], "components": [{"type": "BoxCollider", "Size": [0.4, 2, 4]}]},
    {"name": "Hero", "position": [0, 0, 0.3], "components": [
      {"type": "CapsuleCollider", "Center": [0, 1, 0], "Radius": 0.4, "Height": 2},
      {"type": "NavAgent"}]},
    {"name": "Crate", "position": [6, 0.5, 0], "components": [
      {"type": "BoxCollider", "Size": [1, 1, 1]}, {"type": "Rigidbody"}]}
  ]})";

// The file is named after the scene, so the name here must match the one the tests pass to
// LoadText.
std::string CacheFile(vovo::test::SceneFixture&) {
    return Files::DataPath() + "/navigation/TwoRooms.tiles";
}

TEST(NavigationBuild, AgentsAndFallingBodiesAreNoGroundSoTheHeroIsNotPushedWhenTheSceneStarts) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(kTwoRooms, "TwoRooms"));
    f.Step(30);
    Vec3 at = f.Find("Hero")->GetTransform().Position();
    // The doorway runs from z -1 to z 1 and the hero stands in it at z 0.3. Had his own capsule
    // cut a hole in the mesh, his agent would have been moved to its edge.
    EXPECT_LT(glm::distance(Vec2(at.x, at.z), Vec2(0, 0.3f)), 0.05f);
    // Where the crate stands the floor is still walkable.
    Vec3 p;
    ASSERT_TRUE(Navigation::SamplePosition({6, 0, 0}, 0.3f, p));
    EXPECT_NEAR(p.y, 0, 0.15f);
}

TEST(NavigationBuild, ALoadOfTheSameGeometryReadsTheTileCacheAndADamagedOrStaleOneIsRebuilt) {
    vovo::test::SceneFixture f;
    auto nav = [&] { return f.World().GetModule<NavigationWorld>(); };
    auto path = [] {
        std::vector<Vec3> corners;
        EXPECT_EQ(Navigation::CalculatePath({-5, 0, 0}, {5, 0, 0}, &corners), PathStatus::Complete);
        return corners;
    };
    ASSERT_TRUE(f.LoadText(kTwoRooms, "TwoRooms"));
    EXPECT_FALSE(nav()->LastBuildFromCache());
    ASSERT_TRUE(Files::Exists(CacheFile(f)));
    std::vector<Vec3> built = path();

    // Same text and same name, so this load must find the tiles just written. The corners are then
    // compared one by one with those of the built mesh.
    ASSERT_TRUE(f.LoadText(kTwoRooms, "TwoRooms"));
    EXPECT_TRUE(nav()->LastBuildFromCache());
    std::vector<Vec3> cached = path();
    ASSERT_EQ(cached.size(), built.size());
    for (size_t i = 0; i < built.size(); ++i)
        EXPECT_LT(glm::distance(cached[i], built[i]), 1e-5f);

    auto bytes = *Files::ReadAll(CacheFile(f));
    // Changes one byte in the middle and leaves the stored checksum as it was, so the two no
    // longer agree.
    bytes[bytes.size() / 2] ^= 0x5a;
    ASSERT_TRUE(Files::WriteAll(CacheFile(f), bytes));
    // Clears the earlier lines so that the check below sees only this load. A damaged cache is an
    // ordinary rebuild and must not be logged as an error.
    f.Log().Clear();
    ASSERT_TRUE(f.LoadText(kTwoRooms, "TwoRooms"));
    EXPECT_FALSE(nav()->LastBuildFromCache()) << "damaged";
    EXPECT_EQ(path().size(), built.size());
    for (const LogLine& line : f.Log().Lines())
        EXPECT_NE(line.Level, LogLevel::Error) << line.Text;

    // The same scene with the doorway walled up: the old tiles are stale.
    std::string closed = kTwoRooms;
    // Replaces the first match, WallA, whose size text is 11 characters long. Centred on z -3 with
    // a depth of 10 it reaches z 2, past the near end of WallB at z 1, which closes the doorway.
    closed.replace(closed.find("[0.4, 2, 4]"), 11, "[0.4, 2, 10]");
    ASSERT_TRUE(f.LoadText(closed, "TwoRooms"));
    EXPECT_FALSE(nav()->LastBuildFromCache()) << "stale";
    EXPECT_NE(Navigation::CalculatePath({-5, 0, 0}, {5, 0, 0}), PathStatus::Complete);
}

// The leading fields of the navigation library's mesh tile header, as its tiles lay them out.
struct MeshHeader {
    // Copied to and from the file with memcpy, so the order and the four-byte size of each field
    // must match the bytes.
    int magic, version, x, y, layer;
    unsigned userId;
    int polyCount, vertCount, maxLinkCount, detailMeshCount, detailVertCount, detailTriCount, bvNodeCount,
        offMeshConCount, offMeshBase;
};
constexpr size_t kMeshHeaderSize = 100;  // the whole header: the fields above, then 11 floats
constexpr size_t kLayerWidthAt = 48;     // in a tile layer's header: 5 ints, 6 floats, 2 shorts

// Where the tiles stand in a cache file: each tile layer's and each mesh tile's first byte and size.
struct CacheMap {
    std::vector<std::pair<size_t, uint32_t>> Layers, MeshTiles;
};

// Walks the file from front to back and notes offsets, not pointers, so they hold for any copy of
// the same file. With one tile: the tile count is at 16, 8 bytes are skipped from 20, the layer
// count is at 28, the first size at 32, and the first layer's bytes start at 36.
CacheMap MapOf(const std::vector<uint8_t>& file) {
    CacheMap map;
    size_t at = 16;
    // Reads four bytes and moves on, so each call's place in the sequence matters. A size must be
    // read before the position is recorded.
    auto u32 = [&] {
        uint32_t v;
        std::memcpy(&v, file.data() + at, 4);
        at += 4;
        return v;
    };
    for (uint32_t tiles = u32(), t = 0; t < tiles; ++t) {
        at += 8;
        for (uint32_t n = u32(), k = 0; k < n; ++k) {
            uint32_t size = u32();
            map.Layers.push_back({at, size});
            at += size;
        }
    }
    for (uint32_t n = u32(), k = 0; k < n; ++k) {
        uint32_t size = u32();
        map.MeshTiles.push_back({at, size});
        at += size;
    }
    return map;
}

// The file as anyone can write it: the checksum made good again.
void Reseal(std::vector<uint8_t>& file) {
    // The last 8 bytes hold the checksum of everything before them, so they are left out of the
    // sum.
    uint64_t sum = NavCacheChecksum(file.data(), file.size() - 8);
    std::memcpy(file.data() + file.size() - 8, &sum, 8);
}

// The type is named at the call because it sets how many bytes are written: Poke<uint16_t> with
// 60000 changes two bytes, where a plain int would overwrite four. The copy also works at offsets
// that are not aligned.
template <class T>
void Poke(std::vector<uint8_t>& file, size_t at, T value) {
    std::memcpy(file.data() + at, &value, sizeof value);
}

TEST(NavigationBuild, ACachedTileWhoseCountsDisagreeWithItsBytesOrEachOtherIsBuiltAgainNotTrusted) {
    std::string scene = kTwoRooms;
    // The last ']' closes the objects array, so the post becomes its final entry. It stands at z
    // 2, clear of the straight way along z 0.
    scene.insert(scene.rfind(']'), R"(, {"name": "Post", "position": [-5, 1, 2],
      "components": [{"type": "NavObstacle", "Shape": "Box", "Size": [1, 2, 1]}]})");
    vovo::test::SceneFixture f;
    auto nav = [&] { return f.World().GetModule<NavigationWorld>(); };
    ASSERT_TRUE(f.LoadText(scene, "TwoRooms"));
    const std::vector<uint8_t> good = *Files::ReadAll(CacheFile(f));
    const CacheMap map = MapOf(good);
    ASSERT_FALSE(map.MeshTiles.empty());
    ASSERT_FALSE(map.Layers.empty());
    const size_t tile = map.MeshTiles[0].first, layer = map.Layers[0].first;
    MeshHeader header;
    std::memcpy(&header, good.data() + tile, sizeof header);
    ASSERT_GT(header.polyCount, 0);
    // Vertices follow the header at 12 bytes each, three floats, and the polygons come after them.
    const size_t polys = tile + kMeshHeaderSize + 12 * size_t(header.vertCount);

    struct Case {
        const char* Name;
        std::function<void(std::vector<uint8_t>&)> Craft;
    };
    // Makes an edit that adds delta to one header field. The inner lambda captures by copy because
    // it runs later, when the parameters of this call are gone.
    auto count = [&](int MeshHeader::*field, int delta) {
        return [=](std::vector<uint8_t>& file) {
            MeshHeader h;
            std::memcpy(&h, file.data() + tile, sizeof h);
            h.*field += delta;
            std::memcpy(file.data() + tile, &h, sizeof h);
        };
    };
    // Each edit changes one fact and leaves the file's length alone. In a polygon record the
    // vertex indices start at byte 4 and take 12 bytes, so the neighbours start at byte 16.
    const Case cases[] = {
        {"off-mesh links", count(&MeshHeader::offMeshConCount, 1)},
        {"vertices", count(&MeshHeader::vertCount, 1)},
        {"fewer vertices", count(&MeshHeader::vertCount, -1)},
        {"polygons", count(&MeshHeader::polyCount, 1)},
        {"links", count(&MeshHeader::maxLinkCount, 3)},
        {"no links", count(&MeshHeader::maxLinkCount, -header.maxLinkCount)},
        {"detail meshes", count(&MeshHeader::detailMeshCount, 1)},
        {"detail vertices", count(&MeshHeader::detailVertCount, 1)},
        {"detail triangles", count(&MeshHeader::detailTriCount, 1)},
        {"bounding-volume nodes", count(&MeshHeader::bvNodeCount, 2)},
        {"a negative count", count(&MeshHeader::detailTriCount, -(1 << 30))},
        {"the off-mesh base", count(&MeshHeader::offMeshBase, -1)},
        {"an off-mesh base and count whose sum wraps",
         [&](std::vector<uint8_t>& file) {
             // Each value alone fits in an int, but their sum of about 4,000,000,000 is past
             // 2,147,483,647, so a check that adds them in 32 bits would see a negative number.
             count(&MeshHeader::offMeshBase, 2000000000)(file);
             count(&MeshHeader::offMeshConCount, 2000000000)(file);
         }},
        {"the magic", count(&MeshHeader::magic, 1)},
        {"the version", count(&MeshHeader::version, 1)},
        {"a tile off the grid", count(&MeshHeader::x, 1000)},
        {"a polygon's vertex past the vertices",
         [&](std::vector<uint8_t>& file) { Poke<uint16_t>(file, polys + 4, 60000); }},
        {"a polygon's neighbour past the polygons",
         [&](std::vector<uint8_t>& file) { Poke<uint16_t>(file, polys + 4 + 12, 0x7fff); }},
        {"a polygon's detail mesh with no triangles",
         [&](std::vector<uint8_t>& file) {
             // Skips the polygons at 32 bytes each and the links at 12 to reach the first detail
             // mesh, whose triangle count is its byte 9. With 10 polygons and 20 links that is 320
             // + 240 + 9 = 569 bytes past the first polygon.
             file[polys + 32 * size_t(header.polyCount) + 12 * size_t(header.maxLinkCount) + 9] = 0;
         }},
        {"a layer's magic", [&](std::vector<uint8_t>& file) { Poke<int>(file, layer, 0); }},
        {"a layer's width", [&](std::vector<uint8_t>& file) { file[layer + kLayerWidthAt] ^= 0x40; }},
        {"a layer's last cell joined to one past the edge",
         [&](std::vector<uint8_t>& file) { file[layer + map.Layers[0].second - 1] |= 0x2; }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> file = good;
        c.Craft(file);
        // Must come after the edit. With the checksum matching again, the tile can only be turned
        // down for its contents.
        Reseal(file);
        ASSERT_TRUE(Files::WriteAll(CacheFile(f), file));
        f.Log().Clear();
        ASSERT_TRUE(f.LoadText(scene, "TwoRooms")) << c.Name;
        EXPECT_FALSE(nav()->LastBuildFromCache()) << c.Name;
        EXPECT_EQ(Navigation::CalculatePath({-5, 0, 0}, {5, 0, 0}), PathStatus::Complete) << c.Name;
        f.Step(3);
        for (const LogLine& line : f.Log().Lines())
            EXPECT_LT(line.Level, LogLevel::Warning) << c.Name << ": " << line.Text;
        // The rebuilt file must equal the first one byte for byte, so building the same scene
        // twice has to give identical output.
        EXPECT_TRUE(*Files::ReadAll(CacheFile(f)) == good) << c.Name << ": the cache is written again";
    }
    // The same bytes resealed unchanged are trusted.
    std::vector<uint8_t> file = good;
    // Resealing an unchanged copy must still allow a cache read; otherwise every case above would
    // pass merely because of the resealing.
    Reseal(file);
    ASSERT_TRUE(Files::WriteAll(CacheFile(f), file));
    ASSERT_TRUE(f.LoadText(scene, "TwoRooms"));
    EXPECT_TRUE(nav()->LastBuildFromCache());
}

}  // namespace
