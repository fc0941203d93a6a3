/*
 * Keeps the selected index, the caption and the open list in step. SetValue stores through
 * SetValueWithoutNotify, which clamps and refreshes the caption, then notifies. EntryAt tests the
 * rectangles that EntryRect gives.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

namespace platform {

std::string Dropdown::SelectedText() const {
    return value_ >= 0 && static_cast<size_t>(value_) < Options.size() ? Options[static_cast<size_t>(value_)]
                                                                       : "";
}

void Dropdown::SetExpanded(bool open) {
    if (open == expanded_) return;
    expanded_ = open;
    GetWorld().UIChanged();
}

void Dropdown::ShowValue() {
    if (Text* caption = CaptionText.Get()) caption->SetText(SelectedText());
}

void Dropdown::SetValueWithoutNotify(int index) {
    // With no options the clamp's upper bound would be -1, below its lower one, so 0 is stored.
    value_ = Options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(Options.size()) - 1);
    ShowValue();
}

void Dropdown::SetValue(int index) {
    int before = value_;
    SetValueWithoutNotify(index);
    // Compared after clamping: with three options and 2 selected, SetValue(9) notifies nobody.
    if (value_ != before) Notify("OnValueChanged", OnValueChanged, handlers_, value_);
}

UIRect Dropdown::EntryRect(size_t index) {
    UIRect r = Rect() ? Rect()->Rect() : UIRect{};
    float h = r.Size().y;
    // Entries hang below the element: with Min.y -15 and height 30, entry 1 spans -75 to -45.
    float top = r.Min.y - h * static_cast<float>(index);
    return {{r.Min.x, top - h}, {r.Max.x, top}};
}

int Dropdown::EntryAt(const Vec3& world) {
    if (!expanded_) return -1;
    Vec2 local(GetTransform().InverseTransformPoint(world));
    for (size_t i = 0; i < Options.size(); ++i)
        if (EntryRect(i).Contains(local)) return static_cast<int>(i);
    return -1;
}

}  // namespace platform
