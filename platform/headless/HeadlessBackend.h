// The test and replay backend: no window; input comes from a script or from calls a test makes.
//
// Input script (a JSON file for `vovo --input`): events keyed by the frame they arrive in (frames
// count from 1).
//   {"events": [
//     {"frame": 1, "touch": 0, "phase": "down", "at": [100, 200]},
//     {"frame": 5, "touch": 0, "phase": "move", "at": [150, 200]},
//     {"frame": 9, "touch": 0, "phase": "up"},
//     {"frame": 2, "mouse": "down", "at": [640, 360]},   also "move" and "up"
//     {"frame": 3, "key": "Space", "phase": "down"},     also "up"
//     {"frame": 4, "axis": "Horizontal", "value": 1}
//   ]}
// An event holds "frame" and the keys of its kind, no others.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/InputTracker.h"
#include "platform/core/World.h"

namespace platform {

// Far above any replay (an hour of a finger moving every frame is about 13 MB): a script past them is
// refused before its tree is built.
inline constexpr size_t kMaxInputScriptBytes = size_t{16} << 20;
inline constexpr size_t kMaxInputScriptValues = 4000000;
inline constexpr uint64_t kLastScriptFrame = uint64_t{1} << 31;

class ScriptedInput {
public:
    // These take effect at the next input poll.
    void TouchDown(int fingerId, Vec2 position);
    void TouchMove(int fingerId, Vec2 position);
    void TouchUp(int fingerId);
    void MouseMove(Vec2 position);
    void MouseDown(Vec2 position);
    void MouseUp();
    void KeyDown(Key key);
    void KeyUp(Key key);
    void SetAxis(const std::string& name, float value);
    void SetTouchSupported(bool supported) { touchSupported_ = supported; }

    // Strict, as the scene loader is: an unknown or doubled key, a frame outside 1 to 2^31, a key
    // name that is not a key, or a finger that moves or lifts while not down is refused, naming the
    // event by its place in the list and its frame.
    bool LoadScript(const std::string& json, std::string* error);
    // The file, bounded before it is read.
    bool LoadScriptFile(const std::string& path, std::string* error);
    void Apply(InputState& state, uint64_t frame);

private:
    struct Event {
        enum class Kind {
            TouchDown,
            TouchMove,
            TouchUp,
            MouseMove,
            MouseDown,
            MouseUp,
            KeyDown,
            KeyUp,
            Axis
        } What;
        int Id = 0;
        Vec2 At{0};
        Key KeyCode = Key::Count;
        std::string Axis;
        float Value = 0;
    };
    void ApplyEvent(const Event& e);
    bool ReadScript(const std::string& json, std::string* error);

    std::vector<Event> immediate_;
    std::multimap<uint64_t, Event> script_;
    InputTracker tracker_;
    bool touchSupported_ = true;
};

class HeadlessBackend : public Backend {
public:
    HeadlessBackend(int width = 1280, int height = 720) : width_(width), height_(height) {}
    void PollInput(InputState& state) override { input_.Apply(state, ++frame_); }
    int ScreenWidth() const override { return width_; }
    int ScreenHeight() const override { return height_; }
    ScriptedInput& Input() { return input_; }
    void SetScreenSize(int w, int h) {
        width_ = w;
        height_ = h;
    }
    // Called where a window would show the frame, before the frame's end (and a scene change it
    // asked for): a test reads there what the player would see for that one frame.
    std::function<void(World&)> OnPresent;
    void Present(World& world) override {
        if (OnPresent) OnPresent(world);
    }

private:
    ScriptedInput input_;
    uint64_t frame_ = 0;
    int width_, height_;
};

}  // namespace platform
