// Reads a scene file into a staged tree of objects and components, strictly: an unknown key, a
// wrong type, an unknown component type, a bad reference or an unknown method stops the load with
// an error naming the file, the object path and the key, and the running scene stays as it was.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// Far above what any level holds (the largest is under 1 MB, with under 1,000 objects and 20,000
// JSON values): a file past one of these is refused before its tree is built.
inline constexpr size_t kMaxSceneBytes = size_t{32} << 20;
inline constexpr size_t kMaxSceneObjects = 100000;
inline constexpr size_t kMaxSceneValues = 2000000;

class World;

class SceneLoader {
public:
    // file is the name used in error messages.
    static bool Load(World& world, const std::string& json, const std::string& sceneName,
                     const std::string& file, std::string* error);

private:
    class Stager;
};

}  // namespace platform
