// Reads a scene file into a staged tree of objects and components, strictly: an unknown key, a
// wrong type, an unknown component type, a bad reference or an unknown method stops the load with
// an error naming the file, the object path and the key, and the running scene stays as it was.
#pragma once

#include <string>

namespace platform {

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
