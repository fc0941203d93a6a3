/*
 * Lays a line of dialogue onto a fixed grid of one-letter text cells and types it in over time.
 * SetText decodes and wraps the line, wakes the object and starts NextChar, which reschedules
 * itself until the text or the grid runs out and EndTyping raises the stop event. nextCharInterval
 * doubles as the mark of a skipped line: Skip sets it to 0, SetText restores it. Hide shrinks the
 * box and schedules its deactivation, which SetText cancels when a new line arrives first.
 */
#include "world/conversations/DialogBox.h"

#include "characters/base/BaseCharacter.h"
#include "characters/hero/GameCam.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "core/flow/GameUtils.h"
#include "interface/easing/AnimatedUIElement.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "world/conversations/ConversationManager.h"

namespace {
constexpr float kLetterInterval = 0.05f;
constexpr float kDisableAfterHide = 1;
constexpr float kGridTop = 290;  // below the box's top edge, where the name plate sits
constexpr float kGridLeftNudge = 2;
constexpr float kPlateWidthPerLetter = 24;
constexpr float kPlatePadding = 32;
constexpr float kPlateHeight = 50;

// Gives one element per character, so that wrapping and the grid can count cells instead of bytes.
// A malformed or cut-off sequence yields U+FFFD for its first byte and decoding resumes at the
// next byte, so the loop moves on whatever the input. Example: E2 82 AC has two extra bytes and
// builds 0x2, 0x82, then 0x20AC.
std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        // The last continuation byte must lie inside the string; this is checked before the loop
        // reads any of them.
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// The way back for a single cell: U+00E9 becomes C3 (0xC0 | 3) and A9 (0x80 | 0x29).
std::string EncodeUtf8(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    return out;
}

BaseCharacter* Hero() {
    return GameManager::CurrentPlayerCharacter.Get();
}
}  // namespace

void DialogBox::Describe(platform::TypeInfo<DialogBox>& t) {
    t.Summary("The on-screen box in which conversation lines appear.");
    t.Field("CharacterPortrait", &DialogBox::CharacterPortrait);
    t.Field("CharacterPortraitRenderTexture", &DialogBox::CharacterPortraitRenderTexture);
    t.Field("PortraitCam", &DialogBox::PortraitCam);
    t.Field("CharacterNameText", &DialogBox::CharacterNameText);
    t.Field("NameBackground", &DialogBox::NameBackground);
    t.Field("IsShowing", &DialogBox::IsShowing);
    t.Field("FirstText", &DialogBox::FirstText);
    t.Method("ClearText", &DialogBox::ClearText);
    t.Method("Hide", &DialogBox::Hide);
    t.Method("Skip", &DialogBox::Skip);
    t.Method("NextChar", &DialogBox::NextChar);
    t.Method("DisableGameObject", &DialogBox::DisableGameObject);
}

void DialogBox::OnCreate() {
    animatedUIElement = GetComponent<AnimatedUIElement>();
    // The grid has to exist before ClearText, which blanks the cells found in textArray.
    BuildGrid();
    ClearText();
    skipButton = GetObject().GetComponentInChildren<platform::Button>();
    if (platform::Button* button = skipButton.Get()) button->AddClickHandler([this] { Skip(); });
}

// Copies the template cell 88 times into a grid centred under the box, then drops the template.
void DialogBox::BuildGrid() {
    // Without a usable template textArray keeps its empty references. The methods that read or
    // write cells test each reference, so the box still runs through its lines but shows no
    // letters.
    platform::Text* first = FirstText.Get();
    if (!first || !first->Rect()) {
        platform::Log::Error("DialogBox " + GetObject().Path() + ": FirstText with a rectangle is missing");
        return;
    }
    platform::Object& cell = first->GetObject();
    platform::Vec2 size = first->Rect()->Size();
    float a = size.x, b = size.y;
    platform::Object* parent = cell.GetTransform().Parent();
    platform::Vec3 at = cell.GetTransform().Position();
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) {
            platform::Object* copy = GetWorld().Instantiate(cell, parent, false);
            copy->GetTransform().SetLocalScale({1, 1, 1});
            copy->GetTransform().SetPosition(at);
            auto* text = copy->GetComponent<platform::Text>();
            // With cells 20 wide, column 0 lands at 10 - 220 - 2 = -212 and column 21 at 208, so
            // the grid is centred on -2. With cells 30 high, row 0 lies at -15 - 290 = -305 and
            // each further row 30 lower.
            if (auto* rect = text->Rect())
                rect->SetAnchoredPosition(
                    {a * 0.5f + a * static_cast<float>(c) - a * Columns * 0.5f - kGridLeftNudge,
                     -b * static_cast<float>(r) - b * 0.5f - kGridTop});
            textArray[static_cast<size_t>(r)][static_cast<size_t>(c)] = text;
        }
    // The template is not in textArray, so ClearText would never blank it; it may go only after
    // the last copy is made.
    GetWorld().Destroy(&cell);
}

void DialogBox::ClearText() {
    for (auto& row : textArray)
        for (auto& cell : row)
            if (platform::Text* text = cell.Get()) text->SetText(" ");
}

std::string DialogBox::CellText(int row, int col) const {
    platform::Text* text = textArray[static_cast<size_t>(row)][static_cast<size_t>(col)].Get();
    return text ? text->GetText() : std::string();
}

