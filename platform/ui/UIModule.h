// UIModule: lays out the canvases and sends pointers to the UI, in the render pass, after
// OnLateUpdate: a press made in a frame reaches its button in that frame, before it is drawn.
// The layout pass looks only at what changed since the last one (World::LayoutVersion, the
// screen's size) and lays out only the rectangles that need it, each after its ancestors.
//
// Pointers are every touch (by finger id) and the mouse, each on its own, several in one frame.
// A pointer goes to the topmost element under it that takes pointers: canvases with a higher
// sorting order first, screen-space canvases over world-space ones, later elements of a canvas
// over earlier ones; a canvas whose UIRaycaster is off or missing is passed through. A click is a
// release over the control that was pressed. A press that meets no UI element is cast from the
// main camera into the physics world and sent to the hit object's components (OnPointerDown).
// Input state is only read, never consumed: the game still sees every touch and the mouse.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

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
    // Brings every drawn canvas's rectangles up to date.
    void Layout();
    // For tests: called right after each frame's layout pass, before pointers are sent.
    void SetAfterLayout(std::function<void()> check) { afterLayout_ = std::move(check); }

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
    // Where the last layout pass left the world's layout version and the screen.
    uint64_t laidOutAt_ = 0;
    int screenWidth_ = -1, screenHeight_ = -1;
    uint64_t pass_ = 0;
    std::function<void()> afterLayout_;
    // Scratch, kept so that a press allocates nothing.
    std::vector<Canvas*> canvases_;
    std::vector<Dropdown*> dropdowns_;
    std::vector<Graphic*> graphics_;
    std::vector<Ref<Component>> pressed_;
    std::string typed_;
};

// Registers the UI component types and the UI module.
void RegisterUI();

}  // namespace platform
