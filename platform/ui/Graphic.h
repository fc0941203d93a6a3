// Graphic: the base of the UI elements that draw (Image, RawImage, Text). Reads from the scene:
// Color (with alpha) and RaycastTarget (whether it takes pointers; an element that does not is
// clicked through). Its rectangle is the RectTransform on the same object. What it draws is set
// through its setters, which tell the world when the drawn UI changed.
#pragma once

#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

namespace platform {

class Graphic : public Component {
public:
    bool RaycastTarget = true;

    const platform::Color& GetColor() const { return color_; }
    void SetColor(const platform::Color& c) { Set(color_, c); }
    void SetAlpha(float a) { Set(color_.a, a); }
    RectTransform* Rect() const {
        if (rectAt_ != Transform::HierarchyVersion()) {
            rectAt_ = Transform::HierarchyVersion();
            rect_ = GetComponent<RectTransform>();
        }
        return rect_;
    }

protected:
    template <class T>
    static void DescribeGraphic(TypeInfo<T>& t) {
        t.template Field<platform::Color>("Color", &Graphic::color_);
        t.template Field<bool>("RaycastTarget", &Graphic::RaycastTarget);
    }
    // Writes a drawn value; a change marks the UI for rebuilding.
    template <class V>
    void Set(V& field, const V& value) {
        if (field == value) return;
        field = value;
        GetWorld().UIChanged();
    }

private:
    platform::Color color_ = platform::Color::White();
    mutable RectTransform* rect_ = nullptr;  // good while the hierarchy version stays at rectAt_
    mutable uint64_t rectAt_ = 0;
};

}  // namespace platform
