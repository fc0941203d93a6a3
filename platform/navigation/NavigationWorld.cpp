/*
 * Builds a scene's navigation mesh from collider triangles and moves agents over it with Recast
 * and Detour. Loading collects triangles and calls Build, which sorts them into tiles, takes the
 * tile data from a cache file or rasterises it, and then starts the path query and the crowd. Impl
 * owns those library objects, and agents and obstacles hold indices and references into them. Each
 * navigation pass cuts changed obstacles first, then feeds agent moves and velocities to the
 * crowd, updates it, and copies positions and rotations back to the objects. World versions
 * recorded after each write tell the pass's own moves from those made by other code.
 */
#include "platform/navigation/NavigationWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <system_error>
#include <thread>

#include "platform/core/Files.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Modules.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavCacheFile.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {

constexpr int kMaxAgents = 256;
constexpr int kLayersPerTile = 4;
constexpr int kMaxLayersPerTile = 32;
constexpr int kMaxObstacles = 1024;
// Limits the tiles along one side, the tiles built in total, and the tiles a single obstacle may
// span.
constexpr int kMaxTiles = 1 << 14;
constexpr float kArrived = 0.05f;  // how close counts as there when the stopping distance is 0
// Carried by each polygon the tile cache builds and asked for by the query filter, so a polygon
// without it would not be found.
constexpr unsigned short kWalkableFlag = 1;
// Half sizes of the search box around an agent or a path start; targets get a box twice as large,
// so they may lie further off the mesh.
const float kPlaceExtents[3] = {2, 4, 2};
const float kTargetExtents[3] = {4, 8, 4};

// Tiles stay uncompressed: the mesh is rebuilt from them when obstacles change, and memory is small.
struct PlainCompressor final : dtTileCacheCompressor {
    // Plain copying cannot grow the data, so the input size is bound enough.
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

// Runs on each mesh tile before it is created. The cache's walkable area number is mapped to area
// 0, and each polygon gets the flag that the filter includes.
struct MarkWalkable final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) polyAreas[i] = 0;
            polyFlags[i] = kWalkableFlag;
        }
    }
};

// Smallest power of two not below v: 400 gives 512, and 0 gives 1.
unsigned int NextPow2(unsigned int v) {
    unsigned int p = 1;
    while (p < v)
        p <<= 1;
    return p;
}

// Position of the highest set bit, so exact for powers of two: 512 gives 9. Zero gives 0.
unsigned int Log2(unsigned int v) {
    unsigned int r = 0;
    while (v >>= 1)
        ++r;
    return r;
}

// Turns the forward axis and measures its heading from +z toward +x: facing +x gives half pi. Any
// tilt is dropped.
float YawRadians(const Quat& q) {
    Vec3 f = q * Vec3(0, 0, 1);
    return std::atan2(f.x, f.z);
}

// Walks the object and its ancestors, since one inactive parent is enough to make the object
// inactive.
bool ActiveAtLoad(const Object& o) {
    for (const Object* p = &o; p; p = p->GetTransform().Parent())
        if (!p->ActiveSelf()) return false;
    return true;
}

// Characters and falling bodies move: their colliders are no ground (nor the hero's own capsule a
// bump to push him off when the scene starts).
bool Moves(const Object& o) {
    // Ancestors count too: a collider on a child of an agent moves with it. A kinematic Rigidbody
    // alone does not make an object moving.
    for (const Object* p = &o; p; p = p->GetTransform().Parent()) {
        if (p->GetComponent<NavAgent>()) return true;
        if (const Rigidbody* rb = p->GetComponent<Rigidbody>(); rb && !rb->IsKinematic()) return true;
    }
    return false;
}

// The scene's name as a file name: anything but letters, digits, '-', '_' and '.' becomes '_'.
std::string CacheName(const std::string& scene) {
    // "Level 1" becomes "Level_1", an empty name "_" and ".x" becomes "_.x". Two scenes may share
    // a file name this way; the geometry key then tells their contents apart.
    std::string out = scene;
    for (char& c : out)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') c = '_';
    if (out.empty() || out[0] == '.') out.insert(out.begin(), '_');
    return out;
}

}  // namespace

// One obstacle's hole as the tile cache is asked for it.
struct NavigationWorld::ObstacleRequest {
    // What RequestFor worked out, in world units with the agent radius added. The defaulted
    // comparison covers each field, and that is how the first pass decides whether a prepared cut
    // still applies.
    bool fits = false;
    bool cylinder = false;
    Vec3 center{0}, half{0};
    float radius = 0, height = 0, yaw = 0;
    bool operator==(const ObstacleRequest&) const = default;

    dtStatus AddTo(dtTileCache& cache, dtObstacleRef* ref) const {
        // The library takes a box by its centre but a cylinder by its bottom, so the cylinder is
        // lowered by half its height: centre 1 and height 2 start at 0.
        if (!cylinder) return cache.addBoxObstacle(&center.x, &half.x, yaw, ref);
        float bottom[3] = {center.x, center.y - height * 0.5f, center.z};
        return cache.addObstacle(bottom, radius, height, ref);
    }
};

// Owns the library objects and frees them in Free. alloc, compressor and process are handed to the
// tile caches by address, so they must live as long as the caches; the destructor frees those
// before the members go.
struct NavigationWorld::Impl {
    World& world;
    dtTileCacheAlloc alloc;
    PlainCompressor compressor;
    MarkWalkable process;
    dtNavMesh* mesh = nullptr;
    dtTileCache* cache = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    dtQueryFilter filter;
    std::vector<NavAgent*> agents;
    std::vector<NavObstacle*> obstacles;
    std::vector<dtObstacleRef> pendingRemovals;

    // The standing obstacles' first cut, made at the load into a copy of the tile cache: the
    // requests it made, and the mesh tiles it built, in the order the cache built them.
    struct PreparedTile {
        dtCompressedTileRef ref = 0;
        int x = 0, y = 0, layer = 0;
        std::vector<unsigned char> bytes;  // empty when the cut leaves no polygon there
    };
    // obstacles, requests and refs run in parallel: index i is the same obstacle in all three.
    // tiles follows the order in which the copy built them.
    struct Prepared {
        dtTileCache* cache = nullptr;
        dtNavMesh* scratch = nullptr;  // where the copy builds its tiles, one at a time
        std::vector<NavObstacle*> obstacles;
        std::vector<ObstacleRequest> requests;
        std::vector<dtObstacleRef> refs;
        std::vector<PreparedTile> tiles;
    } prepared;

    explicit Impl(World& w) : world(w) {
        // Polygons must carry the walkable flag, and no flag excludes one. Build copies this
        // filter into the crowd, so agents and direct queries see the same ground.
        filter.setIncludeFlags(kWalkableFlag);
        filter.setExcludeFlags(0);
    }
    ~Impl() { Free(); }

    // Also the way to give up on a half-made preparation, since freeing null pointers does nothing
    // here.
    void DropPrepared() {
        dtFreeTileCache(prepared.cache);
        dtFreeNavMesh(prepared.scratch);
        prepared = Prepared{};
    }

    // Runs the copy's update, which builds one tile a call, the tiles of `order` in that order,
    // into `out`. Each is taken out of the scratch mesh at once: alone there it links only within
    // itself, as it does first when the real mesh takes it. `afterFirst` may fill `order` after
    // the first call, which takes the queued requests.
    template <typename AfterFirst>
    bool BuildPrepared(std::vector<dtCompressedTileRef>& order, std::vector<PreparedTile>& out,
                       AfterFirst&& afterFirst) {
        Prepared& p = prepared;
        bool upToDate = false;
        for (size_t k = 0; !upToDate; ++k) {
            p.cache->update(0, p.scratch, &upToDate);
            // The references in order may not be known until the first update has taken the
            // requests, so they are filled in here, before order is read.
            if (k == 0 && !afterFirst()) return false;
            // More builds than expected means the order was predicted wrongly. An empty order
            // fails too: obstacles that touch no tile leave nothing to prepare.
            if (k >= order.size()) return false;
            const dtCompressedTile* ct = p.cache->getTileByRef(order[k]);
            if (!ct || !ct->header) return false;
            PreparedTile tile{order[k], ct->header->tx, ct->header->ty, ct->header->tlayer, {}};
            // No mesh tile at this place means the cut removed the whole surface; the entry is
            // still stored, with empty bytes, so that the old tile is taken out later.
            if (const dtMeshTile* mt = p.scratch->getTileAt(tile.x, tile.y, tile.layer); mt && mt->header) {
                tile.bytes.assign(mt->data, mt->data + mt->dataSize);
                p.scratch->removeTile(p.scratch->getTileRef(mt), nullptr, nullptr);
            }
            out.push_back(std::move(tile));
        }
        return out.size() == order.size();
    }

