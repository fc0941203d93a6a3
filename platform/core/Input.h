// Input: touches, mouse, keys, the keyboard axes and the cursor lock, as the backend reported them
// for this frame. Touches and the mouse are kept apart: a touch is never also the mouse.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int FingerId = 0;
    Vec2 Position{0};       // pixels, origin bottom-left
    Vec2 DeltaPosition{0};  // movement since the last frame
    TouchPhase Phase = TouchPhase::Began;
};

enum class Key {
    Space,
    Escape,
    Return,
    Tab,
    Backspace,
    Left,
    Right,
    Up,
    Down,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    End,
    F1,
    Count
};

// "Space", "A", "Num1", ...; Key::Count when unknown.
Key KeyFromName(std::string_view name);
const char* KeyName(Key key);

struct InputState {
    std::vector<Touch> Touches;
    bool TouchSupported = false;
    Vec2 MousePosition{0};
    Vec2 MouseDelta{0};
    bool MouseHeld = false;
    bool MousePressed = false;   // went down this frame
    bool MouseReleased = false;  // went up this frame
    bool MousePresent = true;
    std::array<bool, static_cast<size_t>(Key::Count)> KeysHeld{};
    std::array<bool, static_cast<size_t>(Key::Count)> KeysPressed{};
    float Horizontal = 0;  // the keyboard axes, -1 to 1
    float Vertical = 0;
    bool CursorLocked = false;
};

class Input {
public:
    static const std::vector<Touch>& Touches();
    static int TouchCount();
    static bool TouchSupported();
    static Vec2 MousePosition();
    static Vec2 MouseDelta();
    static bool GetMouseButton();      // the left button is held
    static bool GetMouseButtonDown();  // went down this frame
    static bool GetMouseButtonUp();
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    // "Horizontal" or "Vertical"; 0 for other names.
    static float GetAxis(std::string_view name);
    static bool CursorLocked();
    static void SetCursorLocked(bool locked);
    // A primary press this frame: the mouse button went down or a touch began.
    static bool PrimaryPressed();
};

}  // namespace platform
