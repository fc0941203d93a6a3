// DialogBox: the on-screen box in which conversation lines appear. It types each line letter by
// letter into a grid of 4 rows by 22 cells, moving a word that would straddle a row's end to the
// next row, shows the speaker's name on a plate sized to it, and scales in and out. Its skip button
// shows the rest of the line at once and lets the line go half a second later.
// Reads from the scene: FirstText (the template of one letter cell), CharacterNameText,
// NameBackground, the portrait wiring; its own AnimatedUIElement; the first active button below it.
// Offers: SetText, ClearText, Hide, Skip and the typing state.
#pragma once

#include <array>
#include <string>

#include "platform/core/TypeInfo.h"

class AnimatedUIElement;
namespace platform {
class Button;
class Camera;
class RawImage;
class RectTransform;
class Text;
}  // namespace platform

class DialogBox final : public platform::Component {
public:
    static constexpr int Rows = 4;
    static constexpr int Columns = 22;

    platform::Ref<platform::RawImage> CharacterPortrait;
    std::string CharacterPortraitRenderTexture;
    platform::Ref<platform::Camera> PortraitCam;
    platform::Ref<platform::Text> CharacterNameText;
    platform::Ref<platform::RectTransform> NameBackground;
    bool IsShowing = false;
    platform::Ref<platform::Text> FirstText;

    void SetText(const std::string& text, const std::string& speakerName);
    void ClearText();
    void Hide();
    void Skip();
    void NextChar();
    void DisableGameObject();

    // The line's words placed on the grid's rows, as it will be typed.
    static std::u32string WrapText(std::u32string text);

    // What the grid shows, row by row (for the tests and the debug panel).
    std::string CellText(int row, int col) const;
    const std::u32string& CurrentText() const { return currentText; }
    float NextCharInterval() const { return nextCharInterval; }

    void OnCreate() override;
    void OnStart() override { Hide(); }

    static void Describe(platform::TypeInfo<DialogBox>& t);

private:
    void BuildGrid();
    void EndTyping();

    std::array<std::array<platform::Ref<platform::Text>, Columns>, Rows> textArray;
    std::u32string currentText = U"Test";
    int currentCol = 0;
    int currentRow = 0;
    platform::Ref<AnimatedUIElement> animatedUIElement;
    platform::Ref<platform::Button> skipButton;
    float nextCharInterval = 0.05f;
    bool lineShowing = false;  // from SetText to Hide
};
