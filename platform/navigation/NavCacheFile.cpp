/*
 * Turns a built navigation mesh into one checksummed byte file and back. Writing runs front to
 * back into a single buffer that is hashed last. Reading goes the other way: size limit, checksum,
 * key and counts first, then each layer and mesh tile is cut out of the buffer and tested on its
 * own before it is handed on. The two tile checks read structs through one bounds-free copy
 * helper, so they compare the total size with the counts before touching the arrays. The tile list
 * in the expected shape ties both ends together, since tiles are stored and compared in that
 * order.
 */
#include "platform/navigation/NavCacheFile.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourTileCacheBuilder.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <set>
#include <tuple>

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

// Bounds a layer's own number as well as the layer count of a tile, so valid layer numbers run
// from 0 to 31.
constexpr int kMaxLayersPerTile = 32;
constexpr int kMaxTiles = 1 << 14;

// FNV-1a step over a byte range. The running hash is passed in and returned, so several ranges can
// be chained into one value.
uint64_t Fnv(uint64_t h, const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// Rounds up to a multiple of 4, as the library does for each part of a tile: 13 becomes 16, while
// 16 stays 16.
int64_t Align4(int64_t n) {
    return (n + 3) & ~int64_t{3};
}

bool Finite(const float* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

// Whether count points (x, y, z) from an offset are all finite.
bool PointsFinite(const std::vector<unsigned char>& bytes, int64_t offset, int count) {
    for (int i = 0; i < count; ++i) {
        float v[3];
        // Copied out rather than cast, because the bytes are not float objects; a point takes 12
        // bytes, so point 2 starts 24 bytes past the offset.
        std::memcpy(v, bytes.data() + offset + int64_t{i} * 12, sizeof v);
        if (!Finite(v, 3)) return false;
    }
    return true;
}

// A struct out of the tile's bytes at an offset the caller has checked.
template <class T>
T At(const std::vector<unsigned char>& bytes, int64_t offset) {
    T v;
    std::memcpy(&v, bytes.data() + offset, sizeof(T));
    return v;
}

// The parts of a mesh tile, where the library lays them out after its header.
struct MeshLayout {
    int64_t Verts, Polys, Links, DetailMeshes, DetailVerts, DetailTris, BvNodes, OffMeshCons, End;
};

// Computes where each array begins by adding up the aligned sizes of those before it. Sums are
// 64-bit because the counts come from the file and could overflow an int. The counts must have
// passed CountsHold first, as a negative one would move an offset backwards. Five vertices, for
// example, put Polys 60 bytes after Verts.
MeshLayout LayoutOf(const dtMeshHeader& h) {
    MeshLayout l{};
    l.Verts = Align4(sizeof(dtMeshHeader));
    l.Polys = l.Verts + Align4(int64_t{12} * h.vertCount);
    l.Links = l.Polys + Align4(int64_t{sizeof(dtPoly)} * h.polyCount);
    l.DetailMeshes = l.Links + Align4(int64_t{sizeof(dtLink)} * h.maxLinkCount);
    l.DetailVerts = l.DetailMeshes + Align4(int64_t{sizeof(dtPolyDetail)} * h.detailMeshCount);
    l.DetailTris = l.DetailVerts + Align4(int64_t{12} * h.detailVertCount);
    l.BvNodes = l.DetailTris + Align4(int64_t{4} * h.detailTriCount);
    l.OffMeshCons = l.BvNodes + Align4(int64_t{sizeof(dtBVNode)} * h.bvNodeCount);
    l.End = l.OffMeshCons + Align4(int64_t{sizeof(dtOffMeshConnection)} * h.offMeshConCount);
    return l;
}

// Checks the header's counts against each other before any offset is derived from them. With 10
// polygons and 2 off-mesh connections, offMeshBase must be 8, there must be 8 detail meshes, and
// the tree must have 0 or 16 nodes.
bool CountsHold(const dtMeshHeader& h, const CacheShape& shape) {
    for (int n : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                  h.detailTriCount, h.bvNodeCount, h.offMeshConCount, h.offMeshBase})
        if (n < 0) return false;
    // The library threads a free list through the links, so it needs at least one; the off-mesh
    // links follow the ground polygons, each of which has its detail mesh; a bounding-volume tree,
    // when there is one, has two nodes a ground polygon; a polygon's reference holds its index; a
    // polygon names its vertices with 16 bits.
    return h.maxLinkCount >= 1 && int64_t{h.offMeshBase} + h.offMeshConCount == h.polyCount &&
           h.detailMeshCount == h.offMeshBase &&
           (h.bvNodeCount == 0 || h.bvNodeCount == int64_t{2} * h.offMeshBase) &&
           h.polyCount <= shape.MaxPolysPerTile && h.vertCount <= 0xffff;
}

// Accepts a header that is of the library's current format, names a tile the geometry reaches, and
// has usable numbers. The header's y is the tile's z coordinate.
bool HeaderHolds(const dtMeshHeader& h, const CacheShape& shape) {
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
    if (h.layer < 0 || h.layer >= kMaxLayersPerTile) return false;
    bool known = false;
    for (const auto& [x, z] : shape.Tiles)
        known = known || (x == h.x && z == h.y);
    if (!known) return false;
    const float numbers[] = {h.walkableHeight, h.walkableRadius, h.walkableClimb, h.bvQuantFactor};
    // Comparisons are written as negations so that NaN fails them too; a box whose extent
    // overflows to infinity also fails the 16-bit test below.
    if (!Finite(numbers, 4) || !Finite(h.bmin, 3) || !Finite(h.bmax, 3) || !(h.bvQuantFactor > 0))
        return false;
    // The tree's boxes are the tile's, quantised to 16 bits.
    for (int k = 0; k < 3; ++k)
        if (!(h.bmin[k] <= h.bmax[k]) || !((h.bmax[k] - h.bmin[k]) * h.bvQuantFactor <= 65535.0f))
            return false;
    return true;
}

}  // namespace

