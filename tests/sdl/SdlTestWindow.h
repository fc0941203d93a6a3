// What the SDL backend's tests share: the game's types registered on a fresh state with a data
// folder of the test's own, a window whose frames are kept for reading back, and counting the
// pixels of an area that pass a test.
#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "game/Registry.h"
#include "platform/core/Log.h"
#include "platform/sdl/SdlBackend.h"
#include "tests/support/TempFolder.h"

namespace vovo::test {

// The save files go to a fresh data folder of the test's own while the returned folder lives.
[[nodiscard]] inline TempDataFolder PrepareGame() {
    platform::Log::SetQuiet(true);
    vovo::RegisterTypes();
    vovo::ResetStatics();
    return TempDataFolder();
}

// Null, with the reason in error, where there is no window with OpenGL 3.3.
inline std::unique_ptr<platform::SdlBackend> OpenCapturingWindow(int width, int height, const char* title,
                                                                 std::string* error) {
    platform::SdlOptions options;
    options.Width = width;
    options.Height = height;
    options.VSync = false;
    options.Title = title;
    auto backend = platform::SdlBackend::Create(options, error);
    if (backend) backend->SetCaptureFrames(true);
    return backend;
}

struct Area {
    int X0, Y0, X1, Y1;
    int Pixels() const { return std::max(0, X1 - X0) * std::max(0, Y1 - Y0); }
};

// How many pixels of the area, within the window, pass the test.
template <class Test>
int Count(const platform::SdlBackend& backend, Area a, Test test) {
    int n = 0;
    for (int y = std::max(a.Y0, 0); y < std::min(a.Y1, backend.ScreenHeight()); ++y)
        for (int x = std::max(a.X0, 0); x < std::min(a.X1, backend.ScreenWidth()); ++x)
            n += test(backend.CapturedPixel(x, y)) ? 1 : 0;
    return n;
}

}  // namespace vovo::test
