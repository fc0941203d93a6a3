// UIModule: lays out every canvas and sends pointers to the UI, in the render pass, after
// OnLateUpdate: a press made in a frame reaches its button in that frame, before it is drawn.
//
// Pointers are every touch (by finger id) and the mouse, each on its own, several in one frame.
// A pointer goes to the topmost element under it that takes pointers: canvases with a higher
// sorting order first, screen-space canvases over world-space ones, later elements of a canvas
// over earlier ones; a canvas whose UIRaycaster is off or missing is passed through. A click is a
// release over the control that was pressed. A press that meets no UI element is cast from the
// main camera into the physics world and sent to the hit object's components (OnPointerDown).
// Input state is only read, never consumed: the game still sees every touch and the mouse.
#pragma once

#include <map>

#include "platform/core/World.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Canvas;
class Dropdown;
class Graphic;

struct UIHit {
    Graphic* Element = nullptr;     // what the pointer landed on; null: nothing
    Selectable* Control = nullptr;  // the control it belongs to (the element's or an ancestor's)
    Dropdown* OpenList = nullptr;   // set when the pointer is on an entry of an open list
    int Entry = -1;
    Vec3 WorldPoint{0};
};

class UIModule : public Module {
public:
    explicit UIModule(World& world) : world_(world) {}

    void OnSceneUnloaded() override { pointers_.clear(); }
    void Step(FramePass pass) override;

    // The element under a screen point (pixels, origin bottom-left).
    UIHit Raycast(const Vec2& screen);
    // Brings every canvas's rectangles up to date with the screen size.
    void Layout();

private:
    struct Pointer {
        Ref<Selectable> Pressed;
    };
    void Down(int id, const Vec2& at);
    void Drag(int id, const Vec2& at);
    void Up(int id, const Vec2& at, bool click);
    void PressScene(const Vec2& at);
    void Typing();

    World& world_;
    std::map<int, Pointer> pointers_;  // the mouse is -1
    Ref<InputField> focused_;
    std::vector<Canvas*> canvases_;  // scratch of Layout
};

// Registers the UI component types and the UI module.
void RegisterUI();

}  // namespace platform
