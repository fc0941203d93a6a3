/*
 * Gathers raw touch, mouse and key events into one frame's InputState. BeginFrame stores the state
 * pointer that the mouse and key methods write through directly, so it must come before them.
 * Touches wait in touches_ and reach the state only in EndFrame. A lifted touch stays listed until
 * the next BeginFrame, so its Ended phase is reported.
 */
#include "platform/core/InputTracker.h"

#include <algorithm>

namespace platform {

void InputTracker::BeginFrame(InputState& state) {
    state_ = &state;
    // This must run before the loop below, which turns pending lifts into Ended; erasing
    // afterwards would drop those touches before EndFrame could report them.
    std::erase_if(touches_, [](const Tracked& t) {
        return t.State.Phase == TouchPhase::Ended || t.State.Phase == TouchPhase::Canceled;
    });
    for (Tracked& t : touches_) {
        t.State.DeltaPosition = Vec2(0);
        t.State.Phase = t.UpPending ? TouchPhase::Ended : TouchPhase::Stationary;
        t.UpPending = false;
    }
    state.MouseDelta = Vec2(0);
}

InputTracker::Tracked* InputTracker::Find(int64_t raw) {
    // Touches already lifted are skipped, so a raw id can be used again while its old touch is
    // still listed.
    for (Tracked& t : touches_)
        if (t.Raw == raw && t.State.Phase != TouchPhase::Ended && !t.UpPending) return &t;
    return nullptr;
}

int InputTracker::FreeId() const {
    // Ended touches keep their id until they are erased: with ids 0 and 2 listed, the result is 1.
    for (int id = 0;; ++id) {
        bool used = std::any_of(touches_.begin(), touches_.end(),
                                [&](const Tracked& t) { return t.State.FingerId == id; });
        if (!used) return id;
    }
}

void InputTracker::TouchDown(int64_t raw, Vec2 at, int fingerId) {
    // A down without its up (a lost event): the old touch ends here.
    if (Find(raw)) TouchUp(raw);
    Tracked t{raw, Touch{fingerId >= 0 ? fingerId : FreeId(), at, Vec2(0), TouchPhase::Began}};
    touches_.push_back(t);
}

void InputTracker::TouchMove(int64_t raw, Vec2 at) {
    Tracked* t = Find(raw);
    if (!t) return;
    // Deltas add up, so several moves in one frame report their sum.
    t->State.DeltaPosition += at - t->State.Position;
    t->State.Position = at;
    // Began is left alone, or a touch that moves in its first frame would not be seen going down.
    if (t->State.Phase == TouchPhase::Stationary) t->State.Phase = TouchPhase::Moved;
}

void InputTracker::TouchUp(int64_t raw) {
    Tracked* t = Find(raw);
    if (!t) return;
    if (t->State.Phase == TouchPhase::Began)
        t->UpPending = true;
    else
        t->State.Phase = TouchPhase::Ended;
}

void InputTracker::TouchUp(int64_t raw, Vec2 at) {
    TouchMove(raw, at);
    TouchUp(raw);
}

void InputTracker::MouseMove(Vec2 at) {
    MouseMotion(at, at - state_->MousePosition);
}

void InputTracker::MouseMotion(Vec2 at, Vec2 delta) {
    state_->MouseDelta += delta;
    state_->MousePosition = at;
}

void InputTracker::MouseButton(bool down, Vec2 at) {
    MouseMove(at);
    MouseButton(down);
}

void InputTracker::MouseButton(bool down) {
    // Only a change of state sets a flag, so a repeated down is not a second press.
    if (down && !state_->MouseHeld) state_->MousePressed = true;
    if (!down && state_->MouseHeld) state_->MouseReleased = true;
    state_->MouseHeld = down;
}

void InputTracker::KeyEvent(Key key, bool down) {
    if (key >= Key::Count) return;
    auto i = static_cast<size_t>(key);
    if (down && !state_->KeysHeld[i]) state_->KeysPressed[i] = true;
    state_->KeysHeld[i] = down;
}

void InputTracker::SetAxis(bool horizontal, float value) {
    // The value holds across frames until it is set again.
    axis_[horizontal ? 0 : 1] = value;
}

void InputTracker::EndFrame() {
    InputState& s = *state_;
    s.Touches.clear();
    for (const Tracked& t : touches_)
        s.Touches.push_back(t.State);
    auto held = [&](Key k) { return s.KeysHeld[static_cast<size_t>(k)] ? 1.0f : 0.0f; };
    // Taking the maximum makes Right and D together count as 1, not 2.
    float right = std::max(held(Key::Right), held(Key::D)), left = std::max(held(Key::Left), held(Key::A));
    float up = std::max(held(Key::Up), held(Key::W)), down = std::max(held(Key::Down), held(Key::S));
    // Right held with an axis value of 0.5 gives 1.5, clamped to 1; Left and Right together cancel
    // out.
    s.Horizontal = std::clamp(right - left + axis_[0], -1.0f, 1.0f);
    s.Vertical = std::clamp(up - down + axis_[1], -1.0f, 1.0f);
}

}  // namespace platform
