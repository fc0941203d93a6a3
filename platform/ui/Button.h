// Button: a control that runs its click calls when pressed and released over it. Reads from the
// scene: Interactable and OnClick (calls bound by method name, each with an optional argument).
// Offers click handlers added by code and Click() to press it from code.
#pragma once

#include "platform/ui/Selectable.h"

namespace platform {

class Button : public Selectable {
public:
    static void Describe(TypeInfo<Button>& t) {
        t.Summary("A control that runs its click calls when pressed and released over it.");
        DescribeSelectable(t);
        t.Field("OnClick", &Button::OnClick);
        t.Method("Click", &Button::Click);
    }

    std::vector<MethodBinding> OnClick;

    void AddClickHandler(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }
    void RemoveClickHandlers() { handlers_.clear(); }
    // Runs the bound calls and the handlers, unless the button is not interactable.
    void Click();

    void PointerClick() override { Click(); }

private:
    std::vector<std::function<void()>> handlers_;
};

}  // namespace platform
