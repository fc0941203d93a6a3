// Dropdown: a choice among text options. Reads from the scene: Interactable, Options (the entry
// texts), Value (the selected index), CaptionText (a Text that shows the selected entry) and
// OnValueChanged (bound calls). A click opens the list of entries below it; a press on an entry
// selects it and closes the list, a press elsewhere only closes it. SetValue notifies when the
// value changes; SetValueWithoutNotify does not.
#pragma once

#include <string>

#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace platform {

class Dropdown : public Selectable {
public:
    static void Describe(TypeInfo<Dropdown>& t) {
        t.Summary("A choice among text options.");
        DescribeSelectable(t);
        t.Field("Options", &Dropdown::Options);
        t.Field("Value", &Dropdown::value_);
        t.Field("CaptionText", &Dropdown::CaptionText);
        t.Field("OnValueChanged", &Dropdown::OnValueChanged);
    }

    std::vector<std::string> Options;
    Ref<Text> CaptionText;
    std::vector<MethodBinding> OnValueChanged;

    void OnStart() override { ShowValue(); }
    void OnDisable() override { SetExpanded(false); }

    int Value() const { return value_; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    // The selected entry's text, or "" when there is none.
    std::string SelectedText() const;
    void AddValueChangedHandler(std::function<void(int)> handler) { handlers_.push_back(std::move(handler)); }

    bool IsExpanded() const { return expanded_; }
    void Show() { SetExpanded(IsInteractable() && !Options.empty()); }
    void Hide() { SetExpanded(false); }
    // The rectangle of entry i of the open list, in this element's local space.
    UIRect EntryRect(size_t index);
    // The entry under a world point, or -1.
    int EntryAt(const Vec3& world);

    void PointerClick() override {
        if (IsInteractable()) expanded_ ? Hide() : Show();
    }

private:
    void ShowValue();
    void SetExpanded(bool open);
    int value_ = 0;
    bool expanded_ = false;
    std::vector<std::function<void(int)>> handlers_;
};

}  // namespace platform
