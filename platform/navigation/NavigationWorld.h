// NavigationWorld: the engine module behind agents and obstacles. When a scene loads it builds the
// scene's navigation mesh (a tiled mesh whose tiles are rebuilt when obstacles cut or close holes);
// each navigation pass it applies obstacle changes, moves the agents as one crowd and writes their
// objects' positions.
//
// Scene setting "navigation" (all optional; see scenes/README.md):
//   {"agentRadius": 0.4, "agentHeight": 2, "agentClimb": 0.4, "agentSlope": 45,
//    "cellSize": 0.2, "cellHeight": 0.1, "tileSize": 64, "walkableLayers": ["Default", "Ground"]}
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/navigation/Navigation.h"

namespace platform {

class NavAgent;
class NavObstacle;

struct NavSettings {
    float AgentRadius = 0.4f;  // [Limit: > 0] metres
    float AgentHeight = 2;     // [Limit: > 0] metres
    float AgentClimb = 0.4f;   // [Limit: >= 0] highest step walked up, metres
    float AgentSlope = 45;     // [Limit: 0..90] steepest walkable slope, degrees
    float CellSize = 0.2f;     // [Limit: > 0] metres across a voxel
    float CellHeight = 0.1f;   // [Limit: > 0] metres up a voxel
    int TileSize = 64;         // [Limit: 16..255] voxels along a tile's side
    uint32_t WalkableLayers = 0xFFFFFFFFu;

    // Reads the setting's value; an invalid node gives the defaults.
    static NavSettings From(const DataNode& node);
};

class NavigationWorld final : public Module {
public:
    explicit NavigationWorld(World& world);
    ~NavigationWorld() override;

    bool ClaimsSetting(std::string_view key) const override { return key == "navigation"; }
    void CheckSetting(std::string_view key, const DataNode& value, LoadContext& ctx) override;
    void OnSceneLoaded() override;
    void OnSceneUnloaded() override;
    void OnSceneCreated() override;
    void Step(FramePass pass) override;

    // Builds the mesh from world-space triangles (x, y, z per vertex; three indices per triangle).
    // False, and no mesh, when there is nothing walkable. With a cache name, the tile layers are
    // kept in the data folder ("navigation/<name>.tiles") under a hash of the triangles and the
    // settings, and a later build of the same geometry reads them instead of rasterising.
    bool Build(const NavSettings& settings, const std::vector<float>& verts, const std::vector<int>& tris,
               const std::string& cacheName = "");
    bool HasMesh() const;
    // Why the last build made no mesh from walkable geometry; empty when it made one, or when there
    // was nothing walkable (a title screen needs no mesh).
    const std::string& LastBuildError() const { return buildError_; }
    bool SceneLoadFailed(std::string* why) const override;
    double LastBuildSeconds() const { return buildSeconds_; }
    bool LastBuildFromCache() const { return lastFromCache_; }
    // The library's own crowd update in the last navigation pass, for the benches.
    double LastCrowdUpdateSeconds() const { return crowdSeconds_; }
    const NavSettings& Settings() const { return settings_; }

    bool SamplePosition(const Vec3& point, float maxDistance, Vec3& onMesh) const;
    PathStatus CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>* corners) const;

    // From the components.
    void AddAgent(NavAgent& a);
    void RemoveAgent(NavAgent& a);
    bool PlaceAgent(NavAgent& a, const Vec3& position);
    bool RequestDestination(NavAgent& a, const Vec3& target);
    void AgentParamsChanged(NavAgent& a);
    Vec3 AgentVelocity(const NavAgent& a) const;
    bool AgentPathPending(const NavAgent& a) const;
    bool AgentHasPath(const NavAgent& a) const;
    float AgentRemainingDistance(const NavAgent& a) const;
    void AddObstacle(NavObstacle& o);
    void RemoveObstacle(NavObstacle& o);

    // The holes of the obstacles standing at the load are cut then into a copy of the tile cache,
    // and the first pass swaps them in when those obstacles are unchanged. For the tests that
    // compare this with the pass cutting them itself: whether the first pass used them, and a
    // way to forget them.
    bool FirstCutWasPrepared() const { return firstCutPrepared_; }
    void ForgetPreparedCut();
    // A hash of every mesh tile's reference and bytes, links included.
    uint64_t MeshDigest() const;

private:
    struct ObstacleRequest;
    ObstacleRequest RequestFor(const NavObstacle& o) const;
    // Cuts the holes of new, moved and removed obstacles into the tiles under them.
    void PlaceObstacles();
    void PrepareFirstCut();
    bool UsePreparedCut();
    // False for a hole the tile cache cannot cut in bounded time (not finite, or too many tiles).
    bool ObstacleFits(const Vec3& center, float reach, float height) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
    NavSettings settings_;
    double buildSeconds_ = 0;
    double crowdSeconds_ = 0;
    bool lastFromCache_ = false;
    bool firstCutPrepared_ = false;
    std::string buildError_;
    bool logBuildErrors_ = true;  // off while a scene loads: the load reports the error instead
};

// Adds the navigation module to a world, and registers the agent and obstacle types by class name.
// Registers the agent and obstacle types and the navigation module.
void RegisterNavigation();

}  // namespace platform
