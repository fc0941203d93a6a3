/*
 * Runs the game's window, OpenGL context and input through SDL2. Create builds window, context and
 * renderer into one Impl, which owns them and tears them down. Each frame, PollInput turns queued
 * SDL events into input state, and Present draws the world at the pixel size PollInput last
 * stored, then swaps buffers. The Push functions put made-up events into the same SDL queue, so
 * these take the route of real ones. Positions reach the tracker in drawable pixels with the
 * origin at the bottom-left.
 */
#include "platform/sdl/SdlBackend.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <map>
#include <vector>

#include "platform/audio/AudioModule.h"
#include "platform/core/Files.h"
#include "platform/core/InputTracker.h"
#include "platform/core/Log.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/SdlAudioOutput.h"

namespace platform {

namespace {

// A phone may end a backgrounded app without any exit of the game, so the saves still pending go to
// disk as soon as the app is told it leaves the foreground or terminates. Called by SDL when the event
// is sent, on the sender's thread, before the app is suspended.
int FlushSavesWhenSentAway(void*, SDL_Event* e) {
    switch (e->type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
        case SDL_APP_TERMINATING:
            Files::Flush();
            break;
        default:
            break;
    }
    // SDL ignores what an event watch returns, so the event still reaches the queue.
    return 1;
}

// Relies on the letters and the digits 1 to 9 being contiguous in Key, in SDL's order:
// SDL_SCANCODE_C is A + 2 and becomes Key::A + 2. Scancodes name key positions, so the keyboard
// layout plays no part.
Key KeyFromScancode(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (s - SDL_SCANCODE_A));
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (s - SDL_SCANCODE_1));
    // SDL places 0 after 9, outside the range above, so it needs its own case.
    switch (s) {
        case SDL_SCANCODE_0:
            return Key::Num0;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Return;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightControl;
        case SDL_SCANCODE_END:
            return Key::End;
        case SDL_SCANCODE_F1:
            return Key::F1;
        default:
            // Stands for "no key we know"; PollInput hands it to the tracker like any other value.
            return Key::Count;
    }
}

}  // namespace

// Create makes this only after SDL's video subsystem has started, because the destructor shuts
// that down. Window, Context and Renderer may still be null when a half-finished Create drops it.
struct SdlBackend::Impl {
    SDL_Window* Window = nullptr;
    SDL_GLContext Context = nullptr;
    std::unique_ptr<GlRenderer> Renderer;  // lives only while the context does
    bool Quit = false;
    int Width = 0, Height = 0;  // drawable pixels
    InputTracker Tracker;
    bool CursorLocked = false;
    bool Capture = false;
    // RGBA bytes, bottom row first. The size is kept apart from Width and Height because the
    // window may be resized after the capture.
    std::vector<uint8_t> Frame;
    int FrameWidth = 0, FrameHeight = 0;
    RenderStats Stats;

