// Slider: a value between MinValue and MaxValue set by dragging along its rectangle (left to
// right). Reads from the scene: Interactable, MinValue, MaxValue, Value, WholeNumbers, FillRect
// (stretched to the value), HandleRect (placed at the value) and OnValueChanged (bound calls).
// SetValue from code notifies when the value changes; SetValueWithoutNotify does not.
#pragma once

#include "platform/ui/Selectable.h"

namespace platform {

class Slider : public Selectable {
public:
    static void Describe(TypeInfo<Slider>& t) {
        t.Summary(
            "A value between MinValue and MaxValue set by dragging along its rectangle (left to right).");
        DescribeSelectable(t);
        t.Field("MinValue", &Slider::MinValue);
        t.Field("MaxValue", &Slider::MaxValue);
        t.Field("Value", &Slider::value_);
        t.Field("WholeNumbers", &Slider::WholeNumbers);
        t.Field("FillRect", &Slider::FillRect);
        t.Field("HandleRect", &Slider::HandleRect);
        t.Field("OnValueChanged", &Slider::OnValueChanged);
    }

    float MinValue = 0;
    float MaxValue = 1;
    bool WholeNumbers = false;
    Ref<RectTransform> FillRect;
    Ref<RectTransform> HandleRect;
    std::vector<MethodBinding> OnValueChanged;

    void OnStart() override;

    float Value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void AddValueChangedHandler(std::function<void(float)> handler) {
        handlers_.push_back(std::move(handler));
    }

    void PointerDown(const Vec3& world) override { PointerDrag(world); }
    void PointerDrag(const Vec3& world) override;

private:
    float Clamped(float v) const;
    void ShowValue();
    float value_ = 0;
    std::vector<std::function<void(float)>> handlers_;
};

}  // namespace platform
