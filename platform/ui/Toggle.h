// Toggle: an on/off switch. Reads from the scene: Interactable, IsOn, Checkmark (a graphic shown
// while on) and OnValueChanged (bound calls). A click flips it and notifies; SetIsOn from code
// changes the state without notifying, so settings can be shown without acting on them.
#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Toggle : public Selectable {
public:
    static void Describe(TypeInfo<Toggle>& t) {
        t.Summary("An on/off switch.");
        DescribeSelectable(t);
        t.Field("IsOn", &Toggle::isOn_);
        t.Field("Checkmark", &Toggle::Checkmark);
        t.Field("OnValueChanged", &Toggle::OnValueChanged);
    }

    Ref<Graphic> Checkmark;
    std::vector<MethodBinding> OnValueChanged;

    void OnStart() override { ShowState(); }

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    // The state as a click sets it: notifies when it changes.
    void SetIsOnAndNotify(bool on);
    void AddValueChangedHandler(std::function<void(bool)> handler) {
        handlers_.push_back(std::move(handler));
    }

    void PointerClick() override {
        if (IsInteractable()) SetIsOnAndNotify(!isOn_);
    }

private:
    void ShowState();
    bool isOn_ = false;
    std::vector<std::function<void(bool)>> handlers_;
};

}  // namespace platform
