// The navigation cache, `<data>/navigation/<scene>.tiles`: the tile layers and the mesh tiles of an
// earlier build of the same geometry and settings, so that a later load of the level builds
// nothing. The file is outside input like any other in the data folder: every layer and mesh tile
// is checked against the navigation library's own layout before the library sees it, and anything
// that does not hold (a wrong checksum, another key, a count that disagrees with its bytes, an index
// past its array) makes the whole file stale, so the mesh is built again and the file rewritten.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class dtNavMesh;

namespace platform {

struct TileBytes {
    std::vector<unsigned char> Bytes;
};

// What a sound cache of this build holds: the tiles the geometry reaches, in order, and the shape
// of the mesh the tiles go into.
struct CacheShape {
    std::vector<std::pair<int, int>> Tiles;
    int LayerWidth = 0, LayerHeight = 0;  // voxels along a tile layer's sides
    int MaxPolysPerTile = 0;              // what a polygon reference can count
};

inline constexpr uint32_t kNavCacheMagic = 0x5641564eu;  // "NVAV"
inline constexpr uint32_t kNavCacheVersion = 2;

// Past this the file is not read: no level's cache comes near it.
inline constexpr uint64_t kMaxNavCacheBytes = 256ull << 20;

std::string NavCachePath(const std::string& name);

// Layout: magic, version, key, tile count; per tile x, z, layer count, per layer size and bytes;
// then the mesh tile count, per mesh tile size and bytes; then a hash of everything before it.
void WriteNavCache(const std::string& name, uint64_t key, const std::vector<std::pair<int, int>>& tiles,
                   const std::vector<std::vector<TileBytes>>& layers, const dtNavMesh& mesh);

// True, with the layers of each tile and the mesh tiles, when the file is there, whole, of this key
// and shape, and every tile in it holds together.
bool ReadNavCache(const std::string& name, uint64_t key, const CacheShape& shape,
                  std::vector<std::vector<TileBytes>>& layers, std::vector<TileBytes>& meshTiles);

// The checks, one tile at a time.
bool TileLayerHolds(const std::vector<unsigned char>& bytes, int tx, int tz, const CacheShape& shape);
bool MeshTileHolds(const std::vector<unsigned char>& bytes, const CacheShape& shape);

// The checksum at the end of the file: a hash of every byte before it.
uint64_t NavCacheChecksum(const uint8_t* data, size_t size);

}  // namespace platform
