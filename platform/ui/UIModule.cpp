/*
 * In the frame's Render pass, lays out the rectangles of the drawn canvases and then turns
 * touches, mouse and keys into presses, drags, clicks and typed text. Raycast finds the topmost
 * element under a screen point. Down records the control it pressed under the pointer's id, and
 * Drag and Up find it again by that id. Down also sets the focused input field, which Typing feeds
 * from the keyboard. Presses that meet no UI element go on to the colliders of the scene.
 */
#include "platform/ui/UIModule.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Modules.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIRaycaster.h"

namespace platform {

namespace {

// The mouse shares pointers_ with the touches, so no finger may use this id.
constexpr int kMouse = -1;

// Where a ray meets the plane of an element (its local z = 0), if in front of the ray.
bool HitPlane(const Ray& ray, const Transform& t, Vec3& out) {
    Vec3 normal = t.Forward();
    float d = glm::dot(ray.Direction, normal);
    // A ray nearly parallel to the plane is refused before the division. The absolute value lets
    // an element be hit from either side.
    if (std::abs(d) < 1e-6f) return false;
    float dist = glm::dot(t.Position() - ray.Origin, normal) / d;
    // Written as a negation so that a NaN distance is refused too.
    if (!(dist >= 0)) return false;
    out = ray.GetPoint(dist);
    return true;
}

// The ray a screen point makes into a canvas: straight along +z on a screen canvas (its world
// units are pixels), from the main camera into a world-space one.
bool CanvasRay(const Canvas& canvas, const Vec2& screen, Ray& ray) {
    if (canvas.ScreenSpace()) {
        // Starts far back on z so that elements at ordinary depths lie in front of the origin, as
        // HitPlane requires.
        ray.Origin = Vec3(screen, -1e6f);
        ray.Direction = Vec3(0, 0, 1);
        return true;
    }
    Camera* cam = Camera::Main();
    if (!cam) return false;
    ray = cam->ScreenPointToRay(screen);
    return true;
}

bool Pressable(const Canvas& canvas) {
    // A canvas without an enabled raycaster does not block the pointer: Raycast goes on to the
    // canvases beneath it.
    auto* raycaster = canvas.GetComponent<UIRaycaster>();
    return raycaster && raycaster->Enabled();
}

}  // namespace

void UIModule::Layout() {
    const Backend& backend = world_.GetBackend();
    int width = backend.ScreenWidth(), height = backend.ScreenHeight();
    if (world_.LayoutVersion() == laidOutAt_ && width == screenWidth_ && height == screenHeight_) return;
    // A fresh number marks this pass, so a rectangle already brought up to date as another's
    // ancestor is not looked at again.
    ++pass_;
    // The rectangles of the drawn canvases: active ones under an enabled outermost canvas.
    world_.ForEachEnabled<RectTransform>([&](RectTransform& rt) {
        // Rectangles outside a drawn canvas are left alone here; they are laid out when something
        // reads them.
        Canvas* root = rt.RootCanvas();
        if (root && root->Enabled()) rt.UpdateLayout(pass_);
    });
    // Taken after the pass, so that the layout's own writes do not call for another.
    laidOutAt_ = world_.LayoutVersion();
    screenWidth_ = width;
    screenHeight_ = height;
}

UIHit UIModule::Raycast(const Vec2& screen) {
    UIHit hit;
    CanvasesInDrawOrder(world_, canvases_);
    // Goes against the drawing order, so what was drawn last, and lies on top, is tested first.
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
        Canvas& canvas = **it;
        if (!Pressable(canvas)) continue;
        Ray ray;
        if (!CanvasRay(canvas, screen, ray)) continue;
        // Open lists lie over everything else on their canvas.
        canvas.GetObject().GetComponentsInChildren(dropdowns_);
        for (Dropdown* d : dropdowns_) {
            Vec3 p;
            if (!d->IsExpanded() || !HitPlane(ray, d->GetTransform(), p)) continue;
            int entry = d->EntryAt(p);
            // A negative entry means the point missed the list, and the search goes on to the
            // graphics.
            if (entry >= 0) {
                hit.OpenList = d;
                hit.Entry = entry;
                hit.WorldPoint = p;
                return hit;
            }
        }
        canvas.GetObject().GetComponentsInChildren(graphics_);
        for (auto g = graphics_.rbegin(); g != graphics_.rend(); ++g) {
            Graphic& element = **g;
            RectTransform* rt = element.Rect();
            Vec3 p;
            // Colour is not considered, so a fully transparent graphic still takes the pointer
            // while RaycastTarget is on.
            if (!element.RaycastTarget || !element.Enabled() || !rt) continue;
            if (!HitPlane(ray, element.GetTransform(), p) || !rt->ContainsWorldPoint(p)) continue;
            hit.Element = &element;
            // Control stays null for a graphic that belongs to no control. The search ends all the
            // same, so such a graphic shields whatever is beneath it.
            hit.Control = element.GetObject().GetComponentInParent<Selectable>();
            hit.WorldPoint = p;
            return hit;
        }
    }
    return hit;
}