// Keeps the text one flat string in which index row * 22 + column is the cell, the same mapping
// NextChar uses. Rows are handled top to bottom because erasing or inserting in one row shifts all
// the text after it. A word that fills a whole row has no space to break at and is cut at the
// edge.
std::u32string DialogBox::WrapText(std::u32string text) {
    for (size_t r = 0; r < Rows; ++r) {
        size_t s = Columns * r;
        if (text.size() >= s + Columns) {
            while (s < text.size() && text[s] == U' ')
                text.erase(s, 1);
            // With its leading spaces gone the row may no longer be full; then it is the last one.
            if (text.size() < s + Columns) continue;
            std::u32string_view row(text.data() + s, Columns);
            size_t lastSpace = row.rfind(U' ');
            // A word straddles only if letters stand on both sides of the row's end. If either is
            // a space the word already ends in this row, and the next pass drops spaces that would
            // open the next row.
            bool straddles = lastSpace != std::u32string_view::npos && row.back() != U' ' &&
                             text.size() > s + Columns && text[s + Columns] != U' ';
            // Pads from the last space to the row's end. With that space at column 18, 22 - 1 - 18
            // = 3 spaces go in, and the word that began at column 19 moves to column 0 of the next
            // row.
            if (straddles) text.insert(s + lastSpace, Columns - 1 - lastSpace, U' ');
        } else if (text.size() > s) {
            while (s < text.size() && text[s] == U' ')
                text.erase(s, 1);
        }
    }
    return text;
}

void DialogBox::SetText(const std::string& text, const std::string& speakerName) {
    GameUtils::TriggerEvent(GameEvents::ConversationsTappingLetters);
    nextCharInterval = kLetterInterval;
    if (BaseCharacter* hero = Hero()) hero->SlowMove = true;
    std::u32string wrapped = WrapText(DecodeUtf8(text));

    GetObject().SetActive(true);
    // A Hide less than a second ago has left DisableGameObject pending; uncancelled, it would
    // switch the box off in the middle of the new line.
    Cancel(&DialogBox::DisableGameObject);
    Cancel(&DialogBox::Hide);
    if (AnimatedUIElement* anim = animatedUIElement.Get()) anim->ScaleUp();
    lineShowing = true;

    if (platform::Text* name = CharacterNameText.Get()) name->SetText(speakerName);
    if (platform::RectTransform* plate = NameBackground.Get()) {
        // Counted in characters, not bytes: a three-letter name with one two-byte letter gives 24
        // * 3 + 32 = 104, where its bytes would give 128.
        float letters = static_cast<float>(DecodeUtf8(speakerName).size());
        plate->SetSizeWithCurrentAnchors(platform::Axis::Horizontal,
                                         kPlateWidthPerLetter * letters + kPlatePadding);
        plate->SetSizeWithCurrentAnchors(platform::Axis::Vertical, kPlateHeight);
    }

    ClearText();
    currentText = std::move(wrapped);
    currentCol = currentRow = 0;
    // A line set before the last one was typed out replaces it: one typing chain at a time.
    Cancel(&DialogBox::NextChar);
    NextChar();
}

// Types one letter, then the next after the interval; letters after a space, and all of them once
// the line has been skipped, follow at once.
void DialogBox::NextChar() {
    for (;;) {
        // Row 1, column 3 reads letter 25.
        size_t i = static_cast<size_t>(currentRow * Columns + currentCol);
        if (i >= currentText.size()) {  // an empty line: nothing to type
            EndTyping();
            return;
        }
        char32_t letter = currentText[i];
        if (platform::Text* cell =
                textArray[static_cast<size_t>(currentRow)][static_cast<size_t>(currentCol)].Get())
            cell->SetText(EncodeUtf8(letter));
        if (i + 1 == currentText.size()) {
            EndTyping();
            return;
        }
        float delay = letter == U' ' ? 0 : nextCharInterval;
        if (currentCol < Columns - 1) {
            ++currentCol;
        } else {
            currentCol = 0;
            if (++currentRow >= Rows) {  // the grid is full; the rest is never shown
                // Reached only when text is left over: a line of exactly 88 letters has already
                // ended above at index 87. The position goes back to 0, since row 4 would index
                // past textArray.
                Cancel(&DialogBox::NextChar);
                currentCol = currentRow = 0;
                EndTyping();
                return;
            }
        }
        // A delay of 0 stays in the loop instead of passing through Schedule, so a skipped line is
        // completed within a single call.
        if (delay > 0) {
            Schedule(&DialogBox::NextChar, delay);
            return;
        }
    }
}

void DialogBox::EndTyping() {
    GameUtils::TriggerEvent(GameEvents::ConversationsTappingLettersStop);
}

void DialogBox::Skip() {
    // After a line has gone the box still shrinks for a second; a press then must not end the
    // conversation a second time.
    if (!lineShowing || nextCharInterval == 0) return;
    // While the main camera's GameCam has AutoMove set, a press is dropped entirely and the line
    // keeps its typing speed.
    if (platform::Camera* main = platform::Camera::Main())
        if (GameCam* cam = main->GetComponent<GameCam>(); cam && cam->AutoMove) return;
    // Must be 0 before NextChar runs, or that call would type one letter and schedule the next. It
    // also makes further presses on this line return early.
    nextCharInterval = 0;
    // Nothing is pending once the line is fully typed; the press then just goes on to the manager.
    if (IsScheduled(&DialogBox::NextChar)) {
        Cancel(&DialogBox::NextChar);
        NextChar();
    }
    if (ConversationManager* manager = ConversationManager::Current()) manager->Skip();
}

// Also called from OnStart, so the box begins hidden. The hero's SlowMove, set by SetText, is
// released here at once and not when the object is switched off.
void DialogBox::Hide() {
    lineShowing = false;
    if (BaseCharacter* hero = Hero()) hero->SlowMove = false;
    if (AnimatedUIElement* anim = animatedUIElement.Get()) anim->ScaleDown();
    Schedule(&DialogBox::DisableGameObject, kDisableAfterHide);
}

void DialogBox::DisableGameObject() {
    GetObject().SetActive(false);
}
