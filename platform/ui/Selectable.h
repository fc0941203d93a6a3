// Selectable: the base of the UI controls that take pointers (Button, Toggle, Slider, Dropdown,
// InputField). Reads from the scene: Interactable. A control that is not interactable, disabled
// or on an inactive object still covers what lies under it but ignores presses. The UI module
// sends it the pointer's press, drag and click (a release over the control that was pressed).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

namespace platform {

class Selectable : public Component {
public:
    bool Interactable = true;

    bool IsInteractable() const { return Interactable && IsActiveAndEnabled(); }
    void SetInteractable(bool on) { Interactable = on; }
    // A pointer went down on it and has not been released.
    bool IsPressed() const { return presses_ > 0; }
    RectTransform* Rect() const { return GetComponent<RectTransform>(); }

    // From the UI module; world is where the pointer meets the control's plane.
    virtual void PointerDown(const Vec3& /*world*/) {}
    virtual void PointerDrag(const Vec3& /*world*/) {}
    virtual void PointerClick() {}

protected:
    template <class T>
    static void DescribeSelectable(TypeInfo<T>& t) {
        t.template Field<bool>("Interactable", &Selectable::Interactable);
    }
    // Runs the scene-bound calls, then the handlers added by code; a throwing handler is logged.
    template <class... A>
    void Notify(const char* what, const std::vector<MethodBinding>& bound,
                const std::vector<std::function<void(A...)>>& handlers, A... args) {
        for (const MethodBinding& b : std::vector<MethodBinding>(bound))
            World::Call(*this, what, [&] { b.Invoke(); });
        for (const auto& h : std::vector<std::function<void(A...)>>(handlers))
            World::Call(*this, what, [&] { h(args...); });
    }

private:
    friend class UIModule;
    int presses_ = 0;
};

}  // namespace platform