// The name goes into the path as it is, so the caller must already have made it fit for a file
// name.
std::string NavCachePath(const std::string& name) {
    return Files::DataPath() + "/navigation/" + name + ".tiles";
}

uint64_t NavCacheChecksum(const uint8_t* data, size_t size) {
    return Fnv(14695981039346656037ull, data, size);
}

// Tests one stored layer in order of dependence: the header must fit before it is read, the sizes
// must match before the cell count is used, and the byte count must match before the connections
// are walked.
bool TileLayerHolds(const std::vector<unsigned char>& bytes, int tx, int tz, const CacheShape& shape) {
    const int64_t headerSize = Align4(sizeof(dtTileCacheLayerHeader));
    if (static_cast<int64_t>(bytes.size()) < headerSize) return false;
    const auto h = At<dtTileCacheLayerHeader>(bytes, 0);
    if (h.magic != DT_TILECACHE_MAGIC || h.version != DT_TILECACHE_VERSION) return false;
    if (h.tx != tx || h.ty != tz || h.tlayer < 0 || h.tlayer >= kMaxLayersPerTile) return false;
    const int w = h.width, d = h.height;
    if (w != shape.LayerWidth || d != shape.LayerHeight) return false;
    // The used cell range is inclusive, so the maximum must stay below the width or height: on a
    // 48-cell side the last valid index is 47.
    if (h.minx > h.maxx || h.maxx >= w || h.miny > h.maxy || h.maxy >= d || h.hmin > h.hmax) return false;
    if (!Finite(h.bmin, 3) || !Finite(h.bmax, 3)) return false;
    for (int k = 0; k < 3; ++k)
        if (!(h.bmin[k] <= h.bmax[k])) return false;
    // Stored plain: the heights, the areas and the connections, a byte a cell each.
    const int64_t cells = int64_t{w} * d;
    if (static_cast<int64_t>(bytes.size()) != headerSize + 3 * cells) return false;
    // A cell's connection bits name neighbours the library then reads without a bound: each must be
    // on the layer.
    const unsigned char* cons = bytes.data() + headerSize + 2 * cells;
    // Bit 0 leads to x - 1, bit 1 to z + 1, bit 2 to x + 1 and bit 3 to z - 1. A cell at x = 0
    // with bit 0 set would lead to -1 and fails the layer.
    const int dx[4] = {-1, 0, 1, 0}, dz[4] = {0, 1, 0, -1};
    for (int z = 0; z < d; ++z)
        for (int x = 0; x < w; ++x) {
            const unsigned char con = cons[x + z * w] & 0xf;
            for (int dir = 0; dir < 4; ++dir) {
                if (!(con & (1 << dir))) continue;
                const int nx = x + dx[dir], nz = z + dz[dir];
                if (nx < 0 || nz < 0 || nx >= w || nz >= d) return false;
            }
        }
    return true;
}

