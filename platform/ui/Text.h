// Text: a label drawn with the UI font (DejaVu Sans) inside its rectangle. Reads from the scene:
// Text, FontSize (pixels), Alignment, Color, RaycastTarget (off by default: labels on buttons
// should not take the press from the button). Lines break only at "\n".
#pragma once

#include <array>
#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
inline constexpr std::array<EnumEntry<TextAnchor>, 9> EnumEntries(TextAnchor) {
    return {{{TextAnchor::UpperLeft, "UpperLeft"},
             {TextAnchor::UpperCenter, "UpperCenter"},
             {TextAnchor::UpperRight, "UpperRight"},
             {TextAnchor::MiddleLeft, "MiddleLeft"},
             {TextAnchor::MiddleCenter, "MiddleCenter"},
             {TextAnchor::MiddleRight, "MiddleRight"},
             {TextAnchor::LowerLeft, "LowerLeft"},
             {TextAnchor::LowerCenter, "LowerCenter"},
             {TextAnchor::LowerRight, "LowerRight"}}};
}

class Text : public Graphic {
public:
    Text() { RaycastTarget = false; }
    static void Describe(TypeInfo<Text>& t) {
        t.Summary("A label drawn with the UI font (DejaVu Sans) inside its rectangle.");
        DescribeGraphic(t);
        t.Field("Text", &Text::Value);
        t.Field("FontSize", &Text::fontSize_);
        t.Field("Alignment", &Text::alignment_);
    }

    // UTF-8. Written directly, it is still seen: the drawn UI compares its texts each frame.
    std::string Value;

    const std::string& GetText() const { return Value; }
    void SetText(const std::string& text) { Set(Value, text); }
    int GetFontSize() const { return fontSize_; }  // pixels
    void SetFontSize(int size) { Set(fontSize_, size); }
    TextAnchor GetAlignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { Set(alignment_, a); }

private:
    int fontSize_ = 24;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
};

}  // namespace platform
