// InputField: a one-line text entry. Reads from the scene: Interactable, Text, CharacterLimit
// (0: none), TextComponent (the Text that shows it) and OnValueChanged (bound calls). A press
// focuses it; typed letters, digits and spaces go in, Backspace takes the last character out,
// Return or a press elsewhere ends the editing. SetText and Clear notify when the text changes.
#pragma once

#include <string>

#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace platform {

class InputField : public Selectable {
public:
    static void Describe(TypeInfo<InputField>& t) {
        t.Summary("A one-line text entry.");
        DescribeSelectable(t);
        t.Field("Text", &InputField::text_);
        t.Field("CharacterLimit", &InputField::CharacterLimit);
        t.Field("TextComponent", &InputField::TextComponent);
        t.Field("OnValueChanged", &InputField::OnValueChanged);
        t.Method("Clear", &InputField::Clear);
    }

    int CharacterLimit = 0;
    Ref<Text> TextComponent;
    std::vector<MethodBinding> OnValueChanged;

    void OnStart() override { ShowText(); }
    void OnDisable() override { focused_ = false; }

    const std::string& GetText() const { return text_; }
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    void Clear() { SetText(""); }
    void AddValueChangedHandler(std::function<void(const std::string&)> handler) {
        handlers_.push_back(std::move(handler));
    }

    bool IsFocused() const { return focused_; }
    void Focus() { focused_ = IsInteractable(); }
    void Unfocus() { focused_ = false; }
    // Typing while focused: appends UTF-8 text within the limit, or removes the last character.
    void Type(const std::string& utf8);
    void Backspace();

    void PointerDown(const Vec3&) override { Focus(); }

private:
    void ShowText();
    std::string text_;
    bool focused_ = false;
    std::vector<std::function<void(const std::string&)>> handlers_;
};

}  // namespace platform
