/*
 * Checks how the dialog box wraps text into 4 rows of 22 cells, types it out and builds its grid.
 * The wrap cases call the static WrapText without a scene. The others run the conversation scene
 * at 0.01 s a frame, well under the 0.05 s between letters, and read the cells back after SetText.
 */
#include <gtest/gtest.h>

#include "core/events/GameEvents.h"
#include "platform/ui/Text.h"
#include "tests/world/ConversationFixture.h"

using namespace platform;

namespace vovo::test {
namespace {

// Widens and narrows character by character, which is right only for plain ASCII such as the cases
// below.
std::string Wrap(const std::string& text) {
    std::u32string wrapped = DialogBox::WrapText(std::u32string(text.begin(), text.end()));
    return std::string(wrapped.begin(), wrapped.end());
}

TEST(DialogBoxWrap, WordsThatWouldStraddleARowMoveWholeToTheNextAndRowsNeverStartWithSpaces) {
    const std::string row22 = "abcdefghijklmnopqrstuv";
    // Wrapped is one flat string in which 22 characters make a row, so a word moved down shows as
    // added spaces: 17 letters and 5 spaces fill the row, and "wordword" starts at index 22.
    struct Case {
        const char* What;
        std::string Text, Wrapped;
    } cases[] = {
        {"a full row", row22, row22},
        {"a word from column 18", "abcdefghijklmnopq wordword", "abcdefghijklmnopq     wordword"},
        {"a 30-letter word", "abcdefghijklmnopqrstuvwxyz1234", "abcdefghijklmnopqrstuvwxyz1234"},
        {"leading spaces of a full row", row22 + "   " + row22, row22 + row22},
        {"leading spaces of the last row", row22 + "  end", row22 + "end"},
        // Once its spaces are gone the row is not full any more; nothing is read past the end.
        {"a row emptied of spaces", row22 + std::string(20, ' ') + "ab", row22 + "ab"},
        {"a word ending on the row's end", "abcdefghijklmnop abcde next", "abcdefghijklmnop abcdenext"},
        {"an empty line", "", ""},
        {"only spaces", "   ", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Wrap(c.Text), c.Wrapped) << c.What;
}

class DialogBoxTyping : public ConversationScene {
protected:
    DialogBoxTyping() : ConversationScene(0.01f) {}
};

TEST_F(DialogBoxTyping, LettersComeEveryTwentiethOfASecondAndAfterASpaceAtOnce) {
    EventLog events;
    // The letters are due at 0, 0.05, 0.1 (the space together with "c") and 0.15 s, and each wait
    // ends between two of these times.
    box->SetText("ab cd", "Milo");
    EXPECT_EQ(events.Count(GameEvents::ConversationsTappingLetters), 1u);
    EXPECT_EQ(Shown(), "a");
    f.StepSeconds(0.07f);
    EXPECT_EQ(Shown(), "ab");
    f.StepSeconds(0.065f);  // the space came at 0.1 s and the letter after it with it
    EXPECT_EQ(Shown(), "ab c");
    EXPECT_EQ(events.Count(GameEvents::ConversationsTappingLettersStop), 0u);
    f.StepSeconds(0.1f);
    EXPECT_EQ(Shown(), "ab cd");
    EXPECT_EQ(events.Count(GameEvents::ConversationsTappingLettersStop), 1u);
}

TEST_F(DialogBoxTyping, TheGridShowsAtMostEightyEightLettersInFourRowsOfTwentyTwo) {
    EventLog events;
    std::string row = "abcdefghijklmnopqrstuv";
    box->SetText(row, "Milo");
    f.StepSeconds(1.3f);
    EXPECT_EQ(box->CellText(0, 21), "v");
    EXPECT_EQ(box->CellText(1, 0), " ");
    EXPECT_EQ(events.Count(GameEvents::ConversationsTappingLettersStop), 1u);

    std::string longLine;
    for (int i = 0; i < 5; ++i)
        longLine += row;
    box->SetText(longLine, "Milo");
    // Typing all 110 letters would take about 5.5 s, so the 22 that are missing were dropped and
    // are not merely late.
    f.StepSeconds(7);
    EXPECT_EQ(Shown(), longLine.substr(0, 88));
    EXPECT_EQ(box->CellText(3, 21), "v");
    EXPECT_EQ(events.Count(GameEvents::ConversationsTappingLettersStop), 2u);
}

TEST_F(DialogBoxTyping, ANewLineReplacesTheTypingOfTheLastOne) {
    box->SetText("aaaaaaaaaaaaaaaaaaaa", "Milo");
    f.StepSeconds(0.2f);
    box->SetText("bbbbbbbbbb", "Coach");
    f.StepSeconds(0.12f);
    std::string shown = Shown();
    EXPECT_EQ(shown.find('a'), std::string::npos) << shown;
    EXPECT_LE(shown.size(), 4u) << shown;  // one chain: a letter per 0.05 s, not two
    f.StepSeconds(1);
    EXPECT_EQ(Shown(), "bbbbbbbbbb");
}

TEST_F(DialogBoxTyping, TheGridIsBuiltFromTheTemplateUnderTheBox) {
    EXPECT_EQ(f.Find("Canvas/Dialog Box/Letter"), nullptr);  // the template is gone
    auto* first = f.Find("Canvas/Dialog Box/Letter(Clone)");
    ASSERT_NE(first, nullptr);
    auto* rect = first->GetComponent<RectTransform>();
    // The first of 22 centred columns lies 10.5 steps of 24 to the left: x is -252 - 2 = -254, and
    // y is -15 - 290 = -305.
    EXPECT_EQ(rect->AnchoredPosition(), Vec2(24 * -10.5f - 2, -30 * 0.5f - 290));
    // Hidden at start: shrunk, then put away a second later.
    EXPECT_EQ(box->CellText(3, 21), " ");
    f.StepSeconds(1.1f);
    EXPECT_FALSE(box->GetObject().ActiveSelf());
}

}  // namespace
}  // namespace vovo::test