    // Releases the users of the mesh before the mesh and nulls the pointers, so it can be called
    // repeatedly. Queued removals go too, because their references belong to the freed cache.
    void Free() {
        DropPrepared();
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeTileCache(cache);
        dtFreeNavMesh(mesh);
        crowd = nullptr;
        query = nullptr;
        cache = nullptr;
        mesh = nullptr;
        pendingRemovals.clear();
    }

    // Rebuilds every tile touched by queued obstacle changes.
    void Flush() {
        if (!cache) return;
        bool upToDate = false;
        // Each update call rebuilds at most one tile, hence the loop; the count is a stop in case
        // the cache does not report itself up to date.
        for (int i = 0; i < 100000 && !upToDate; ++i)
            cache->update(0, mesh, &upToDate);
    }

    // Translates an agent's fields into crowd parameters. Negative speed or acceleration becomes
    // 0, and the search ranges grow with the radius: a radius of 0.5 looks 6 units around for
    // neighbours.
    dtCrowdAgentParams Params(const NavAgent& a, float radius, float height) const {
        dtCrowdAgentParams p{};
        p.radius = radius;
        p.height = height;
        p.maxAcceleration = std::max(a.acceleration_, 0.0f);
        p.maxSpeed = std::max(a.speed_, 0.0f);
        p.collisionQueryRange = radius * 12;
        p.pathOptimizationRange = radius * 30;
        p.separationWeight = 2;
        p.updateFlags =
            DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
        if (a.avoidance_ != ObstacleAvoidance::None) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        // Maps Low to 0 and High to 3, the slots Build fills. None would give -1 and is held at 0,
        // where it has no effect because the avoidance flag stays off.
        p.obstacleAvoidanceType = static_cast<unsigned char>(std::max(0, static_cast<int>(a.avoidance_) - 1));
        p.queryFilterType = 0;
        p.userData = const_cast<NavAgent*>(&a);
        return p;
    }

    // Forgets the destination and ends movement. The crowd's velocities are zeroed by hand so that
    // the agent does not coast on what was left of its speed.
    void StopAgent(NavAgent& a) {
        a.motion_ = NavAgent::Motion::Stopped;
        a.hasDestination_ = false;
        if (a.crowdIndex_ < 0) return;
        crowd->resetMoveTarget(a.crowdIndex_);
        dtCrowdAgent* ag = crowd->getEditableAgent(a.crowdIndex_);
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
    }
};

// ---- settings -----------------------------------------------------------------------------------

namespace {

// One numeric setting with its allowed range. MinOpen leaves the minimum itself out: agentRadius
// must be above 0, while agentClimb may be 0.
struct NumberKey {
    const char* Name;
    float NavSettings::*Member;
    float Min, Max;
    bool MinOpen;
};

const NumberKey kNumberKeys[] = {
    {"agentRadius", &NavSettings::AgentRadius, 0, 100, true},
    {"agentHeight", &NavSettings::AgentHeight, 0, 100, true},
    {"agentClimb", &NavSettings::AgentClimb, 0, 100, false},
    {"agentSlope", &NavSettings::AgentSlope, 0, 90, false},
    {"cellSize", &NavSettings::CellSize, 0.01f, 10, false},
    {"cellHeight", &NavSettings::CellHeight, 0.01f, 10, false},
};

}  // namespace

// Lenient reading: a key that is missing or of the wrong type keeps its default. Ranges are not
// tested here; CheckSetting does that.
NavSettings NavSettings::From(const DataNode& node) {
    NavSettings s;
    if (!node.Valid() || !node.IsObject()) return s;
    for (const NumberKey& k : kNumberKeys)
        if (DataNode v = node.Get(k.Name); v.Valid() && v.IsNumber())
            s.*k.Member = static_cast<float>(v.AsDouble());
    if (DataNode v = node.Get("tileSize"); v.Valid() && v.IsInteger())
        s.TileSize = static_cast<int>(v.AsInt());
    if (DataNode v = node.Get("walkableLayers"); v.Valid() && v.IsArray()) {
        // A given list replaces the default layers rather than adding to them, so an empty list
        // leaves nothing walkable.
        s.WalkableLayers = 0;
        for (size_t i = 0; i < v.Size(); ++i)
            if (v[i].IsString()) s.WalkableLayers |= Layers::Mask(v[i].AsString());
    }
    return s;
}

// Validates the scene's setting key by key, using the same table that From reads, so a number
// added to kNumberKeys is both read and checked.
void NavigationWorld::CheckSetting(std::string_view, const DataNode& value, LoadContext& ctx) {
    if (!value.IsObject()) ctx.Fail(std::string("expected an object, found ") + value.KindName());
    for (const std::string& key : value.Keys()) {
        LoadContext::Key k(ctx, key);
        DataNode v = value.Get(key);
        const NumberKey* number = nullptr;
        for (const NumberKey& n : kNumberKeys)
            if (key == n.Name) number = &n;
        if (number) {
            double d = ReadNumber(v, ctx);
            bool low = number->MinOpen ? d <= number->Min : d < number->Min;
            if (low || d > number->Max || !std::isfinite(d))
                ctx.Fail("must lie " + std::string(number->MinOpen ? "above " : "from ") +
                         std::to_string(number->Min) + " up to " + std::to_string(number->Max));
        } else if (key == "tileSize") {
            int64_t t = ReadInt(v, ctx);
            // A tile's side is stored as one byte in the layer header, so 255 cells is the most it
            // can record.
            if (t < 16 || t > 255) ctx.Fail("must be a whole number from 16 to 255");
        } else if (key == "walkableLayers") {
            if (!v.IsArray())
                ctx.Fail(std::string("expected an array of layer names, found ") + v.KindName());
            for (size_t i = 0; i < v.Size(); ++i) {
                LoadContext::Key ki(ctx, "[" + std::to_string(i) + "]");
                std::string name = ReadString(v[i], ctx);
                if (Layers::NameToLayer(name) < 0) ctx.Fail("unknown layer \"" + name + "\"");
            }
        } else {
            ctx.Fail(
                "unknown key (known: agentRadius, agentHeight, agentClimb, agentSlope, cellSize, cellHeight, "
                "tileSize, walkableLayers)");
        }
    }
}

// ---- building -----------------------------------------------------------------------------------

NavigationWorld::NavigationWorld(World& world) : impl_(std::make_unique<Impl>(world)) {}
// Defined here because Impl is complete at this point, which its unique_ptr needs in order to
// delete it.
NavigationWorld::~NavigationWorld() = default;

bool NavigationWorld::HasMesh() const {
    return impl_->mesh != nullptr;
}

// Gathers the triangles of the scene's standing ground and builds the mesh from them, with a cache
// file named after the scene.
void NavigationWorld::OnSceneLoaded() {
    NavSettings s = NavSettings::From(impl_->world.SceneSettings().Get("navigation"));
    std::vector<float> verts;
    std::vector<int> tris;
    // Objects have their fields but no activation yet: activity is read from the active flags.
    impl_->world.ForEachObject(
        [&](Object& o) {
            // The layer is bounded before the shift, as shifting a 32-bit value by 32 or more is
            // undefined.
            if (o.Layer() < 0 || o.Layer() >= 32 || !(s.WalkableLayers & (1u << o.Layer()))) return;
            bool checked = false, usable = false;
            for (const auto& comp : o.Components()) {
                auto* c = dynamic_cast<Collider*>(comp.get());
                if (!c || !c->Enabled() || c->IsTrigger()) continue;
                // The activity and movement tests climb the parents, so they run once an object
                // and only if it has a usable collider.
                if (!checked) {
                    usable = ActiveAtLoad(o) && !Moves(o);
                    checked = true;
                }
                if (usable) c->AppendTriangles(verts, tris);
            }
        },
        true);
    // During a load, errors are kept in buildError_ without being logged; SceneLoadFailed passes
    // them on.
    logBuildErrors_ = false;
    Build(s, verts, tris, CacheName(impl_->world.ActiveSceneName()));
    logBuildErrors_ = true;
}

