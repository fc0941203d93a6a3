/*
 * Builds triangle meshes, either from formulas for the primitives or from OBJ text. Vertices go in
 * through AddVertex, which grows positions, normals and texture coordinates together, so one index
 * addresses all three. Finish comes last: it computes the bounds and moves the data into a shared
 * const handle. PrimitiveMesh and LoadMeshFile keep those handles in statics, so repeated requests
 * share one mesh.
 */
#include "platform/render/Mesh.h"

#include <charconv>
#include <cmath>
#include <map>
#include <mutex>
#include <sstream>
#include <string_view>

#include "platform/core/Files.h"

namespace platform {

namespace {

constexpr float kPi = 3.14159265358979f;

void FinishBounds(MeshData& m) {
    if (m.Positions.empty()) return;
    // Starts from a real vertex rather than zero, so a mesh away from the origin gets a tight box.
    // An empty mesh keeps its zero bounds.
    m.BoundsMin = m.BoundsMax = m.Positions[0];
    for (const Vec3& p : m.Positions) {
        m.BoundsMin = glm::min(m.BoundsMin, p);
        m.BoundsMax = glm::max(m.BoundsMax, p);
    }
}

void AddVertex(MeshData& m, Vec3 p, Vec3 n, Vec2 uv) {
    m.Positions.push_back(p);
    m.Normals.push_back(n);
    m.Uvs.push_back(uv);
}

// Four corners in order around the face; two triangles.
void AddQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    // Taken before the corners are added, so the indices are relative to this face: the second
    // face of a box has base 4 and gets 4, 5, 6 and 4, 6, 7. The corners are ordered so that (b -
    // a) x (c - a) points along n.
    auto base = static_cast<uint32_t>(m.Positions.size());
    AddVertex(m, a, n, {0, 0});
    AddVertex(m, b, n, {0, 1});
    AddVertex(m, c, n, {1, 1});
    AddVertex(m, d, n, {1, 0});
    m.Indices.insert(m.Indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshData MakeBox() {
    MeshData m;
    m.Name = "Box";
    const float h = 0.5f;
    // Faces share no vertices, because each corner needs a different normal per face: 24 vertices
    // for 8 corners.
    AddQuad(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
    AddQuad(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});
    AddQuad(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
    AddQuad(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
    AddQuad(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
    AddQuad(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
    return m;
}

// A sphere of the given radius whose upper and lower halves are pushed apart by halfStretch
// (0 for a sphere, giving a capsule otherwise).
MeshData MakeRound(float radius, float halfStretch, const char* name) {
    MeshData m;
    m.Name = name;
    const int rings = 12, segments = 24;
    for (int r = 0; r <= rings; ++r) {
        float v = static_cast<float>(r) / rings;
        // Rings run from the bottom pole up: r = 0 gives y = -1, r = 6 the equator with y = 0, r =
        // 12 the top.
        float phi = v * kPi;
        float y = -std::cos(phi);
        float ring = std::sin(phi);
        // The equator ring counts as the lower half here; a capsule gets its upper copy below.
        float offset = r <= rings / 2 ? -halfStretch : halfStretch;
        // Runs one past the last segment, giving 25 vertices a ring. The last sits where the first
        // does but has u = 1 instead of 0, so the texture does not run backwards across the
        // closing segment.
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / segments;
            float theta = u * 2 * kPi;
            Vec3 n(ring * std::sin(theta), y, ring * std::cos(theta));
            AddVertex(m, n * radius + Vec3(0, offset, 0), n, {u, v});
        }
    }
    if (halfStretch > 0) {
        // The equator ring is duplicated so the straight part joins both halves.
        MeshData fixed;
        fixed.Name = name;
        int equator = rings / 2;
        for (int r = 0; r <= rings; ++r) {
            for (int s = 0; s <= segments; ++s) {
                size_t i = static_cast<size_t>(r * (segments + 1) + s);
                AddVertex(fixed, m.Positions[i], m.Normals[i], m.Uvs[i]);
            }
            if (r == equator)
                for (int s = 0; s <= segments; ++s) {
                    size_t i = static_cast<size_t>(r * (segments + 1) + s);
                    // The equator ring lies at -halfStretch, so adding twice that lifts the copy
                    // to +halfStretch: from -0.5 to 0.5 for the stock capsule. Keeping the normals
                    // makes the wall between them shade as a straight side.
                    AddVertex(fixed, m.Positions[i] + Vec3(0, 2 * halfStretch, 0), m.Normals[i], m.Uvs[i]);
                }
        }
        m = std::move(fixed);
    }
    // Counted from the vertices because a sphere has 13 rows and a capsule 14.
    int rows = static_cast<int>(m.Positions.size()) / (segments + 1);
    for (int r = 0; r + 1 < rows; ++r)
        for (int s = 0; s < segments; ++s) {
            // b is the vertex directly above a, one row of 25 further on.
            uint32_t a = static_cast<uint32_t>(r * (segments + 1) + s), b = a + segments + 1;
            m.Indices.insert(m.Indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    return m;
}

MeshData MakeCylinder() {
    MeshData m;
    m.Name = "Cylinder";
    const int segments = 24;
    const float r = 0.5f, h = 1.0f;
    for (int s = 0; s <= segments; ++s) {
        float u = static_cast<float>(s) / segments, theta = u * 2 * kPi;
        Vec3 n(std::sin(theta), 0, std::cos(theta));
        // Bottom and top vertices alternate, so segment s starts at index 2s and its neighbour at
        // 2s + 2.
        AddVertex(m, n * r + Vec3(0, -h, 0), n, {u, 0});
        AddVertex(m, n * r + Vec3(0, h, 0), n, {u, 1});
    }
    for (uint32_t s = 0; s < segments; ++s) {
        uint32_t a = s * 2;
        m.Indices.insert(m.Indices.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
    }
    for (float y : {-h, h}) {
        Vec3 n(0, y > 0 ? 1.0f : -1.0f, 0);
        // Each cap has its own centre and rim, since the side's vertices carry outward normals and
        // the cap needs vertical ones. The rim follows the centre directly, so the last triangle
        // ends at centre + 25, the repeated first point.
        auto centre = static_cast<uint32_t>(m.Positions.size());
        AddVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
        for (int s = 0; s <= segments; ++s) {
            float theta = static_cast<float>(s) / segments * 2 * kPi;
            AddVertex(m, {std::sin(theta) * r, y, std::cos(theta) * r}, n,
                      {0.5f + std::sin(theta) * 0.5f, 0.5f + std::cos(theta) * 0.5f});
        }
        for (uint32_t s = 0; s < segments; ++s)
            m.Indices.insert(m.Indices.end(), {centre, centre + 1 + s, centre + 2 + s});
    }
    return m;
}

MeshData MakePlane() {
    MeshData m;
    m.Name = "Plane";
    AddQuad(m, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {0, 1, 0});
    return m;
}

MeshData MakeQuad() {
    MeshData m;
    m.Name = "Quad";
    AddQuad(m, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
    return m;
}

MeshHandle Finish(MeshData m) {
    FinishBounds(m);
    return std::make_shared<const MeshData>(std::move(m));
}

bool ParseFloat(std::string_view s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole word has to be consumed, so "1.5x" fails. from_chars accepts "inf" and "nan",
    // which the finite check turns away.
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

std::vector<std::string_view> Split(std::string_view line, char sep) {
    std::vector<std::string_view> out;
    size_t i = 0;
    // The <= lets a trailing separator yield a last empty piece, and "1//3" gives "1", "" and "3",
    // as face corners need. The pieces are views into the line, so its text must outlive them.
    while (i <= line.size()) {
        size_t j = line.find(sep, i);
        if (j == std::string_view::npos) j = line.size();
        out.push_back(line.substr(i, j - i));
        i = j + 1;
    }
    return out;
}

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t')
            ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// A 1-based (or negative, counting back) OBJ index into a list of the given size; -1 when out of range.
long ResolveIndex(std::string_view s, size_t count) {
    long v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v == 0) return -1;
    // With 8 entries, "1" gives 0, "8" gives 7 and "-1" also gives 7, while "9" and "-9" are out
    // of range. Zero was refused above, as OBJ has no such index.
    long i = v > 0 ? v - 1 : static_cast<long>(count) + v;
    return i >= 0 && static_cast<size_t>(i) < count ? i : -1;
}

}  // namespace

MeshHandle PrimitiveMesh(PrimitiveType type) {
    // Function-local statics are built once, on the first call and safely across threads; that
    // call builds all six, whichever type is asked for.
    static const MeshHandle box = Finish(MakeBox());
    static const MeshHandle sphere = Finish(MakeRound(0.5f, 0, "Sphere"));
    static const MeshHandle capsule = Finish(MakeRound(0.5f, 0.5f, "Capsule"));
    static const MeshHandle cylinder = Finish(MakeCylinder());
    static const MeshHandle plane = Finish(MakePlane());
    static const MeshHandle quad = Finish(MakeQuad());
    switch (type) {
        case PrimitiveType::Box:
            return box;
        case PrimitiveType::Sphere:
            return sphere;
        case PrimitiveType::Capsule:
            return capsule;
        case PrimitiveType::Cylinder:
            return cylinder;
        case PrimitiveType::Plane:
            return plane;
        case PrimitiveType::Quad:
            return quad;
        case PrimitiveType::None:
            break;
    }
    return nullptr;
}

MeshHandle ParseObj(const std::string& text, const std::string& name, std::string* error) {
    std::vector<Vec3> positions, normals;
    std::vector<Vec2> uvs;
    MeshData m;
    m.Name = name;
    // OBJ indexes positions, texture coordinates and normals separately, but a mesh has one index
    // for all. Each distinct triple becomes one vertex, so corners 1/1/1 and 1/2/1 make two
    // vertices at the same place.
    std::map<std::tuple<long, long, long>, uint32_t> corners;
    auto fail = [&](size_t lineNo, const std::string& why) -> MeshHandle {
        if (error) *error = name + ":" + std::to_string(lineNo) + ": " + why;
        return nullptr;
    };
    std::string_view all(text);
    size_t lineNo = 0;
    for (std::string_view line : Split(all, '\n')) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto w = Words(line);
        if (w.empty() || w[0][0] == '#') continue;
        if (w[0] == "v" || w[0] == "vn") {
            Vec3 v;
            if (w.size() < 4 || !ParseFloat(w[1], v.x) || !ParseFloat(w[2], v.y) || !ParseFloat(w[3], v.z))
                return fail(lineNo, "expected three numbers");
            (w[0] == "v" ? positions : normals).push_back(v);
        } else if (w[0] == "vt") {
            Vec2 v;
            if (w.size() < 3 || !ParseFloat(w[1], v.x) || !ParseFloat(w[2], v.y))
                return fail(lineNo, "expected two numbers");
            uvs.push_back(v);
        } else if (w[0] == "f") {
            if (w.size() < 4) return fail(lineNo, "a face needs three corners");
            std::vector<uint32_t> face;
            for (size_t i = 1; i < w.size(); ++i) {
                auto parts = Split(w[i], '/');
                if (parts.size() > 3) return fail(lineNo, "bad face corner");
                // Resolved against the entries read so far, so negative indices count back from
                // this line and a face cannot name a vertex defined further down.
                long p = ResolveIndex(parts[0], positions.size());
                // -2 marks a part that was left out, which is allowed; -1 marks one that was given
                // but does not resolve, which fails the file.
                long t = parts.size() > 1 && !parts[1].empty() ? ResolveIndex(parts[1], uvs.size()) : -2;
                long n = parts.size() > 2 && !parts[2].empty() ? ResolveIndex(parts[2], normals.size()) : -2;
                if (p < 0 || t == -1 || n == -1) return fail(lineNo, "face index out of range");
                auto key = std::make_tuple(p, t, n);
                auto it = corners.find(key);
                if (it == corners.end()) {
                    auto index = static_cast<uint32_t>(m.Positions.size());
                    AddVertex(m, positions[static_cast<size_t>(p)],
                              n >= 0 ? normals[static_cast<size_t>(n)] : Vec3(0),
                              t >= 0 ? uvs[static_cast<size_t>(t)] : Vec2(0));
                    it = corners.emplace(key, index).first;
                }
                face.push_back(it->second);
            }
            // A fan around the first corner: a quad gives 0, 1, 2 and 0, 2, 3. This covers the
            // polygon correctly when it is convex.
            for (size_t i = 1; i + 1 < face.size(); ++i)
                m.Indices.insert(m.Indices.end(), {face[0], face[i], face[i + 1]});
        }
        // Other statements (groups, materials, smoothing) do not change the shape.
    }
    // Also guarantees that Finish has vertices to take bounds from.
    if (m.Indices.empty()) return fail(lineNo, "no faces");
    // Corners without a normal take their faces' normal.
    for (size_t i = 0; i < m.Indices.size(); i += 3) {
        uint32_t a = m.Indices[i], b = m.Indices[i + 1], c = m.Indices[i + 2];
        Vec3 n =
            math::Normalized(glm::cross(m.Positions[b] - m.Positions[a], m.Positions[c] - m.Positions[a]));
        for (uint32_t k : {a, b, c})
            if (m.Normals[k] == Vec3(0)) m.Normals[k] = n;
    }
    return Finish(std::move(m));
}

bool IsPlainAssetPath(const std::string& asset) {
    if (asset.empty() || asset[0] == '/' || asset.find('\\') != std::string::npos) return false;
    // Compares whole parts, so "a/../b" is refused but "a..b" passes. Empty parts rule out "a//b"
    // and a trailing slash.
    for (std::string_view part : Split(asset, '/'))
        if (part.empty() || part == "..") return false;
    return true;
}

MeshHandle LoadMeshFile(const std::string& path, std::string* error) {
    static std::mutex mutex;
    static std::map<std::string, MeshHandle> cache;
    // Held through reading and parsing, so two threads asking for the same path load it once;
    // loads of other paths wait too.
    std::lock_guard lock(mutex);
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    auto text = Files::ReadText(path, error);
    if (!text) return nullptr;
    MeshHandle mesh = ParseObj(*text, path, error);
    // Only successes are cached, so a failed path is read again on the next call. Cached meshes
    // stay alive for the rest of the process.
    if (mesh) cache.emplace(path, mesh);
    return mesh;
}

}  // namespace platform
