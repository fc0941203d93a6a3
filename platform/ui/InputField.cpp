/*
 * Edits the text by whole UTF-8 characters. Type and Backspace work only while focused and go
 * through SetText, which stores, shows and notifies.
 */
#include "platform/ui/InputField.h"

namespace platform {

namespace {
// Counts the bytes that are not continuation bytes, so C3 A9 is one character.
size_t CountCharacters(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

void InputField::ShowText() {
    if (Text* t = TextComponent.Get()) t->SetText(text_);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    text_ = text;
    ShowText();
}

void InputField::SetText(const std::string& text) {
    if (text == text_) return;
    SetTextWithoutNotify(text);
    // Handlers get a copy, so one that sets the text again leaves this argument unchanged.
    std::string now = text_;
    Notify<const std::string&>("OnValueChanged", OnValueChanged, handlers_, now);
}

void InputField::Type(const std::string& utf8) {
    if (!focused_ || utf8.empty()) return;
    // Input that would pass the limit is dropped whole, not cut to fit.
    if (CharacterLimit > 0 &&
        CountCharacters(text_) + CountCharacters(utf8) > static_cast<size_t>(CharacterLimit))
        return;
    SetText(text_ + utf8);
}

void InputField::Backspace() {
    if (!focused_ || text_.empty()) return;
    std::string t = text_;
    size_t end = t.size() - 1;
    // Steps back over continuation bytes to the lead byte.
    while (end > 0 && (static_cast<unsigned char>(t[end]) & 0xC0) == 0x80)
        --end;
    t.erase(end);
    SetText(t);
}

}  // namespace platform