// Reports the text the last Build left. A scene with no walkable triangles leaves none, so it does
// not count as failed.
bool NavigationWorld::SceneLoadFailed(std::string* why) const {
    if (buildError_.empty()) return false;
    if (why) *why = buildError_;
    return true;
}

// Frees the library objects before forgetting the agents and obstacles whose indices and
// references pointed into them.
void NavigationWorld::OnSceneUnloaded() {
    impl_->Free();
    impl_->agents.clear();
    impl_->obstacles.clear();
}

namespace {

uint64_t Fnv(uint64_t h, const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

using TileLayer = TileBytes;

// Identifies a build by what goes into it: settings, file version and geometry. The walkable
// layers need no place in the hash, as they act only by choosing the triangles that arrive here.
uint64_t GeometryKey(const NavSettings& s, const std::vector<float>& verts, const std::vector<int>& tris) {
    uint64_t h = 14695981039346656037ull;
    const float numbers[] = {s.AgentRadius, s.AgentHeight, s.AgentClimb,
                             s.AgentSlope,  s.CellSize,    s.CellHeight};
    h = Fnv(h, numbers, sizeof(numbers));
    h = Fnv(h, &s.TileSize, sizeof(s.TileSize));
    h = Fnv(h, &kNavCacheVersion, sizeof(kNavCacheVersion));
    h = Fnv(h, verts.data(), verts.size() * sizeof(float));
    return Fnv(h, tris.data(), tris.size() * sizeof(int));
}

// Rasterises each tile into its layers, on a few threads; the result is in tile order, so the mesh
// is the same whatever the threads' timing.
std::vector<std::vector<TileLayer>> RasteriseTiles(
    const rcConfig& cfg, const std::vector<std::pair<int, int>>& tiles,
    const std::map<std::pair<int, int>, std::vector<int>>& tileTris, const std::vector<float>& verts,
    const float* bmin, const float* bmax, float tileWorld, float border) {
    // Sized up front and never resized while threads run, so each can write its own entry without
    // a lock.
    std::vector<std::vector<TileLayer>> out(tiles.size());
    const int nverts = static_cast<int>(verts.size() / 3);
    std::atomic<size_t> next{0};
    auto work = [&] {
        rcContext ctx(false);
        PlainCompressor compressor;
        std::vector<unsigned char> areas;
        // The shared counter hands each tile index to exactly one thread; a slow tile does not
        // hold up the others.
        for (size_t i = next++; i < tiles.size(); i = next++) {
            const auto [tx, tz] = tiles[i];
            const std::vector<int>& list = tileTris.at(tiles[i]);
            if (list.empty()) continue;
            rcConfig tc = cfg;
            // The rasterised box is the tile plus a border on each side, so that neighbouring
            // geometry is seen. With 12-unit tiles and a border of 1.5, tile 1 covers 10.5 to 25.5
            // from the origin.
            tc.bmin[0] = bmin[0] + static_cast<float>(tx) * tileWorld - border;
            tc.bmin[1] = bmin[1];
            tc.bmin[2] = bmin[2] + static_cast<float>(tz) * tileWorld - border;
            tc.bmax[0] = bmin[0] + static_cast<float>(tx + 1) * tileWorld + border;
            tc.bmax[1] = bmax[1];
            tc.bmax[2] = bmin[2] + static_cast<float>(tz + 1) * tileWorld + border;
            const int nt = static_cast<int>(list.size() / 3);
            // Starts each triangle as not walkable; the slope test below marks those that are flat
            // enough.
            areas.assign(static_cast<size_t>(nt), 0);
            rcHeightfield* solid = rcAllocHeightfield();
            rcCompactHeightfield* chf = rcAllocCompactHeightfield();
            rcHeightfieldLayerSet* lset = rcAllocHeightfieldLayerSet();
            bool ok = solid && chf && lset &&
                      rcCreateHeightfield(&ctx, *solid, tc.width, tc.height, tc.bmin, tc.bmax, tc.cs, tc.ch);
            if (ok) {
                rcMarkWalkableTriangles(&ctx, tc.walkableSlopeAngle, verts.data(), nverts, list.data(), nt,
                                        areas.data());
                ok = rcRasterizeTriangles(&ctx, verts.data(), nverts, list.data(), areas.data(), nt, *solid,
                                          tc.walkableClimb);
            }
            if (ok) {
                // The filters work on the spans of the solid field, so they must run after
                // rasterising and before the compact field is made from it.
                rcFilterLowHangingWalkableObstacles(&ctx, tc.walkableClimb, *solid);
                rcFilterLedgeSpans(&ctx, tc.walkableHeight, tc.walkableClimb, *solid);
                rcFilterWalkableLowHeightSpans(&ctx, tc.walkableHeight, *solid);
                ok = rcBuildCompactHeightfield(&ctx, tc.walkableHeight, tc.walkableClimb, *solid, *chf) &&
                     rcErodeWalkableArea(&ctx, tc.walkableRadius, *chf) &&
                     rcBuildHeightfieldLayers(&ctx, *chf, tc.borderSize, tc.walkableHeight, *lset);
            }
            if (ok) {
                // Layers past the cap are left out, which keeps layer numbers within what the
                // cache file accepts.
                for (int k = 0; k < std::min(lset->nlayers, kMaxLayersPerTile); ++k) {
                    const rcHeightfieldLayer& layer = lset->layers[k];
                    dtTileCacheLayerHeader header{};
                    header.magic = DT_TILECACHE_MAGIC;
                    header.version = DT_TILECACHE_VERSION;
                    header.tx = tx;
                    header.ty = tz;
                    header.tlayer = k;
                    dtVcopy(header.bmin, layer.bmin);
                    dtVcopy(header.bmax, layer.bmax);
                    header.width = static_cast<unsigned char>(layer.width);
                    header.height = static_cast<unsigned char>(layer.height);
                    header.minx = static_cast<unsigned char>(layer.minx);
                    header.maxx = static_cast<unsigned char>(layer.maxx);
                    header.miny = static_cast<unsigned char>(layer.miny);
                    header.maxy = static_cast<unsigned char>(layer.maxy);
                    header.hmin = static_cast<unsigned short>(layer.hmin);
                    header.hmax = static_cast<unsigned short>(layer.hmax);
                    unsigned char* data = nullptr;
                    int size = 0;
                    if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas,
                                                             layer.cons, &data, &size)))
                        continue;
                    // Copies the bytes into a vector and then returns the library's buffer with
                    // the library's own free.
                    out[i].push_back({std::vector<unsigned char>(data, data + size)});
                    dtFree(data);
                }
            }
            rcFreeHeightField(solid);
            rcFreeCompactHeightfield(chf);
            rcFreeHeightfieldLayerSet(lset);
        }
    };
    // At most four, no more than there are tiles or cores; an unknown core count is reported as 0
    // and taken as 1. The calling thread is one of them, so the loop below starts at 1.
    size_t threads = std::min<size_t>({4, std::max(1u, std::thread::hardware_concurrency()), tiles.size()});
    std::vector<std::thread> pool;
    pool.reserve(threads);
    // A thread that cannot start (no memory for its stack) leaves its share to the others.
    for (size_t t = 1; t < threads; ++t) {
        try {
            pool.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    // The calling thread works too, so the tiles get done even when no other thread could start.
    work();
    for (std::thread& t : pool)
        t.join();
    return out;
}

}  // namespace

