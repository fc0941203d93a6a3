// InputTracker: the one touch, mouse and key bookkeeping that every backend feeds with raw events
// between BeginFrame and EndFrame, so that a window and a replay report the same input.
// - A touch lists Began in the frame it goes down, Moved or Stationary after, and Ended once, in
//   the frame it is lifted; one lifted in the frame it went down is Began in that frame and Ended
//   in the next, so a tap is never missed.
// - A new touch takes the lowest free finger id unless the backend names one.
// - The arrows and WASD drive the "Horizontal" and "Vertical" axes; a value set for an axis (an
//   input script's) adds to the keys', within -1 to 1.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Input.h"

namespace platform {

class InputTracker {
public:
    // Touches that ended are dropped, the others stand still; mouse movement starts again from 0.
    void BeginFrame(InputState& state);
    // Raw finger ids are the backend's own; fingerId < 0 takes the lowest free one.
    void TouchDown(int64_t raw, Vec2 at, int fingerId = -1);
    void TouchMove(int64_t raw, Vec2 at);
    void TouchUp(int64_t raw);
    void TouchUp(int64_t raw, Vec2 at);
    void MouseMove(Vec2 at);
    // A move that reports its own delta (a locked cursor moves without its position changing).
    void MouseMotion(Vec2 at, Vec2 delta);
    void MouseButton(bool down);
    void MouseButton(bool down, Vec2 at);
    void KeyEvent(Key key, bool down);
    void SetAxis(bool horizontal, float value);
    // Writes the touches and the axes into the state.
    void EndFrame();

private:
    struct Tracked {
        int64_t Raw;
        Touch State;
        bool UpPending = false;
    };
    Tracked* Find(int64_t raw);
    int FreeId() const;

    InputState* state_ = nullptr;
    std::vector<Tracked> touches_;
    float axis_[2] = {0, 0};
};

}  // namespace platform
