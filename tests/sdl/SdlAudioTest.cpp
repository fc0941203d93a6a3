// The windowed backend's sound device, on SDL's dummy audio driver (no sound card needed).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/Platform.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlAudioOutput.h"

using namespace platform;

TEST(SdlAudioOutput, RendersSourcesOnItsOwnThreadWhileTheGameCallsFromTheMainThread) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    Log::SetQuiet(true);
    RegisterPlatformTypes();
    World world(std::make_unique<HeadlessBackend>());
    ASSERT_TRUE(world.LoadSceneFromText(
        R"({"objects": [{"name": "Radio", "components": [{"type": "AudioSource", "Clip": "sounds/chime"}]}]})",
        "audio"));
    AudioModule& audio = *world.GetModule<AudioModule>();
    std::string error;
    auto output = OpenSdlAudioOutput(audio.SharedEngine(), &error);
    ASSERT_TRUE(output) << error;
    audio.SetOutput(std::move(output));
    AudioSource* radio = world.Find("Radio")->GetComponent<AudioSource>();
    radio->SetLoop(true);
    radio->Play();
    // No frames are stepped: only the audio thread can move the position on.
    double moved = 0;
    for (int i = 0; i < 200 && moved <= 0.05; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        radio->SetVolume(0.5f + 0.001f * static_cast<float>(i));  // main-thread calls meanwhile
        moved = radio->GetTime();
    }
    EXPECT_GT(moved, 0.05);
    audio.CloseOutput();
}
