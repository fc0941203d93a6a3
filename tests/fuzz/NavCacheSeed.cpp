// Writes the navigation-cache fuzz target's seed: the cache its level writes when it first loads.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "game/Registry.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/navigation/NavCacheFile.h"
#include "tests/fuzz/NavCacheScene.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR\n", argv[0]);
        return 2;
    }
    vovo::RegisterTypes();
    // The process id keeps the folders of runs going on at once apart.
    auto data = std::filesystem::temp_directory_path() / ("vovo-navcache-seed-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    // Must come before the load, which writes the cache under this path; NavCachePath is asked for
    // the same file further down.
    platform::Files::SetDataPath(data.string());
    std::string error;
    {
        // The world lives in a block of its own, so it is destroyed before its data folder is
        // removed.
        platform::World world(std::make_unique<platform::HeadlessBackend>());
        if (!world.LoadSceneFromText(vovo::fuzz::kNavCacheScene, vovo::fuzz::kNavCacheSceneName, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    std::error_code ec;
    // With an error code the copy does not throw, so the temporary folder is removed first and a
    // failure is reported after that.
    std::filesystem::copy_file(platform::NavCachePath(vovo::fuzz::kNavCacheSceneName),
                               std::filesystem::path(argv[1]) / "seed-navcache",
                               std::filesystem::copy_options::overwrite_existing, ec);
    std::filesystem::remove_all(data);
    if (ec) {
        std::fprintf(stderr, "%s\n", ec.message().c_str());
        return 1;
    }
    return 0;
}