// Tests one mesh tile so that each index in it lands inside its own array. Header and counts come
// first, since the layout is computed from them and the later loops rely on it.
bool MeshTileHolds(const std::vector<unsigned char>& bytes, const CacheShape& shape) {
    if (bytes.size() < sizeof(dtMeshHeader)) return false;
    const auto h = At<dtMeshHeader>(bytes, 0);
    if (!HeaderHolds(h, shape) || !CountsHold(h, shape)) return false;
    const MeshLayout l = LayoutOf(h);
    // The size must match exactly. Once it does, each array read below stays within the bytes,
    // which is what At needs.
    if (l.End != static_cast<int64_t>(bytes.size())) return false;

    if (!PointsFinite(bytes, l.Verts, h.vertCount) || !PointsFinite(bytes, l.DetailVerts, h.detailVertCount))
        return false;

    // Remembers each polygon's corner count for the detail triangles further down, which index
    // those corners.
    std::vector<unsigned char> polyVerts(static_cast<size_t>(h.polyCount));
    for (int i = 0; i < h.polyCount; ++i) {
        const auto p = At<dtPoly>(bytes, l.Polys + int64_t{i} * int64_t{sizeof(dtPoly)});
        // Ground polygons come first and off-mesh ones after them, so the index alone decides
        // which type and vertex count a polygon must have.
        const bool ground = i < h.offMeshBase;
        if (p.getType() != (ground ? DT_POLYTYPE_GROUND : DT_POLYTYPE_OFFMESH_CONNECTION)) return false;
        if (ground ? (p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON) : p.vertCount != 2) return false;
        for (int j = 0; j < p.vertCount; ++j) {
            if (p.verts[j] >= h.vertCount) return false;
            const unsigned short nei = p.neis[j];
            // A neighbour is 0 for none, flagged for an edge on the tile border, or the polygon's
            // index plus one. With 8 ground polygons, 8 names polygon 7 and 9 is refused.
            if (nei != 0 && !(nei & DT_EXT_LINK) && nei - 1 >= h.offMeshBase) return false;
        }
        polyVerts[static_cast<size_t>(i)] = p.vertCount;
    }
    for (int i = 0; i < h.detailMeshCount; ++i) {
        const auto pd = At<dtPolyDetail>(bytes, l.DetailMeshes + int64_t{i} * int64_t{sizeof(dtPolyDetail)});
        // The library takes the nearest point of a polygon from its detail triangles: it needs one.
        if (int64_t{pd.vertBase} + pd.vertCount > h.detailVertCount || pd.triCount == 0 ||
            int64_t{pd.triBase} + pd.triCount > h.detailTriCount)
            return false;
        // A detail triangle numbers the polygon's own corners first and its extra vertices after
        // them. Five corners and two extra vertices allow indices 0 to 6.
        const int corners = polyVerts[static_cast<size_t>(i)] + pd.vertCount;
        for (int t = 0; t < pd.triCount; ++t) {
            const unsigned char* tri = bytes.data() + l.DetailTris + (int64_t{pd.triBase} + t) * 4;
            if (tri[0] >= corners || tri[1] >= corners || tri[2] >= corners) return false;
        }
    }
    for (int i = 0; i < h.bvNodeCount; ++i) {
        const auto node = At<dtBVNode>(bytes, l.BvNodes + int64_t{i} * int64_t{sizeof(dtBVNode)});
        if (node.i >= h.offMeshBase) return false;  // a leaf names a ground polygon; below 0, a jump ahead
    }
    for (int i = 0; i < h.offMeshConCount; ++i) {
        const auto c =
            At<dtOffMeshConnection>(bytes, l.OffMeshCons + int64_t{i} * int64_t{sizeof(dtOffMeshConnection)});
        if (c.poly != h.offMeshBase + i || !Finite(c.pos, 6) || !std::isfinite(c.rad)) return false;
    }
    return true;
}

// Expects layers to hold one entry for each tile, in the same order. Mesh tiles are taken from the
// finished mesh, so it must be built before this call.
void WriteNavCache(const std::string& name, uint64_t key, const std::vector<std::pair<int, int>>& tiles,
                   const std::vector<std::vector<TileBytes>>& layers, const dtNavMesh& mesh) {
    std::vector<uint8_t> out;
    // Appends a value's raw bytes, so types and widths here must match those passed to get in
    // ReadNavCache; a change to either needs a new kNavCacheVersion.
    auto put = [&](const auto& v) {
        const auto* p = reinterpret_cast<const uint8_t*>(&v);
        out.insert(out.end(), p, p + sizeof(v));
    };
    put(kNavCacheMagic);
    put(kNavCacheVersion);
    put(key);
    put(static_cast<uint32_t>(tiles.size()));
    for (size_t i = 0; i < tiles.size(); ++i) {
        put(tiles[i].first);
        put(tiles[i].second);
        put(static_cast<uint32_t>(layers[i].size()));
        for (const TileBytes& l : layers[i]) {
            put(static_cast<uint32_t>(l.Bytes.size()));
            out.insert(out.end(), l.Bytes.begin(), l.Bytes.end());
        }
    }
    // Gathered first because their count is stored ahead of them; empty slots of the mesh are left
    // out.
    std::vector<const dtMeshTile*> built;
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
        if (const dtMeshTile* t = mesh.getTile(i); t && t->header && t->dataSize > 0) built.push_back(t);
    put(static_cast<uint32_t>(built.size()));
    for (const dtMeshTile* t : built) {
        put(static_cast<uint32_t>(t->dataSize));
        out.insert(out.end(), t->data, t->data + t->dataSize);
    }
    // The hash is worked out before put appends it, so it covers everything except itself.
    put(NavCacheChecksum(out.data(), out.size()));
    std::string error;
    // A failed write is only logged: the mesh in memory is complete without the file.
    if (!Files::WriteAll(NavCachePath(name), out, &error))
        Log::Debug("navigation tile cache not written: " + error);
}

