// libFuzzer target for the scene loader: any text goes into a fresh world through the real loader,
// and a scene that loads runs for a few frames. Refusals are fine; a crash, a leak, a sanitizer
// report or a hang is a finding.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "game/Registry.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/headless/HeadlessBackend.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vovo::RegisterTypes();
    platform::Log::SetQuiet(true);
    // Whatever the scenes save goes to a folder of the fuzzer's own.
    auto dir = std::filesystem::temp_directory_path() / ("vovo-fuzz-scene-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    platform::Files::SetDataPath(dir.string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    {
        platform::WorldOptions options;
        options.FixedDeltaTime = 1.0f / 60.0f;
        platform::World world(std::make_unique<platform::HeadlessBackend>(), options);
        std::string error;
        if (world.LoadSceneFromText(text, "FuzzScene", &error))
            for (int frame = 0; frame < 3; ++frame)
                world.Frame();
    }
    vovo::ResetStatics();
    return 0;
}