// Replaces whatever mesh was there. Tiles are fixed first, since the tile cache, the mesh and the
// cache file are all sized or checked by them; query and crowd come last because they attach to
// the finished mesh. An empty cacheName turns the file off.
bool NavigationWorld::Build(const NavSettings& s, const std::vector<float>& verts,
                            const std::vector<int>& tris, const std::string& cacheName) {
    auto started = std::chrono::steady_clock::now();
    Impl& m = *impl_;
    m.Free();
    settings_ = s;
    buildSeconds_ = 0;
    lastFromCache_ = false;
    buildError_.clear();
    // Records the reason, frees anything half built, and returns false so that callers can return
    // its result directly.
    auto fail = [&](const std::string& why) {
        buildError_ = "navigation mesh not built: " + why;
        if (logBuildErrors_) Log::Error(buildError_);
        m.Free();
        return false;
    };
    const int nverts = static_cast<int>(verts.size() / 3);
    const int ntris = static_cast<int>(tris.size() / 3);
    // Nothing to walk on is not an error: there is no mesh and buildError_ stays empty.
    if (ntris == 0) return false;

    float bmin[3] = {INFINITY, INFINITY, INFINITY}, bmax[3] = {-INFINITY, -INFINITY, -INFINITY};
    for (int i = 0; i < nverts; ++i)
        for (int k = 0; k < 3; ++k) {
            bmin[k] = std::min(bmin[k], verts[static_cast<size_t>(i * 3 + k)]);
            bmax[k] = std::max(bmax[k], verts[static_cast<size_t>(i * 3 + k)]);
        }
    bmax[1] += s.AgentHeight;  // room above the highest floor

    rcConfig cfg{};
    cfg.cs = s.CellSize;
    cfg.ch = s.CellHeight;
    cfg.walkableSlopeAngle = s.AgentSlope;
    // Height and radius round up and climb rounds down, so whole cells never promise more room
    // than there is. With cells 0.2 high, a height of 1.9 takes 10 cells and a climb of 0.5 takes
    // 2; with cells 0.3 wide, a radius of 0.5 takes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.AgentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.AgentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.AgentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = s.TileSize;
    // The border must exceed the erosion radius, or the tile's edge would be worn away like a
    // wall. A radius of 2 cells gives 5, so a 48-cell tile is rasterised 58 cells wide.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // The extent is tested as well as the ends, since two finite bounds can lie further apart than
    // a float can hold.
    for (int k = 0; k < 3; ++k)
        if (!std::isfinite(bmin[k]) || !std::isfinite(bmax[k]) || !std::isfinite(bmax[k] - bmin[k]))
            return fail("the walkable geometry is not within finite bounds");
    // Compared as floats before any tile index is computed, which keeps the later conversions to
    // int in range. With 12-unit tiles the limit is 196608 units a side.
    if ((bmax[0] - bmin[0]) / tileWorld >= kMaxTiles || (bmax[2] - bmin[2]) / tileWorld >= kMaxTiles)
        return fail("the walkable geometry spans more than " + std::to_string(kMaxTiles) + " tiles");

    // The floor's underside can hold no one: its faces only cost rasterising time.
    std::vector<int> kept;
    kept.reserve(tris.size());
    for (int t = 0; t < ntris; ++t) {
        const int* ix = &tris[static_cast<size_t>(t * 3)];
        const float* v[3];
        bool onFloor = true;
        for (int k = 0; k < 3; ++k) {
            v[k] = &verts[static_cast<size_t>(ix[k] * 3)];
            // On the floor means that the three corners lie within 0.0001 of the lowest point of
            // the geometry.
            onFloor = onFloor && v[k][1] - bmin[1] < 1e-4f;
        }
        if (onFloor) {
            float e0x = v[1][0] - v[0][0], e0z = v[1][2] - v[0][2];
            float e1x = v[2][0] - v[0][0], e1z = v[2][2] - v[0][2];
            // This is the y part of the cross product of the two edges; negative means the normal
            // points down. Corners (0,0), (1,0), (0,1) in x and z give -1, and the triangle is
            // skipped.
            if (e0z * e1x - e0x * e1z < 0) continue;  // faces down
        }
        kept.insert(kept.end(), ix, ix + 3);
    }
    const int nkept = static_cast<int>(kept.size() / 3);

    // Only tiles that some triangle reaches are built: far-off geometry does not grow a huge grid.
    // Each tile then lists the triangles that reach into it or its border, in their order.
    struct TriBox {
        float Lo[2], Hi[2];
    };
    std::vector<TriBox> boxes(static_cast<size_t>(nkept));
    std::map<std::pair<int, int>, std::vector<int>> tileTris;
    // Floors rather than truncates, so positions below the origin get negative tile numbers
    // instead of falling into tile 0.
    auto tileOf = [&](float v, int axis) {
        return static_cast<int>(std::floor((v - bmin[axis]) / tileWorld));
    };
    for (int t = 0; t < nkept; ++t) {
        TriBox& b = boxes[static_cast<size_t>(t)];
        b = {{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
        for (int k = 0; k < 3; ++k) {
            const float* v = &verts[static_cast<size_t>(kept[static_cast<size_t>(t * 3 + k)] * 3)];
            b.Lo[0] = std::min(b.Lo[0], v[0]);
            b.Hi[0] = std::max(b.Hi[0], v[0]);
            b.Lo[1] = std::min(b.Lo[1], v[2]);
            b.Hi[1] = std::max(b.Hi[1], v[2]);
        }
        int x0 = tileOf(b.Lo[0], 0), x1 = tileOf(b.Hi[0], 0), z0 = tileOf(b.Lo[1], 2),
            z1 = tileOf(b.Hi[1], 2);
        // Counts the box's tiles as if they were all new, before adding them, so the map cannot
        // grow past the limit.
        if (static_cast<int64_t>(x1 - x0 + 1) * (z1 - z0 + 1) + static_cast<int64_t>(tileTris.size()) >
            kMaxTiles) {
            return fail("the walkable geometry spans more than " + std::to_string(kMaxTiles) + " tiles");
        }
        // The first pass only creates the entries. Triangle lists are filled in a second pass,
        // once it is known which tiles exist.
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                tileTris[{x, z}];
    }
    for (int t = 0; t < nkept; ++t) {
        const TriBox& b = boxes[static_cast<size_t>(t)];
        // Looks one tile further on each side in case rounding put an edge in the wrong tile; the
        // exact overlap test below removes the extras.
        int x0 = tileOf(b.Lo[0] - border, 0) - 1, x1 = tileOf(b.Hi[0] + border, 0) + 1;
        int z0 = tileOf(b.Lo[1] - border, 2) - 1, z1 = tileOf(b.Hi[1] + border, 2) + 1;
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                auto it = tileTris.find({x, z});
                // A triangle that reaches only the border of an absent tile does not bring that
                // tile into being.
                if (it == tileTris.end()) continue;
                float minX = bmin[0] + static_cast<float>(x) * tileWorld - border;
                float maxX = bmin[0] + static_cast<float>(x + 1) * tileWorld + border;
                float minZ = bmin[2] + static_cast<float>(z) * tileWorld - border;
                float maxZ = bmin[2] + static_cast<float>(z + 1) * tileWorld + border;
                if (b.Hi[0] < minX || b.Lo[0] > maxX || b.Hi[1] < minZ || b.Lo[1] > maxZ) continue;
                it->second.insert(it->second.end(), kept.begin() + t * 3, kept.begin() + t * 3 + 3);
            }
    }
    std::vector<std::pair<int, int>> tiles;
    // The map is sorted by x and then z, so the same geometry gives the same tile order, which the
    // cache file and the mesh references depend on.
    for (const auto& [tile, list] : tileTris)
        tiles.push_back(tile);

    dtTileCacheParams tcp{};
    dtVcopy(tcp.orig, bmin);
    tcp.cs = cfg.cs;
    tcp.ch = cfg.ch;
    tcp.width = cfg.tileSize;
    tcp.height = cfg.tileSize;
    tcp.walkableHeight = s.AgentHeight;
    tcp.walkableRadius = s.AgentRadius;
    tcp.walkableClimb = s.AgentClimb;
    tcp.maxSimplificationError = cfg.maxSimplificationError;
    // Room for four layers a tile on average; the slots are shared, so a tile with more can use
    // what others leave.
    tcp.maxTiles = static_cast<int>(tiles.size()) * kLayersPerTile;
    tcp.maxObstacles = kMaxObstacles;

    dtNavMeshParams np{};
    dtVcopy(np.orig, bmin);
    np.tileWidth = tileWorld;
    np.tileHeight = tileWorld;
    // A polygon reference shares 22 bits between tile and polygon. 100 tiles ask for 400 slots,
    // rounded to 512: 9 bits for tiles, leaving 13 bits or 8192 polygons in each.
    unsigned int tileBits =
        std::min(Log2(NextPow2(static_cast<unsigned int>(tiles.size()) * kLayersPerTile)), 14u);
    unsigned int polyBits = 22 - tileBits;
    np.maxTiles = 1 << tileBits;
    np.maxPolys = 1 << polyBits;
    // Makes an empty tile cache and mesh. It frees first because it may run twice: a cached set
    // that is refused partway leaves tiles behind.
    auto start = [&] {
        m.Free();
        m.cache = dtAllocTileCache();
        if (!m.cache || dtStatusFailed(m.cache->init(&tcp, &m.alloc, &m.compressor, &m.process)))
            return fail("the tile cache could not start");
        m.mesh = dtAllocNavMesh();
        if (!m.mesh || dtStatusFailed(m.mesh->init(&np))) return fail("the mesh could not start");
        return true;
    };
    if (!start()) return false;

    // A cache of the tile layers and mesh tiles from an earlier load of the same geometry and
    // settings saves rasterising; a missing, stale or damaged one is built again and rewritten.
    const uint64_t key = cacheName.empty() ? 0 : GeometryKey(s, verts, tris);
    std::vector<std::vector<TileLayer>> layers;
    std::vector<TileLayer> meshTiles;
    CacheShape shape{tiles, cfg.tileSize, cfg.tileSize, static_cast<int>(np.maxPolys)};
    lastFromCache_ = !cacheName.empty() && ReadNavCache(cacheName, key, shape, layers, meshTiles);
    auto copy = [](const TileLayer& t) {
        // The library's allocator is used because tiles are added with a flag that lets the
        // library free them. The vectors stay intact, as WriteNavCache needs the layers
        // afterwards.
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(t.Bytes.size()), DT_ALLOC_PERM));
        if (data) std::memcpy(data, t.Bytes.data(), t.Bytes.size());
        return data;
    };
    // False when the library refuses a tile: for a cached one, the cache is stale after all.
    auto fill = [&] {
        bool all = true;
        for (size_t i = 0; i < tiles.size(); ++i) {
            for (const TileLayer& layer : layers[i]) {
                unsigned char* data = copy(layer);
                if (data && dtStatusFailed(m.cache->addTile(data, static_cast<int>(layer.Bytes.size()),
                                                            DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
                    // Ownership passes only when a tile is accepted, so a refused one is freed
                    // here.
                    dtFree(data);
                    all = false;
                }
            }
            // A fresh build makes the mesh tiles from the layers just added; from a cache they
            // come ready-made in the loop below.
            if (!lastFromCache_) m.cache->buildNavMeshTilesAt(tiles[i].first, tiles[i].second, m.mesh);
        }
        for (const TileLayer& tile : meshTiles) {
            unsigned char* data = copy(tile);
            if (data && dtStatusFailed(m.mesh->addTile(data, static_cast<int>(tile.Bytes.size()),
                                                       DT_TILE_FREE_DATA, 0, nullptr))) {
                dtFree(data);
                all = false;
            }
        }
        return all;
    };
    // The checks on the file can pass and the library still refuse a tile. Everything is then
    // started over and rasterised.
    if (lastFromCache_ && !fill()) {
        lastFromCache_ = false;
        meshTiles.clear();
        if (!start()) return false;
    }
    if (!lastFromCache_) {
        layers = RasteriseTiles(cfg, tiles, tileTris, verts, bmin, bmax, tileWorld, border);
        fill();
        // Runs after fill, since the file also stores the mesh tiles that fill had the cache
        // build.
        if (!cacheName.empty()) WriteNavCache(cacheName, key, tiles, layers, *m.mesh);
    }

    m.query = dtAllocNavMeshQuery();
    m.crowd = dtAllocCrowd();
    if (!m.query || dtStatusFailed(m.query->init(m.mesh, 4096)) || !m.crowd ||
        !m.crowd->init(kMaxAgents, s.AgentRadius, m.mesh)) {
        return fail("the path search could not start");
    }
    // Avoidance qualities Low, Medium, Good and High.
    const unsigned char divs[4] = {5, 5, 7, 7}, rings[4] = {2, 2, 2, 3}, depth[4] = {1, 2, 3, 3};
    for (int i = 0; i < 4; ++i) {
        dtObstacleAvoidanceParams p = *m.crowd->getObstacleAvoidanceParams(0);
        p.velBias = 0.5f;
        p.adaptiveDivs = divs[i];
        p.adaptiveRings = rings[i];
        p.adaptiveDepth = depth[i];
        m.crowd->setObstacleAvoidanceParams(i, &p);
    }
    *m.crowd->getEditableFilter(0) = m.filter;
    buildSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return true;
}

// ---- queries ------------------------------------------------------------------------------------

bool NavigationWorld::SamplePosition(const Vec3& point, float maxDistance, Vec3& onMesh) const {
    const Impl& m = *impl_;
    // Written as a negation so that a NaN distance is refused along with negative ones.
    if (!m.query || !(maxDistance >= 0)) return false;
    float ext[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    m.query->findNearestPoly(&point.x, ext, &m.filter, &ref, nearest);
    if (!ref) return false;
    Vec3 p(nearest[0], nearest[1], nearest[2]);
    if (glm::distance(p, point) > maxDistance) return false;
    onMesh = p;
    return true;
}

// Snaps both ends to the mesh, finds the chain of polygons between them, and then pulls it
// straight into corner points. Any earlier contents of corners are cleared, even when the result
// is Invalid.
PathStatus NavigationWorld::CalculatePath(const Vec3& from, const Vec3& to,
                                          std::vector<Vec3>* corners) const {
    const Impl& m = *impl_;
    if (corners) corners->clear();
    if (!m.query) return PathStatus::Invalid;
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    m.query->findNearestPoly(&from.x, kPlaceExtents, &m.filter, &startRef, start);
    m.query->findNearestPoly(&to.x, kTargetExtents, &m.filter, &endRef, end);
    if (!startRef || !endRef) return PathStatus::Invalid;
    constexpr int kMaxPath = 512;
    dtPolyRef path[kMaxPath];
    int n = 0;
    dtStatus st = m.query->findPath(startRef, endRef, start, end, &m.filter, path, &n, kMaxPath);
    if (dtStatusFailed(st) || n == 0) return PathStatus::Invalid;
    // A search that could not reach the target's polygon ends on another one. So does a path
    // longer than the 512 polygons that fit, and it is reported as Partial too.
    bool partial = path[n - 1] != endRef || dtStatusDetail(st, DT_PARTIAL_RESULT);
    // Moves the end onto the last polygon reached, so the straight path stops there instead of at
    // the unreachable target.
    if (path[n - 1] != endRef) m.query->closestPointOnPoly(path[n - 1], end, end, nullptr);
    if (corners) {
        float pts[kMaxPath * 3];
        int count = 0;
        m.query->findStraightPath(start, end, path, n, pts, nullptr, nullptr, &count, kMaxPath);
        for (int i = 0; i < count; ++i)
            corners->emplace_back(pts[i * 3], pts[i * 3 + 1], pts[i * 3 + 2]);
    }
    return partial ? PathStatus::Partial : PathStatus::Complete;
}

// ---- agents -------------------------------------------------------------------------------------

void NavigationWorld::AddAgent(NavAgent& a) {
    // A second call changes nothing, so an agent cannot be listed, or moved, twice a pass.
    if (a.registered_) return;
    a.registered_ = true;
    impl_->agents.push_back(&a);
    for (Collider* c : a.GetObject().GetComponents<Collider>())
        c->MarkMoving();
    PlaceAgent(a, a.GetTransform().Position());
}

// Clears the destination and override along with the crowd slot, so enabling the agent again
// starts it from rest.
void NavigationWorld::RemoveAgent(NavAgent& a) {
    if (!a.registered_) return;
    Impl& m = *impl_;
    if (a.crowdIndex_ >= 0 && m.crowd) m.crowd->removeAgent(a.crowdIndex_);
    a.crowdIndex_ = -1;
    a.motion_ = NavAgent::Motion::Stopped;
    a.hasDestination_ = false;
    a.overrideSet_ = false;
    a.registered_ = false;
    std::erase(m.agents, &a);
}

// Takes the agent out of the crowd and adds it afresh at the nearest mesh point, so its old path
// and velocity are gone. False leaves it off the mesh with crowdIndex_ at -1.
bool NavigationWorld::PlaceAgent(NavAgent& a, const Vec3& position) {
    Impl& m = *impl_;
    if (a.crowdIndex_ >= 0) {
        m.crowd->removeAgent(a.crowdIndex_);
        a.crowdIndex_ = -1;
    }
    Transform& t = a.GetTransform();
    // Recorded before anything can fail: an object off the mesh is then tried again only after it
    // has moved, not in each pass.
    a.writtenVersion_ = t.WorldVersion();
    a.writtenPosition_ = t.Position();
    if (!m.crowd) return false;
    dtPolyRef ref = 0;
    float nearest[3];
    m.query->findNearestPoly(&position.x, kPlaceExtents, &m.filter, &ref, nearest);
    if (!ref) return false;
    dtCrowdAgentParams p = m.Params(a, settings_.AgentRadius, settings_.AgentHeight);
    a.crowdIndex_ = m.crowd->addAgent(nearest, &p);
    if (a.crowdIndex_ < 0) {
        Log::Warning("too many navigation agents; \"" + a.GetObject().Path() + "\" stays off the mesh");
        return false;
    }
    if (a.updatePosition_) {
        Vec3 snapped(nearest[0], nearest[1], nearest[2]);
        if (snapped != t.Position()) t.SetPosition(snapped);
        // Taken again after the snap, or the next pass would see this write as a move by other
        // code and place the agent once more.
        a.writtenVersion_ = t.WorldVersion();
        a.writtenPosition_ = snapped;
    }
    if (a.hasDestination_) {
        // The new crowd agent knows no target, so a destination still being followed is asked for
        // again; if that fails, the agent stops.
        if (!RequestDestination(a, a.destination_)) m.StopAgent(a);
    } else {
        a.motion_ = NavAgent::Motion::Stopped;
    }
    return true;
}

// Sends the agent to the mesh point nearest the target. The target is stored as given, not
// snapped, so Destination returns what the caller set.
bool NavigationWorld::RequestDestination(NavAgent& a, const Vec3& target) {
    Impl& m = *impl_;
    if (a.crowdIndex_ < 0 || !m.crowd) return false;
    dtPolyRef ref = 0;
    float nearest[3];
    m.query->findNearestPoly(&target.x, kTargetExtents, &m.filter, &ref, nearest);
    if (!ref) return false;
    // A target that moved a little (a follower's leader) slides the end of the current path
    // instead of asking for a new path every frame.
    bool slid = false;
    if (a.motion_ == NavAgent::Motion::ToTarget) {
        dtCrowdAgent* ag = m.crowd->getEditableAgent(a.crowdIndex_);
        // Sliding needs a settled path: while one is pending or due for replanning, the corridor's
        // end is not yet the target.
        if (ag && ag->targetState == DT_CROWDAGENT_TARGET_VALID && !ag->targetReplan &&
            ag->corridor.getPathCount() > 0) {
            ag->corridor.moveTargetPosition(nearest, m.query, &m.filter);
            const float* end = ag->corridor.getTarget();
            float dx = end[0] - nearest[0], dy = end[1] - nearest[1], dz = end[2] - nearest[2];
            // The slide stops at walls and holes, so its end may fall short. Within 0.01 units
            // (0.0001 squared) it counts as reached; otherwise a new path is requested.
            if (dx * dx + dy * dy + dz * dz < 1e-4f) {
                // The crowd keeps its own copy of the target, which must follow the corridor's new
                // end.
                dtVcopy(ag->targetPos, end);
                ag->targetRef = ag->corridor.getLastPoly();
                slid = true;
            }
        }
    }
    if (!slid && !m.crowd->requestMoveTarget(a.crowdIndex_, ref, nearest)) return false;
    a.destination_ = target;
    a.hasDestination_ = true;
    a.motion_ = NavAgent::Motion::ToTarget;
    return true;
}

// An agent off the mesh needs nothing here, as PlaceAgent reads its fields when it is placed.
void NavigationWorld::AgentParamsChanged(NavAgent& a) {
    Impl& m = *impl_;
    if (a.crowdIndex_ < 0 || !m.crowd) return;
    dtCrowdAgentParams p = m.Params(a, settings_.AgentRadius, settings_.AgentHeight);
    m.crowd->updateAgentParameters(a.crowdIndex_, &p);
}

Vec3 NavigationWorld::AgentVelocity(const NavAgent& a) const {
    if (a.crowdIndex_ < 0) return Vec3(0);
    // A velocity set since the last pass is reported at once, before the crowd has acted on it.
    if (a.overrideSet_ || a.motion_ == NavAgent::Motion::ByVelocity) return a.override_;
    if (a.motion_ == NavAgent::Motion::Stopped) return Vec3(0);
    const dtCrowdAgent* ag = impl_->crowd->getAgent(a.crowdIndex_);
    return {ag->vel[0], ag->vel[1], ag->vel[2]};
}

// True while the crowd is still working on the request, from its first state through the queue to
// the search itself.
bool NavigationWorld::AgentPathPending(const NavAgent& a) const {
    if (a.crowdIndex_ < 0 || a.motion_ != NavAgent::Motion::ToTarget) return false;
    unsigned char s = impl_->crowd->getAgent(a.crowdIndex_)->targetState;
    return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavigationWorld::AgentHasPath(const NavAgent& a) const {
    if (a.crowdIndex_ < 0 || a.motion_ != NavAgent::Motion::ToTarget) return false;
    return impl_->crowd->getAgent(a.crowdIndex_)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

// Adds up the segments between corners: corners 3 and 4 units apart give 7. Without a destination
// being followed it is 0.
float NavigationWorld::AgentRemainingDistance(const NavAgent& a) const {
    const Impl& m = *impl_;
    if (a.crowdIndex_ < 0 || a.motion_ != NavAgent::Motion::ToTarget) return 0;
    const dtCrowdAgent* ag = m.crowd->getAgent(a.crowdIndex_);
    // With no finished path to measure yet, the straight line to the destination stands in.
    if (AgentPathPending(a))
        return glm::distance(Vec3(ag->npos[0], ag->npos[1], ag->npos[2]), a.destination_);
    const dtPathCorridor& c = ag->corridor;
    constexpr int kMax = 64;
    float pts[kMax * 3];
    int n = 0;
    m.query->findStraightPath(ag->npos, c.getTarget(), c.getPath(), c.getPathCount(), pts, nullptr, nullptr,
                              &n, kMax);
    float total = 0;
    for (int i = 1; i < n; ++i)
        total += dtVdist(&pts[(i - 1) * 3], &pts[i * 3]);
    // A full buffer means more corners may follow; the rest is estimated as a straight line to the
    // target.
    if (n == kMax) total += dtVdist(&pts[(n - 1) * 3], c.getTarget());
    return total;
}

// ---- obstacles ----------------------------------------------------------------------------------

void NavigationWorld::AddObstacle(NavObstacle& o) {
    if (o.registered_) return;
    o.registered_ = true;
    o.dirty_ = true;
    impl_->obstacles.push_back(&o);
}

void NavigationWorld::RemoveObstacle(NavObstacle& o) {
    if (!o.registered_) return;
    Impl& m = *impl_;
    // The obstacle leaves the list now, so its reference is kept here for the next pass to close
    // the hole.
    if (o.ref_ && m.cache) m.pendingRemovals.push_back(o.ref_);
    o.ref_ = 0;
    o.registered_ = false;
    std::erase(m.obstacles, &o);
}

// ---- the pass -----------------------------------------------------------------------------------

bool NavigationWorld::ObstacleFits(const Vec3& center, float reach, float height) const {
    const float tileWorld = static_cast<float>(settings_.TileSize) * settings_.CellSize;
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z) ||
        !std::isfinite(reach) || !std::isfinite(height) || !(tileWorld > 0))
        return false;
    const double across = 2.0 * reach / tileWorld + 2.0;
    return across * across <= kMaxTiles;
}

// Works out the hole in world space. Sizes are made positive, so mirrored objects cut the same
// hole, and the agent radius is added sideways but not in height. A box of size (2, 1, 4) with
// radius 0.5 has half sizes (1.5, 0.5, 2.5).
NavigationWorld::ObstacleRequest NavigationWorld::RequestFor(const NavObstacle& o) const {
    const Transform& t = o.GetTransform();
    ObstacleRequest q;
    Vec3 scale = glm::abs(t.LossyScale());
    q.center = t.TransformPoint(o.center_);
    float r = settings_.AgentRadius;
    q.cylinder = o.shape_ == ObstacleShape::Cylinder;
    // A cylinder stays round, so uneven scaling takes the larger of the x and z factors.
    q.radius = std::abs(o.radius_) * std::max(scale.x, scale.z) + r;
    q.height = std::abs(q.cylinder ? o.height_ : o.size_.y) * scale.y;
    q.half = glm::abs(o.size_) * scale * 0.5f + Vec3(r, 0, r);
    if (!q.cylinder) q.yaw = YawRadians(t.Rotation());
    // The half diagonal covers the box at any yaw; half sizes 1.5 and 2.5 reach about 2.92.
    float reach = q.cylinder ? q.radius : std::sqrt(q.half.x * q.half.x + q.half.z * q.half.z);
    q.fits = ObstacleFits(q.center, reach, q.height);
    return q;
}

// Brings the holes in line with the obstacles. The prepared cut gets one chance and is dropped
// either way. Otherwise removals are queued before new cuts, and one flush at the end rebuilds the
// touched tiles.
void NavigationWorld::PlaceObstacles() {
    Impl& m = *impl_;
    if (!m.cache) return;
    if (m.prepared.cache) {
        firstCutPrepared_ = UsePreparedCut();
        m.DropPrepared();
        if (firstCutPrepared_) return;
    }
    auto retry = [&](auto&& request) {
        dtStatus st = request();
        // This status means the request queue is full. Flushing empties it, after which the same
        // request is tried once more.
        if (dtStatusFailed(st) && dtStatusDetail(st, DT_BUFFER_TOO_SMALL)) {
            m.Flush();
            st = request();
        }
        return st;
    };
    for (dtObstacleRef ref : m.pendingRemovals)
        retry([&] { return m.cache->removeObstacle(ref); });
    m.pendingRemovals.clear();
    for (NavObstacle* o : m.obstacles) {
        const Transform& t = o->GetTransform();
        // An unchanged obstacle costs just this comparison in each pass.
        if (!o->dirty_ && t.WorldVersion() == o->placedVersion_) continue;
        if (o->ref_) retry([&] { return m.cache->removeObstacle(o->ref_); });
        o->ref_ = 0;
        o->dirty_ = false;
        // Recorded even when the hole is then refused, so a refused obstacle is not tried again
        // until it moves or is marked dirty.
        o->placedVersion_ = t.WorldVersion();
        const ObstacleRequest q = RequestFor(*o);
        dtObstacleRef ref = 0;
        if (!q.fits) {
            // The tile cache would walk every tile under it: such a hole is refused.
            if (!o->refusedLogged_)
                Log::Error("navigation obstacle \"" + o->GetObject().Name() +
                           "\" not placed: its size or position is not finite or spans too many tiles");
            o->refusedLogged_ = true;
        } else {
            retry([&] { return q.AddTo(*m.cache, &ref); });
        }
        o->ref_ = ref;
    }
    m.Flush();
}

// ---- the first cut, prepared at the load --------------------------------------------------------
//
// The obstacles standing when a scene is created are only final after the start pass (a gate may
// break open in its OnStart), and any query before the first pass sees the mesh without holes. So
// the load cuts them into a copy of the tile cache, and keeps the mesh tiles that copy builds. The
// first pass, when its obstacles ask for the very same holes (some may have been switched off
// since: the tiles they cut are cut again without them), swaps the copy in and replaces the mesh
// tiles in the order the cache would have rebuilt them: the mesh ends up byte for byte as if the
// pass had cut them itself. Only which of the copy's slots holds which obstacle may differ, and no
// hole depends on that. Anything else, and the copy is dropped and the pass cuts them as ever.

void NavigationWorld::OnSceneCreated() {
    // Resets what an earlier scene may have left before trying again.
    firstCutPrepared_ = false;
    impl_->DropPrepared();
    PrepareFirstCut();
}

void NavigationWorld::PrepareFirstCut() {
    Impl& m = *impl_;
    // The cache's queue holds this many requests, and its update list this many tiles.
    constexpr size_t kQueued = 64;
    // More requests than the queue holds would need a flush in between and so change the build
    // order, which this preparation relies on.
    if (!m.cache || !m.mesh || m.obstacles.empty() || m.obstacles.size() > kQueued ||
        !m.pendingRemovals.empty())
        return;
    Impl::Prepared& p = m.prepared;
    for (NavObstacle* o : m.obstacles) {
        // An obstacle that already has a hole, or has nothing to cut, is not a first cut.
        if (o->ref_ || !o->dirty_) return m.DropPrepared();
        p.requests.push_back(RequestFor(*o));
        if (!p.requests.back().fits) return m.DropPrepared();
    }
    p.obstacles = m.obstacles;

    // The copy takes the same tiles in the same order, so it hands out the same references.
    p.cache = dtAllocTileCache();
    if (!p.cache || dtStatusFailed(p.cache->init(m.cache->getParams(), &m.alloc, &m.compressor, &m.process)))
        return m.DropPrepared();
    for (int i = 0; i < m.cache->getTileCount(); ++i) {
        const dtCompressedTile* t = m.cache->getTile(i);
        // Free slots hold no tile to copy.
        if (!t->header) continue;
        auto* data = static_cast<unsigned char*>(dtAlloc(t->dataSize, DT_ALLOC_PERM));
        if (!data) return m.DropPrepared();
        std::memcpy(data, t->data, static_cast<size_t>(t->dataSize));
        dtCompressedTileRef ref = 0;
        if (dtStatusFailed(p.cache->addTile(data, t->dataSize, DT_COMPRESSEDTILE_FREE_DATA, &ref))) {
            dtFree(data);
            return m.DropPrepared();
        }
        // References must be equal, since the swapped copy has to answer for the same tiles; a
        // single difference ends the preparation.
        if (ref != m.cache->getTileRef(t)) return m.DropPrepared();
    }
    for (const ObstacleRequest& q : p.requests) {
        dtObstacleRef ref = 0;
        if (dtStatusFailed(q.AddTo(*p.cache, &ref)) || !ref) return m.DropPrepared();
        p.refs.push_back(ref);
    }
    p.scratch = dtAllocNavMesh();
    // Given the real mesh's parameters, so that the tiles it builds fit there unchanged.
    if (!p.scratch || dtStatusFailed(p.scratch->init(m.mesh->getParams()))) return m.DropPrepared();
    // The cache rebuilds each tile once, in the order the requests touch them.
    std::vector<dtCompressedTileRef> order;
    // Lists the touched tiles without repeats. An obstacle's touched list is filled when update
    // takes its request, so this runs after the first update and not before.
    auto touchedOrder = [&] {
        for (dtObstacleRef ref : p.refs) {
            const dtTileCacheObstacle* ob = p.cache->getObstacleByRef(ref);
            if (!ob) return false;
            for (int j = 0; j < ob->ntouched; ++j)
                if (std::find(order.begin(), order.end(), ob->touched[j]) == order.end())
                    order.push_back(ob->touched[j]);
        }
        return order.size() <= kQueued;
    };
    if (!m.BuildPrepared(order, p.tiles, touchedOrder)) m.DropPrepared();
}

// Tries to replace the first cut with the prepared one. Everything that can return false comes
// before the real mesh is changed, so on failure the caller can still cut as usual.
bool NavigationWorld::UsePreparedCut() {
    Impl& m = *impl_;
    Impl::Prepared& p = m.prepared;
    if (!m.pendingRemovals.empty()) return false;
    // The obstacles now are the prepared ones, unchanged, some perhaps switched off before they
    // were ever placed (a gate that breaks open as the scene starts).
    std::vector<bool> kept(p.obstacles.size(), false);
    size_t j = 0;
    // Walks both lists in step, skipping prepared obstacles that are gone: prepared A, B, C
    // against A, C keeps the first and third. A new or reordered obstacle runs j off the end and
    // ends the attempt.
    for (const NavObstacle* o : m.obstacles) {
        while (j < p.obstacles.size() && p.obstacles[j] != o)
            ++j;
        if (j == p.obstacles.size() || o->ref_ || !o->dirty_ || !(RequestFor(*o) == p.requests[j]))
            return false;
        kept[j++] = true;
    }
    // The tiles the pass would rebuild, in its order; and those the obstacles gone cut.
    std::vector<dtCompressedTileRef> order, gone;
    for (size_t i = 0; i < p.obstacles.size(); ++i) {
        const dtTileCacheObstacle* ob = p.cache->getObstacleByRef(p.refs[i]);
        if (!ob) return false;
        // Say A cuts tiles 1 and 2, and B, now gone, cut 2 and 3. Then order is 1, 2 and gone is
        // 2, 3.
        std::vector<dtCompressedTileRef>& list = kept[i] ? order : gone;
        for (int t = 0; t < ob->ntouched; ++t)
            if (std::find(list.begin(), list.end(), ob->touched[t]) == list.end())
                list.push_back(ob->touched[t]);
    }
    // Those are cut again without them; the others stand as prepared.
    std::vector<Impl::PreparedTile> again;
    if (!gone.empty()) {
        // Closing these holes in the copy makes it rebuild their tiles with the remaining
        // obstacles still cut.
        for (size_t i = 0; i < p.obstacles.size(); ++i)
            if (!kept[i] && dtStatusFailed(p.cache->removeObstacle(p.refs[i]))) return false;
        if (!m.BuildPrepared(gone, again, [] { return true; })) return false;
    }
    std::vector<const Impl::PreparedTile*> tiles;
    auto find = [](const std::vector<Impl::PreparedTile>& list,
                   dtCompressedTileRef ref) -> const Impl::PreparedTile* {
        for (const Impl::PreparedTile& t : list)
            if (t.ref == ref) return &t;
        return nullptr;
    };
    for (dtCompressedTileRef ref : order) {
        // A tile cut again takes precedence over its first version. In the example above, 2 comes
        // from the new list and 1 from the prepared one; 3 is left alone, as the real mesh has no
        // hole there.
        const Impl::PreparedTile* t = find(again, ref);
        if (!t) t = find(p.tiles, ref);
        if (!t) return false;
        tiles.push_back(t);
    }

    for (const Impl::PreparedTile* t : tiles) {
        // The old tile must go first, because the mesh does not accept a second one at the same
        // place.
        m.mesh->removeTile(m.mesh->getTileRefAt(t->x, t->y, t->layer), nullptr, nullptr);
        if (t->bytes.empty()) continue;
        const int size = static_cast<int>(t->bytes.size());
        auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
        if (!data) continue;
        std::memcpy(data, t->bytes.data(), t->bytes.size());
        if (dtStatusFailed(m.mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) dtFree(data);
    }
    // k counts through the current obstacles, which match the kept ones in order; each takes over
    // its reference from the copy.
    for (size_t i = 0, k = 0; i < p.obstacles.size(); ++i) {
        if (!kept[i]) continue;
        NavObstacle& o = *m.obstacles[k++];
        o.ref_ = p.refs[i];
        o.dirty_ = false;
        o.placedVersion_ = o.GetTransform().WorldVersion();
    }
    // Those references belong to the copy, so it has to become the live cache. The old one ends up
    // in prepared, where PlaceObstacles frees it.
    std::swap(m.cache, p.cache);
    return true;
}

// Makes the next pass cut its obstacles itself.
void NavigationWorld::ForgetPreparedCut() {
    impl_->DropPrepared();
}

// Condenses the mesh to one number for comparing two builds. Tile references are included, so the
// same surface held in other slots gives another value.
uint64_t NavigationWorld::MeshDigest() const {
    const Impl& m = *impl_;
    uint64_t h = 1469598103934665603ull;
    if (!m.mesh) return h;
    const dtNavMesh& mesh = *m.mesh;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* t = mesh.getTile(i);
        if (!t->header) continue;
        const dtTileRef ref = mesh.getTileRef(t);
        h = Fnv(h, &ref, sizeof(ref));
        h = Fnv(h, t->data, static_cast<size_t>(t->dataSize));
    }
    return h;
}

void NavigationWorld::Step(FramePass pass) {
    if (pass != FramePass::Navigation) return;
    Impl& m = *impl_;
    float dt = m.world.GetTime().Delta;

    // Holes come before agents, so that paths requested in this pass already run around them.
    PlaceObstacles();
    if (!m.crowd) return;

    // Objects moved by code take their agents along; overrides replace paths for this pass.
    for (size_t i = 0; i < m.agents.size(); ++i) {
        NavAgent& a = *m.agents[i];
        const Transform& t = a.GetTransform();
        // A version that differs from the recorded one means something other than this pass
        // changed the object.
        if (a.updatePosition_ && t.WorldVersion() != a.writtenVersion_) {
            // A turn alone keeps the agent where it is; a move places it again.
            if (glm::distance(t.Position(), a.writtenPosition_) > 1e-4f)
                PlaceAgent(a, t.Position());
            else
                a.writtenVersion_ = t.WorldVersion();
        }
        if (a.crowdIndex_ < 0) {
            // An override given to an agent off the mesh is dropped, not saved until it returns.
            a.overrideSet_ = false;
            continue;
        }
        if (a.overrideSet_) {
            dtCrowdAgentParams p = m.Params(a, settings_.AgentRadius, settings_.AgentHeight);
            // The override is the velocity itself, not a wish to accelerate toward.
            p.maxAcceleration = 1e6f;
            // Raised to the override's length if needed, or the crowd would cut a fast override
            // down to the agent's own speed.
            p.maxSpeed = std::max(p.maxSpeed, glm::length(a.override_));
            m.crowd->updateAgentParameters(a.crowdIndex_, &p);
            m.crowd->requestMoveVelocity(a.crowdIndex_, &a.override_.x);
            a.motion_ = NavAgent::Motion::ByVelocity;
        } else if (a.motion_ == NavAgent::Motion::ByVelocity) {
            // No override came this time: the ordinary acceleration and speed are restored before
            // the path resumes or the agent stops.
            AgentParamsChanged(a);
            if (!a.hasDestination_ || !RequestDestination(a, a.destination_)) m.StopAgent(a);
        }
    }

    crowdSeconds_ = 0;
    // With no time passing the crowd is left alone, but the agents' positions are still written
    // below.
    if (dt > 0) {
        const auto t0 = std::chrono::steady_clock::now();
        m.crowd->update(dt, nullptr);
        crowdSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }

    for (size_t i = 0; i < m.agents.size(); ++i) {
        NavAgent& a = *m.agents[i];
        // Used up by this pass, so it must be set again to keep the agent going.
        a.overrideSet_ = false;
        if (a.crowdIndex_ < 0) continue;
        const dtCrowdAgent* ag = m.crowd->getAgent(a.crowdIndex_);
        if (a.motion_ == NavAgent::Motion::ToTarget) {
            if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
                m.StopAgent(a);
            } else if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
                // The crowd lists just the next few corners. Their total is the distance left only
                // when the last one is the path's end; until then the agent cannot have arrived.
                bool known = ag->ncorners == 0 || (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
                if (known) {
                    float left = 0;
                    const float* from = ag->npos;
                    for (int k = 0; k < ag->ncorners; ++k) {
                        // Measured in the horizontal plane, so a height difference between agent
                        // and mesh does not delay arrival.
                        left += dtVdist2D(from, &ag->cornerVerts[k * 3]);
                        from = &ag->cornerVerts[k * 3];
                    }
                    // A stopping distance of 1.5 stops the agent 1.5 units short; 0 is raised to
                    // 0.05, as the crowd may not land exactly on the point.
                    if (left <= std::max(a.stoppingDistance_, kArrived)) m.StopAgent(a);
                }
            }
        }
        if (!a.updatePosition_) continue;
        Transform& t = a.GetTransform();
        Vec3 p(ag->npos[0], ag->npos[1], ag->npos[2]);
        // Written only when it differs, so a resting agent does not touch its transform.
        if (p != t.Position()) t.SetPosition(p);
        if (a.updateRotation_ && dt > 0) {
            Vec3 v = AgentVelocity(a);
            v.y = 0;
            // Nearly still or moving straight up or down gives no heading, and the object keeps
            // its rotation.
            if (glm::length(v) > 1e-3f) {
                Quat want = math::LookRotation(v);
                Quat now = t.Rotation();
                // Limited by the time step: 120 degrees a second at 60 frames a second turns at
                // most 2 degrees a frame.
                Quat next = math::RotateTowards(now, want, a.angularSpeed_ * dt);
                if (math::Angle(now, next) > 0) t.SetRotation(next);
            }
        }
        // Read after both writes, so next time this pass does not take its own changes for a move
        // by other code.
        a.writtenVersion_ = t.WorldVersion();
        a.writtenPosition_ = t.Position();
    }
}

}  // namespace platform

// ---- registration -------------------------------------------------------------------------------

namespace platform {

// Has the navigation module added to a World through an installer, and registers both component
// types under the names that scenes use.
void RegisterNavigation() {
    AddModuleInstaller([](World& world) { world.AddModule(std::make_unique<NavigationWorld>(world)); });
    TypeRegistry& r = TypeRegistry::Instance();
    r.Register<NavAgent>("NavAgent");
    r.Register<NavObstacle>("NavObstacle");
}

}  // namespace platform
