// SdlBackend: the windowed backend. An SDL2 window (resizable, 1280 x 720 at start) with an
// OpenGL 3.3 core context; input from SDL (touches with finger ids, the mouse apart from touches,
// keys, the "Horizontal" and "Vertical" axes from the arrows and WASD, mouse movement, cursor
// lock); each frame is drawn by the GL renderer and shown at the display's rate; the sound device
// is opened for the world's audio module. Closing the
// window asks the game to end. Kept free of SDL and GL headers so the game can include it.
#pragma once

#include <memory>
#include <string>

#include "platform/core/World.h"
#include "platform/render/RenderModule.h"

namespace platform {

struct SdlOptions {
    int Width = 1280;
    int Height = 720;
    bool Hidden = false;  // no window on screen (tests read the frame back)
    bool VSync = true;
    std::string Title = "Vovo";
};

class SdlBackend : public Backend {
public:
    // Null with the reason in *error when there is no display or no OpenGL 3.3 context.
    static std::unique_ptr<SdlBackend> Create(const SdlOptions& options, std::string* error);
    ~SdlBackend() override;

    // Opens the sound device for the world's audio module, unless VOVO_AUDIO is "off" or "0".
    void Attach(World& world) override;
    void PollInput(InputState& state) override;
    void Present(World& world) override;
    bool QuitRequested() const override;
    int ScreenWidth() const override;
    int ScreenHeight() const override;
    bool Headless() const override { return false; }

    // Keeps a copy of each frame before it is shown, for tests that check pixels.
    void SetCaptureFrames(bool on);
    // A pixel of the last captured frame, origin at the bottom-left; black outside it.
    Color CapturedPixel(int x, int y) const;
    const RenderStats& LastStats() const;

    // Puts raw events into SDL's queue as a device would, for tests of the windowed input path.
    // Finger positions are 0 to 1 across the window, from its top-left.
    enum class FingerEvent { Down, Move, Up };
    static void PushFinger(FingerEvent what, int64_t finger, float x, float y);
    static void PushKey(Key key, bool down);
    // What the system sends an app it sends away: about to be in the background, or terminating.
    enum class AppEvent { WillEnterBackground, DidEnterBackground, Terminating };
    static void PushAppEvent(AppEvent what);

    struct Impl;

private:
    explicit SdlBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

std::unique_ptr<Backend> CreateSdlBackend(std::string* error);

}  // namespace platform
