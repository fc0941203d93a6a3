/*
 * Keeps a value in its range and mirrors it in the anchors of the fill and the handle. A press or
 * drag becomes a fraction of the width, then a value for SetValue, which stores and shows it
 * before notifying.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace platform {

void Slider::OnStart() {
    value_ = Clamped(value_);
    ShowValue();
}

float Slider::Clamped(float v) const {
    // The limits may come in either order. A value that is not finite becomes the lower one.
    float lo = std::min(MinValue, MaxValue), hi = std::max(MinValue, MaxValue);
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return WholeNumbers ? std::round(v) : v;
}

float Slider::NormalizedValue() const {
    // Avoids dividing by zero. Reversed limits work: from 10 to 0, a value of 7.5 gives 0.25.
    if (MaxValue == MinValue) return 0;
    return std::clamp((value_ - MinValue) / (MaxValue - MinValue), 0.0f, 1.0f);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamped(v);
    ShowValue();
}

void Slider::SetValue(float v) {
    float before = value_;
    SetValueWithoutNotify(v);
    // Compares the clamped result, so dragging on past an end notifies nobody.
    if (value_ != before) Notify("OnValueChanged", OnValueChanged, handlers_, value_);
}

void Slider::ShowValue() {
    float n = NormalizedValue();
    if (RectTransform* fill = FillRect.Get()) fill->SetAnchorMax(Vec2(n, fill->AnchorMax().y));
    if (RectTransform* handle = HandleRect.Get()) {
        handle->SetAnchorMin(Vec2(n, handle->AnchorMin().y));
        handle->SetAnchorMax(Vec2(n, handle->AnchorMax().y));
    }
}

void Slider::PointerDrag(const Vec3& world) {
    RectTransform* rect = Rect();
    if (!rect || !IsInteractable()) return;
    UIRect r = rect->Rect();
    float width = r.Size().x;
    if (width <= 0) return;
    float x = GetTransform().InverseTransformPoint(world).x;
    float n = std::clamp((x - r.Min.x) / width, 0.0f, 1.0f);
    SetValue(MinValue + n * (MaxValue - MinValue));
}

}  // namespace platform
