// A phone may end an app it sent to the background without any exit of the game: the windowed
// backend writes the pending saves as soon as the app is told it is going.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/Platform.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/sdl/SdlBackend.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

TEST(SdlSaves, ThePendingSavesReachTheDiskWhenTheAppIsSentToTheBackgroundOrTerminated) {
    Log::SetQuiet(true);
    RegisterPlatformTypes();
    std::string error;
    SdlOptions options;
    options.Width = 320;
    options.Height = 240;
    options.Hidden = true;
    options.VSync = false;
    auto backend = SdlBackend::Create(options, &error);
    if (!backend) GTEST_SKIP() << "no window with OpenGL 3.3: " << error;
    const fs::path dir = fs::temp_directory_path() / ("vovo-sdl-saves-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Files::SetDataPath(dir.string());
    const std::string path = (dir / "savestate.txt").string();
    uint8_t version = 0;
    for (auto what : {SdlBackend::AppEvent::WillEnterBackground, SdlBackend::AppEvent::DidEnterBackground,
                      SdlBackend::AppEvent::Terminating}) {
        // A slow disk: the worker is busy for a while before it gets to the save.
        Files::QueueTask((dir / "held").string(),
                         [] { std::this_thread::sleep_for(std::chrono::milliseconds(200)); });
        ASSERT_TRUE(Files::Save({path, {++version}, "Error saving " + path + ": "}));
        SdlBackend::PushAppEvent(what);
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(bytes, std::vector<uint8_t>{version}) << "event " << static_cast<int>(what);
    }
    backend.reset();
    Files::Flush();
    fs::remove_all(dir);
}

}  // namespace
