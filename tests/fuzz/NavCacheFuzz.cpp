// libFuzzer target for the navigation cache reader: any bytes become the level's cache file, with
// its key and checksum made good (anyone can recompute them), and the level then loads into a fresh
// world, walks a path, and opens and closes a gate so that the tiles under it are built again from
// the cached layers. A cache that does not hold is built again: the level loads whatever the file
// says, and a crash, a leak, a sanitizer report or a hang is a finding.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "game/Registry.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavCacheFile.h"
#include "platform/navigation/Navigation.h"
#include "tests/fuzz/NavCacheScene.h"

namespace {

std::vector<uint8_t> gKey;  // the level's geometry key, as its own cache holds it
std::filesystem::path gData;

void RemoveDataFolder() {
    std::error_code ec;
    std::filesystem::remove_all(gData, ec);
}

bool LoadLevel(platform::World& world) {
    std::string error;
    return world.LoadSceneFromText(vovo::fuzz::kNavCacheScene, vovo::fuzz::kNavCacheSceneName, &error);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vovo::RegisterTypes();
    platform::Log::SetQuiet(true);
    auto dir = std::filesystem::temp_directory_path() / ("vovo-fuzz-navcache-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    gData = dir;
    std::atexit(RemoveDataFolder);
    platform::Files::SetDataPath(dir.string());
    {
        platform::World world(std::make_unique<platform::HeadlessBackend>());
        if (!LoadLevel(world)) std::abort();
    }
    auto own = platform::Files::ReadAll(platform::NavCachePath(vovo::fuzz::kNavCacheSceneName));
    if (!own || own->size() < 24) std::abort();
    gKey.assign(own->begin() + 8, own->begin() + 16);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> file(data, data + size);
    if (file.size() >= 24) {
        std::memcpy(file.data() + 8, gKey.data(), gKey.size());
        uint64_t sum = platform::NavCacheChecksum(file.data(), file.size() - 8);
        std::memcpy(file.data() + file.size() - 8, &sum, sizeof sum);
    }
    if (!platform::Files::WriteAll(platform::NavCachePath(vovo::fuzz::kNavCacheSceneName), file))
        std::abort();
    {
        platform::WorldOptions options;
        options.FixedDeltaTime = 1.0f / 60.0f;
        platform::World world(std::make_unique<platform::HeadlessBackend>(), options);
        if (!LoadLevel(world)) std::abort();  // a bad cache is built again, never a failed load
        std::vector<platform::Vec3> corners;
        platform::Navigation::CalculatePath({-5, 0, 3}, {5, 0, -3}, &corners);
        platform::Vec3 onMesh;
        platform::Navigation::SamplePosition({4, 3.2f, 0}, 1, onMesh);
        if (auto* walker = world.Find("Walker"))
            walker->GetComponent<platform::NavAgent>()->SetDestination({5, 0, 4});
        platform::Object* gate = world.Find("Gate");
        for (int frame = 0; frame < 4; ++frame) {
            if (gate) gate->SetActive(frame % 2 == 1);
            world.Frame();
        }
    }
    vovo::ResetStatics();
    return 0;
}
