// Graphic: the base of the UI elements that draw (Image, RawImage, Text). Reads from the scene:
// Color (with alpha) and RaycastTarget (whether it takes pointers; an element that does not is
// clicked through). Its rectangle is the RectTransform on the same object.
#pragma once

#include "platform/core/TypeInfo.h"
#include "platform/ui/RectTransform.h"

namespace platform {

class Graphic : public Component {
public:
    platform::Color Color = platform::Color::White();
    bool RaycastTarget = true;

    platform::Color GetColor() const { return Color; }
    void SetColor(const platform::Color& c) { Color = c; }
    void SetAlpha(float a) { Color.a = a; }
    RectTransform* Rect() const { return GetComponent<RectTransform>(); }

protected:
    template <class T>
    static void DescribeGraphic(TypeInfo<T>& t) {
        t.template Field<platform::Color>("Color", &Graphic::Color);
        t.template Field<bool>("RaycastTarget", &Graphic::RaycastTarget);
    }
};

}  // namespace platform