    ~Impl() {
        // Members are destroyed only after this body, which would be too late for the renderer: it
        // has to go while its context exists. The context then goes before its window, and the
        // video subsystem last.
        Renderer.reset();
        if (Context) SDL_GL_DeleteContext(Context);
        if (Window) SDL_DestroyWindow(Window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void UpdateSize() { SDL_GL_GetDrawableSize(Window, &Width, &Height); }

    // Window coordinates (top-left origin) to pixels with the origin at the bottom-left.
    Vec2 ToPixels(int x, int y) const {
        // The starting 1 and the max below keep a zero-sized window from dividing by zero. With an
        // 800x600 window and a 1600x1200 drawable, (100, 50) becomes (200, 1200 - 100) = (200,
        // 1100).
        int ww = 1, wh = 1;
        SDL_GetWindowSize(Window, &ww, &wh);
        float sx = static_cast<float>(Width) / static_cast<float>(std::max(1, ww));
        float sy = static_cast<float>(Height) / static_cast<float>(std::max(1, wh));
        return {static_cast<float>(x) * sx, static_cast<float>(Height) - static_cast<float>(y) * sy};
    }
};

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
    SDL_AddEventWatch(FlushSavesWhenSentAway, nullptr);
}
// The body runs before impl_ is destroyed, so the watch is removed while SDL video is still up.
SdlBackend::~SdlBackend() {
    SDL_DelEventWatch(FlushSavesWhenSentAway, nullptr);
}

// Any failing step returns null, and the local impl then releases whatever was built so far. The
// SDL error text is copied before that teardown runs.
std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlOptions& options, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<SdlBackend> {
        if (error) *error = why;
        return nullptr;
    };
    // Touches must not come back as the mouse, nor the mouse as touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("no display (") + SDL_GetError() + ")");
    auto impl = std::make_unique<Impl>();
    // SDL falls back to windowless drivers when there is no display; a game window needs one,
    // unless such a driver was asked for by name.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // A windowless driver passes only if the variable equals its name exactly: "dummy" is
    // accepted, while a list such as "x11,dummy" is not.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked))
        return fail("no display (set DISPLAY or WAYLAND_DISPLAY)");
    // These must be set before the window is created, since SDL picks the window's pixel format
    // from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.Hidden) flags |= SDL_WINDOW_HIDDEN;
    impl->Window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.Width, options.Height, flags);
    if (!impl->Window) return fail(std::string("no window (") + SDL_GetError() + ")");
    impl->Context = SDL_GL_CreateContext(impl->Window);
    if (!impl->Context) return fail(std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")");
    // Epoxy gives major * 10 + minor, so 3.3 is 33. It asks the current context, which
    // SDL_GL_CreateContext has just made current.
    if (epoxy_gl_version() < 33)
        return fail("OpenGL " + std::to_string(epoxy_gl_version()) + " is below 3.3");
    SDL_GL_SetSwapInterval(options.VSync ? 1 : 0);
    std::string why;
    // Stored in impl before Init, so that a failed Init still destroys the renderer ahead of the
    // context.
    impl->Renderer = std::make_unique<GlRenderer>();
    if (!impl->Renderer->Init(&why)) return fail(why);
    impl->UpdateSize();
    return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

// x and y are fractions of the window, 0 to 1 with y pointing down, as in SDL's own finger events;
// PollInput scales and flips them.
void SdlBackend::PushFinger(FingerEvent what, int64_t finger, float x, float y) {
    SDL_Event e{};
    e.type = what == FingerEvent::Down ? SDL_FINGERDOWN
             : what == FingerEvent::Up ? SDL_FINGERUP
                                       : SDL_FINGERMOTION;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

// SDL runs event watches inside SDL_PushEvent, so the saves are flushed before this returns.
// PollInput later discards the queued event.
void SdlBackend::PushAppEvent(AppEvent what) {
    SDL_Event e{};
    e.type = what == AppEvent::WillEnterBackground  ? SDL_APP_WILLENTERBACKGROUND
             : what == AppEvent::DidEnterBackground ? SDL_APP_DIDENTERBACKGROUND
                                                    : SDL_APP_TERMINATING;
    SDL_PushEvent(&e);
}

// Searches KeyFromScancode backwards, so both directions share one table. The lowest matching code
// wins: Key::Return is sent as the main Enter, not the keypad's. A key that no scancode maps to
// sends nothing.
void SdlBackend::PushKey(Key key, bool down) {
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code)
        if (KeyFromScancode(static_cast<SDL_Scancode>(code)) == key) {
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.scancode = static_cast<SDL_Scancode>(code);
            SDL_PushEvent(&e);
            return;
        }
}

// Sound is optional: without an audio module, or with VOVO_AUDIO set to "off" or "0", this does
// nothing, and a device that fails to open only logs a warning.
void SdlBackend::Attach(World& world) {
    AudioModule* audio = world.GetModule<AudioModule>();
    const char* env = SDL_getenv("VOVO_AUDIO");
    if (!audio || (env && (!SDL_strcmp(env, "off") || !SDL_strcmp(env, "0")))) return;
    std::string error;
    auto output = OpenSdlAudioOutput(audio->SharedEngine(), &error);
    if (output)
        audio->SetOutput(std::move(output));
    else
        Log::Warning("no sound: " + error);
}

std::unique_ptr<Backend> CreateSdlBackend(std::string* error) {
    return SdlBackend::Create(SdlOptions{}, error);
}