void UIModule::Step(FramePass pass) {
    if (pass != FramePass::Render) return;
    Layout();
    if (afterLayout_) afterLayout_();
    const InputState& in = world_.GetInput();
    for (const Touch& t : in.Touches) {
        switch (t.Phase) {
            case TouchPhase::Began:
                Down(t.FingerId, t.Position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                Drag(t.FingerId, t.Position);
                break;
            case TouchPhase::Ended:
                Up(t.FingerId, t.Position, true);
                break;
            case TouchPhase::Canceled:
                // A canceled touch releases its control without a click.
                Up(t.FingerId, t.Position, false);
                break;
        }
    }
    if (in.MousePressed) Down(kMouse, in.MousePosition);
    // The frame of the press sends no drag. A press and release within one frame runs Down and
    // then Up, so it can still click.
    if (in.MouseHeld && !in.MousePressed) Drag(kMouse, in.MousePosition);
    if (in.MouseReleased) Up(kMouse, in.MousePosition, true);
    // Runs after the pointers, so a field focused by this frame's press already receives this
    // frame's keys.
    Typing();
}

void UIModule::Down(int id, const Vec2& at) {
    UIHit hit = Raycast(at);
    // Any press closes the open lists, except on the list's own entries or its button.
    world_.ForEachEnabled<Dropdown>([&](Dropdown& d) {
        if (d.IsExpanded() && &d != hit.OpenList && &d != hit.Control) d.Hide();
    });
    // Choosing an entry records no pointer, so the release that follows clicks nothing. It also
    // returns before the focus is touched, leaving a focused field as it was.
    if (hit.OpenList) {
        hit.OpenList->SetValue(hit.Entry);
        hit.OpenList->Hide();
        return;
    }
    if (InputField* f = focused_.Get(); f && f != hit.Control) {
        f->Unfocus();
        focused_ = nullptr;
    }
    // Only a press that met no graphic at all reaches the scene; one on a disabled control is
    // dropped below.
    if (!hit.Element) {
        PressScene(at);
        return;
    }
    Selectable* control = hit.Control;
    if (!control || !control->IsInteractable()) return;
    Pointer& p = pointers_[id];
    // If this id went down again without an Up, the earlier control gets its press back, or it
    // would count as pressed for good. The count allows several pointers: with two fingers down it
    // is 2, and lifting one leaves it pressed.
    if (Selectable* old = p.Pressed.Get()) --old->presses_;
    p.Pressed = control;
    ++control->presses_;
    World::Call(*control, "PointerDown", [&] { control->PointerDown(hit.WorldPoint); });
    // Asked after PointerDown, so that focus taken during that call is noticed.
    if (auto* field = dynamic_cast<InputField*>(control); field && field->IsFocused()) focused_ = field;
}

void UIModule::Drag(int id, const Vec2& at) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Selectable* control = it->second.Pressed.Get();
    if (!control) return;
    Canvas* canvas = control->GetObject().GetComponentInParent<Canvas>();
    Ray ray;
    Vec3 p;
    // There is no test against the rectangle: the pressed control keeps receiving drags after the
    // pointer has left it.
    if (canvas && CanvasRay(*canvas, at, ray) && HitPlane(ray, control->GetTransform(), p))
        World::Call(*control, "PointerDrag", [&] { control->PointerDrag(p); });
}

