/*
 * Answers input queries from the InputState of the current world and translates between keys and
 * their names. The Input class stores nothing itself: its methods go through S(), which follows
 * World::Current() on each call, so a world must be current. SetCursorLocked is the one method
 * that writes to that state.
 */
#include "platform/core/Input.h"

#include "platform/core/World.h"

namespace platform {

namespace {
// Indexed by Key, so the order must match the enum. The assertion below checks only the count: two
// swapped names would still compile and give wrong keys.
constexpr const char* kKeyNames[] = {
    "Space", "Escape", "Return", "Tab",       "Backspace",  "Left",        "Right",
    "Up",    "Down",   "A",      "B",         "C",          "D",           "E",
    "F",     "G",      "H",      "I",         "J",          "K",           "L",
    "M",     "N",      "O",      "P",         "Q",          "R",           "S",
    "T",     "U",      "V",      "W",         "X",          "Y",           "Z",
    "Num0",  "Num1",   "Num2",   "Num3",      "Num4",       "Num5",        "Num6",
    "Num7",  "Num8",   "Num9",   "LeftShift", "RightShift", "LeftControl", "RightControl",
    "End",   "F1"};
static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == static_cast<size_t>(Key::Count));

InputState& S() {
    return World::Current()->GetInput();
}
size_t Index(Key k) {
    return static_cast<size_t>(k);
}
}  // namespace

Key KeyFromName(std::string_view name) {
    for (size_t i = 0; i < static_cast<size_t>(Key::Count); ++i)
        if (name == kKeyNames[i]) return static_cast<Key>(i);
    return Key::Count;
}

const char* KeyName(Key key) {
    return key < Key::Count ? kKeyNames[Index(key)] : "?";
}

const std::vector<Touch>& Input::Touches() {
    return S().Touches;
}
int Input::TouchCount() {
    return static_cast<int>(S().Touches.size());
}
bool Input::TouchSupported() {
    return S().TouchSupported;
}
Vec2 Input::MousePosition() {
    return S().MousePosition;
}
Vec2 Input::MouseDelta() {
    return S().MouseDelta;
}
bool Input::GetMouseButton() {
    return S().MouseHeld;
}
bool Input::GetMouseButtonDown() {
    return S().MousePressed;
}
bool Input::GetMouseButtonUp() {
    return S().MouseReleased;
}
bool Input::GetKey(Key key) {
    // The range test comes first, so Key::Count, which KeyFromName gives for an unknown name,
    // reads as not held instead of indexing past the array.
    return key < Key::Count && S().KeysHeld[Index(key)];
}
bool Input::GetKeyDown(Key key) {
    return key < Key::Count && S().KeysPressed[Index(key)];
}

float Input::GetAxis(std::string_view name) {
    if (name == "Horizontal") return S().Horizontal;
    if (name == "Vertical") return S().Vertical;
    return 0;
}

bool Input::CursorLocked() {
    return S().CursorLocked;
}
void Input::SetCursorLocked(bool locked) {
    S().CursorLocked = locked;
}

bool Input::PrimaryPressed() {
    // The mouse and the touches are tested separately because a touch is not reported as a mouse
    // press.
    if (S().MousePressed) return true;
    for (const Touch& t : S().Touches)
        if (t.Phase == TouchPhase::Began) return true;
    return false;
}

}  // namespace platform
