// What the SDL backend's tests share: the game's types registered on a fresh state with a data
// folder of the test's own, a window whose frames are kept for reading back, and counting the
// pixels of an area that pass a test.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/Registry.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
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

// How many pixels of the area change when the object's meshes are hidden for a frame: what the object
// itself draws there. Its meshes are shown again, and a frame drawn, before it returns.
inline int PixelsItDraws(platform::World& world, const platform::SdlBackend& backend, platform::Object& o,
                         Area a) {
    auto pixel = [&](int x, int y) {
        return backend.CapturedPixel(std::clamp(x, 0, backend.ScreenWidth() - 1),
                                     std::clamp(y, 0, backend.ScreenHeight() - 1));
    };
    std::vector<platform::Color> seen;
    for (int y = a.Y0; y < a.Y1; ++y)
        for (int x = a.X0; x < a.X1; ++x)
            seen.push_back(pixel(x, y));
    std::vector<platform::MeshRenderer*> meshes = o.GetComponentsInChildren<platform::MeshRenderer>();
    for (platform::MeshRenderer* r : meshes)
        r->SetEnabled(false);
    world.Frame();
    int changed = 0;
    size_t i = 0;
    for (int y = a.Y0; y < a.Y1; ++y)
        for (int x = a.X0; x < a.X1; ++x, ++i) {
            platform::Color c = pixel(x, y);
            changed +=
                std::abs(c.r - seen[i].r) + std::abs(c.g - seen[i].g) + std::abs(c.b - seen[i].b) > 0.1f;
        }
    for (platform::MeshRenderer* r : meshes)
        r->SetEnabled(true);
    world.Frame();
    return changed;
}

}  // namespace vovo::test