bool ReadNavCache(const std::string& name, uint64_t key, const CacheShape& shape,
                  std::vector<std::vector<TileBytes>>& layers, std::vector<TileBytes>& meshTiles) {
    const std::string path = NavCachePath(name);
    if (!Files::Exists(path)) return false;
    std::error_code ec;
    // The size is asked for before reading, so an oversized file is turned away without being
    // loaded.
    const uintmax_t fileSize = std::filesystem::file_size(path, ec);
    if (ec || fileSize > kMaxNavCacheBytes) return false;
    auto bytes = Files::ReadAll(path);
    // Shorter than the checksum, the file would make the subtraction below wrap around.
    if (!bytes || bytes->size() < 8) return false;
    const std::vector<uint8_t>& in = *bytes;
    // body is where the checksum starts and the end of what may be parsed; at is the read position
    // and stays at or below body, so body - at cannot wrap.
    size_t body = in.size() - sizeof(uint64_t), at = 0;
    uint64_t sum;
    std::memcpy(&sum, in.data() + body, sizeof(sum));
    if (sum != NavCacheChecksum(in.data(), body)) return false;
    auto get = [&](auto& v) {
        if (body - at < sizeof(v)) return false;
        std::memcpy(&v, in.data() + at, sizeof(v));
        at += sizeof(v);
        return true;
    };
    // Cuts out the next size bytes and moves on. It checks nothing itself: both callers compare
    // size with what is left first.
    auto take = [&](uint32_t size) {
        TileBytes t{std::vector<unsigned char>(in.begin() + static_cast<std::ptrdiff_t>(at),
                                               in.begin() + static_cast<std::ptrdiff_t>(at + size))};
        at += size;
        return t;
    };
    uint32_t magic = 0, version = 0, count = 0;
    uint64_t stored = 0;
    if (!get(magic) || !get(version) || !get(stored) || !get(count)) return false;
    if (magic != kNavCacheMagic || version != kNavCacheVersion || stored != key ||
        count != shape.Tiles.size())
        return false;
    layers.assign(shape.Tiles.size(), {});
    for (size_t i = 0; i < shape.Tiles.size(); ++i) {
        const auto [x, z] = shape.Tiles[i];
        int tx = 0, tz = 0;
        uint32_t n = 0;
        // Coordinates must match the expected list entry by entry, so a file with the same tiles
        // in another order is refused as well.
        if (!get(tx) || !get(tz) || !get(n) || tx != x || tz != z ||
            n > static_cast<uint32_t>(kMaxLayersPerTile))
            return false;
        std::set<int> seen;
        for (uint32_t k = 0; k < n; ++k) {
            uint32_t size = 0;
            if (!get(size) || size > body - at) return false;
            TileBytes layer = take(size);
            if (!TileLayerHolds(layer.Bytes, x, z, shape)) return false;
            // Two layers with one number in the same tile would claim the same place in the tile
            // cache.
            if (!seen.insert(At<dtTileCacheLayerHeader>(layer.Bytes, 0).tlayer).second) return false;
            layers[i].push_back(std::move(layer));
        }
    }
    uint32_t built = 0;
    if (!get(built) || built > static_cast<uint32_t>(kMaxTiles) * kMaxLayersPerTile) return false;
    meshTiles.clear();
    std::set<std::tuple<int, int, int>> places;
    for (uint32_t k = 0; k < built; ++k) {
        uint32_t size = 0;
        if (!get(size) || size > body - at) return false;
        TileBytes tile = take(size);
        if (!MeshTileHolds(tile.Bytes, shape)) return false;
        const auto h = At<dtMeshHeader>(tile.Bytes, 0);
        // Mesh tiles are placed by x, y and layer, so a repeated triple is refused.
        if (!places.insert({h.x, h.y, h.layer}).second) return false;
        meshTiles.push_back(std::move(tile));
    }
    // Bytes left over before the checksum mean the counts do not describe the file, and it is
    // refused.
    return at == body;
}

}  // namespace platform