void SdlBackend::PollInput(InputState& state) {
    Impl& m = *impl_;
    // CursorLocked is read from the state as a request; SDL is called only when it differs from
    // the mode last applied.
    if (state.CursorLocked != m.CursorLocked) {
        SDL_SetRelativeMouseMode(state.CursorLocked ? SDL_TRUE : SDL_FALSE);
        m.CursorLocked = state.CursorLocked;
    }
    // Refreshed before the events because their positions are scaled by it; a resize in the queue
    // updates it again for the events that follow.
    m.UpdateSize();
    m.Tracker.BeginFrame(state);
    // At 800x600, (0.25, 0.25) becomes (200, 450).
    auto fingerPixels = [&](float x, float y) {
        return Vec2(x * static_cast<float>(m.Width), (1 - y) * static_cast<float>(m.Height));
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                m.Quit = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) m.Quit = true;
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) m.UpdateSize();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeat is dropped, so a held key counts as one press.
                if (!e.key.repeat)
                    m.Tracker.KeyEvent(KeyFromScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                // ToPixels flips y by subtracting from Height, so the image of (0, 0) is taken
                // away to leave a pure movement. With Height 1200 and scale 2, a move of (3, 5)
                // gives (6, 1190) - (0, 1200) = (6, -10).
                m.Tracker.MouseMotion(m.ToPixels(e.motion.x, e.motion.y),
                                      m.ToPixels(e.motion.xrel, e.motion.yrel) - m.ToPixels(0, 0));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                m.Tracker.MouseButton(e.type == SDL_MOUSEBUTTONDOWN, m.ToPixels(e.button.x, e.button.y));
                break;
            case SDL_FINGERDOWN:
                m.Tracker.TouchDown(e.tfinger.fingerId, fingerPixels(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                m.Tracker.TouchMove(e.tfinger.fingerId, fingerPixels(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                m.Tracker.TouchUp(e.tfinger.fingerId, fingerPixels(e.tfinger.x, e.tfinger.y));
                break;
            default:
                break;
        }
    }
    m.Tracker.EndFrame();
    state.TouchSupported = SDL_GetNumTouchDevices() > 0;
    state.MousePresent = true;
}

void SdlBackend::Present(World& world) {
    Impl& m = *impl_;
    m.Stats = m.Renderer->Draw(world, m.Width, m.Height);
    if (auto* module = world.GetModule<RenderModule>()) module->RecordFrame(m.Stats);
    // Read back before the swap, as the back buffer's contents are undefined afterwards.
    if (m.Capture) {
        m.FrameWidth = m.Width;
        m.FrameHeight = m.Height;
        m.Frame.resize(static_cast<size_t>(m.Width) * static_cast<size_t>(m.Height) * 4);
        // Rows are packed without padding, as the index in CapturedPixel expects.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, m.Width, m.Height, GL_RGBA, GL_UNSIGNED_BYTE, m.Frame.data());
    }
    SDL_GL_SwapWindow(m.Window);
}

// Once set, the flag stays set; nothing here clears it.
bool SdlBackend::QuitRequested() const {
    return impl_->Quit;
}

int SdlBackend::ScreenWidth() const {
    return impl_->Width;
}

int SdlBackend::ScreenHeight() const {
    return impl_->Height;
}

// Takes effect at the next Present. Switching it off leaves the last captured frame readable.
void SdlBackend::SetCaptureFrames(bool on) {
    impl_->Capture = on;
}

// Counts y from the bottom row. Points outside the frame are black, as is every point before the
// first capture, when the size is 0x0. At width 800, (10, 2) starts at byte (2 * 800 + 10) * 4 =
// 6440.
Color SdlBackend::CapturedPixel(int x, int y) const {
    const Impl& m = *impl_;
    if (x < 0 || y < 0 || x >= m.FrameWidth || y >= m.FrameHeight) return Color::Black();
    const uint8_t* p =
        &m.Frame[(static_cast<size_t>(y) * static_cast<size_t>(m.FrameWidth) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// The reference points into Impl, so the next Present overwrites what it shows.
const RenderStats& SdlBackend::LastStats() const {
    return impl_->Stats;
}

}  // namespace platform