void UIModule::Up(int id, const Vec2& at, bool click) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // The handle is copied because erasing destroys the entry. Erasing first also means a click
    // handler runs with this pointer already released.
    Ref<Selectable> pressed = it->second.Pressed;
    pointers_.erase(it);
    Selectable* control = pressed.Get();
    if (!control) return;
    --control->presses_;
    if (!click || !control->IsInteractable()) return;
    // Casts again at the release point: sliding off the control before letting go gives no click,
    // while any graphic of the same control will do.
    if (Raycast(at).Control == control)
        World::Call(*control, "PointerClick", [&] { control->PointerClick(); });
}

void UIModule::PressScene(const Vec2& at) {
    Camera* cam = Camera::Main();
    if (!cam) return;
    Ray ray = cam->ScreenPointToRay(at);
    RaycastHit hit;
    // Limits the ray to the camera's far distance and culling mask.
    if (!Physics::Raycast(ray.Origin, ray.Direction, hit, cam->FarClip, cam->CullingMask.Value) ||
        !hit.Collider)
        return;
    // Held by handle: a handler may destroy the others.
    pressed_.clear();
    for (const auto& c : hit.Collider->GetObject().Components())
        pressed_.emplace_back(c.get());
    // Activity is checked just before each call, so a component that an earlier handler disabled
    // is skipped.
    for (const Ref<Component>& c : pressed_)
        if (Component* comp = c.Get(); comp && comp->IsActiveAndEnabled())
            World::Call(*comp, "OnPointerDown", [&] { comp->OnPointerDown(); });
}

void UIModule::Typing() {
    InputField* f = focused_.Get();
    if (!f) return;
    // The field can lose focus by other means than a press; it is then forgotten here.
    if (!f->IsFocused()) {
        focused_ = nullptr;
        return;
    }
    const InputState& in = world_.GetInput();
    auto pressed = [&](Key k) { return in.KeysPressed[static_cast<size_t>(k)]; };
    bool shift =
        in.KeysHeld[static_cast<size_t>(Key::LeftShift)] || in.KeysHeld[static_cast<size_t>(Key::RightShift)];
    std::string& typed = typed_;
    typed.clear();
    // Letters pressed in the same frame arrive in alphabetical order, then digits, then a space,
    // whatever order they were struck in. With shift, the third letter is 'A' + 2 = 'C'.
    for (int k = static_cast<int>(Key::A); k <= static_cast<int>(Key::Z); ++k)
        if (pressed(static_cast<Key>(k)))
            typed += static_cast<char>((shift ? 'A' : 'a') + (k - static_cast<int>(Key::A)));
    for (int k = static_cast<int>(Key::Num0); k <= static_cast<int>(Key::Num9); ++k)
        if (pressed(static_cast<Key>(k))) typed += static_cast<char>('0' + (k - static_cast<int>(Key::Num0)));
    if (pressed(Key::Space)) typed += ' ';
    // Backspace comes before the new text, so it removes an older character and not one typed in
    // this frame.
    if (pressed(Key::Backspace)) f->Backspace();
    if (!typed.empty()) f->Type(typed);
    // Comes last, so characters struck in the same frame as Return are still entered.
    if (pressed(Key::Return)) {
        f->Unfocus();
        focused_ = nullptr;
    }
}

void RegisterUI() {
    // The installer creates a separate module for each world it is given, so pointers and focus
    // are not shared between worlds.
    AddModuleInstaller([](World& world) { world.AddModule(std::make_unique<UIModule>(world)); });
    TypeRegistry& r = TypeRegistry::Instance();
    r.Register<Canvas>("Canvas");
    r.Register<UIRaycaster>("UIRaycaster");
    r.Register<RectTransform>("RectTransform");
    r.Register<Image>("Image");
    r.Register<RawImage>("RawImage");
    r.Register<Text>("Text");
    r.Register<Button>("Button");
    r.Register<Toggle>("Toggle");
    r.Register<Slider>("Slider");
    r.Register<Dropdown>("Dropdown");
    r.Register<InputField>("InputField");
}

}  // namespace platform
