/*
 * Checks two notebook pages: the quest log, which writes its entries to a fixed set of text lines,
 * and the tally of saved kids, which shades one figure per kid. Both keep their data in static
 * members and use the page object only for drawing, so entries and counts can change without a
 * page. Changing the static data directly leaves the page as it was until it is redrawn. The pages
 * meet in the zone tasks, where a quest line shows the tally's live count. The name under which a
 * scene is loaded decides which zone a freed kid counts for.
 */
#include <gtest/gtest.h>

#include "interface/screens/KidsSavedPage.h"
#include "interface/screens/QuestLog.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"

using namespace platform;

namespace vovo::test {
namespace {

// Grey marks a line as done, black as open.
const Color kGrey{0.5f, 0.5f, 0.5f, 1};
const Color kBlack{0, 0, 0, 1};

// A quest page of four lines.
const char* kQuestPage = R"([
  {"name": "Quest Log", "components": [{"type": "QuestLog", "TextObjects": [
      {"ref": "Quest Log/Line 0"}, {"ref": "Quest Log/Line 1"},
      {"ref": "Quest Log/Line 2"}, {"ref": "Quest Log/Line 3"}]}],
   "children": [
      {"name": "Line 0", "components": [{"type": "Text", "Text": "old"}]},
      {"name": "Line 1", "components": [{"type": "Text", "Text": "old"}]},
      {"name": "Line 2", "components": [{"type": "Text", "Text": "old"}]},
      {"name": "Line 3", "components": [{"type": "Text", "Text": "old"}]}]}
])";

// Loads the four-line page into the caller's fixture and steps once, so that the log has made its
// first drawing. It keeps only a reference, so the fixture must be declared first and outlive it.
struct QuestPage {
    explicit QuestPage(SceneFixture& f) : f(f) {
        // gtest's fatal ASSERT macros return from the function and cannot be used in a
        // constructor, hence EXPECT.
        EXPECT_TRUE(f.LoadText(kQuestPage));
        f.Step();
        log = Get<QuestLog>(f, "Quest Log");
    }
    Text& Line(int i) { return *Get<Text>(f, "Quest Log/Line " + std::to_string(i)); }
    // Gives the four lines from top to bottom, so that a test can compare the page in one go.
    std::vector<std::string> Shown() {
        std::vector<std::string> out;
        for (int i = 0; i < 4; ++i)
            out.push_back(Line(i).GetText());
        return out;
    }
    SceneFixture& f;
    QuestLog* log;
};

using Strings = std::vector<std::string>;

TEST(QuestLog, AnEmptyLogSaysNothingYetOnItsFirstLineAndEmptiesTheOthers) {
    SceneFixture f;
    QuestPage page(f);
    // The lines were loaded with the text "old", so the empty strings show that unused lines are
    // really cleared and not just skipped.
    EXPECT_EQ(page.Shown(), (Strings{"Nothing yet, take a look around...", "", "", ""}));
    EXPECT_EQ(page.Line(0).GetColor(), kBlack);
}

TEST(QuestLog, OpenEntriesComeFirstInTheOrderAddedAndDoneOnesFollowInGrey) {
    SceneFixture f;
    QuestPage page(f);
    for (const char* item : {"A", "B", "C"})
        page.log->AddItem(item);
    // AddItem and CompleteItem redraw the page themselves, so Shown() is right without a call to
    // UpdateUI.
    page.log->CompleteItem("A");
    // Completing an unknown text adds nothing: the fourth line stays empty and the completed list
    // holds only A.
    page.log->CompleteItem("Never added");
    page.log->AddItem("A");  // a done entry stays done
    EXPECT_EQ(page.Shown(), (Strings{"B", "C", "A", ""}));
    EXPECT_EQ(page.Line(0).GetColor(), kBlack);
    EXPECT_EQ(page.Line(1).GetColor(), kBlack);
    EXPECT_EQ(page.Line(2).GetColor(), kGrey);
    EXPECT_EQ(QuestLog::GetNewItems(), (Strings{"B", "C"}));
    EXPECT_EQ(QuestLog::GetCompletedItems(), (Strings{"A"}));

    // ClearItems is static and changes the record alone, unlike the calls made through the page
    // above.
    QuestLog::ClearItems();
    EXPECT_TRUE(QuestLog::GetNewItems().empty());
    EXPECT_EQ(page.Shown()[0], "B");  // no redraw until asked
    page.log->UpdateUI();
    EXPECT_EQ(page.Shown()[0], "Nothing yet, take a look around...");
}

TEST(QuestLog, RestoringSavedEntriesGivesWhatAddingAndCompletingEachInTurnGives) {
    const Strings open = {"A", "B", "A", "C"};
    const Strings done = {"B", "D", "D", "E"};
    // No fixture is used here, so the test clears the static list itself, before and after.
    QuestLog::ClearItems();
    for (const std::string& text : open)
        QuestLog::AddEntry(text);
    // The second A adds nothing, B turns from open to done, and D and E are added and done at
    // once, the second D changing nothing. That leaves A and C open and B, D and E done.
    for (const std::string& text : done) {
        QuestLog::AddEntry(text);
        QuestLog::CompleteEntry(text);
    }
    const auto oneByOne = QuestLog::questItems;
    // The leftover entry shows that restoring replaces the record instead of adding to it.
    QuestLog::questItems = {{"left over", false}};
    QuestLog::RestoreEntries(open, done);
    EXPECT_EQ(QuestLog::questItems, oneByOne);
    EXPECT_EQ(QuestLog::GetNewItems(), (Strings{"A", "C"}));
    EXPECT_EQ(QuestLog::GetCompletedItems(), (Strings{"B", "D", "E"}));
    QuestLog::ClearItems();
}

TEST(QuestLog, EntriesBeyondThePagesLinesAreKeptButNotShown) {
    SceneFixture f;
    QuestPage page(f);
    for (const char* item : {"1", "2", "3", "4", "5"})
        page.log->AddItem(item);
    // The drawing order becomes 2, 3, 4, 5, 1. With four lines the finished entry is the one that
    // drops off the page, yet it is still in the record.
    page.log->CompleteItem("1");
    EXPECT_EQ(page.Shown(), (Strings{"2", "3", "4", "5"}));
    EXPECT_EQ(QuestLog::GetCompletedItems(), (Strings{"1"}));
}

TEST(QuestLog, AZoneTaskShowsTheLiveCountAndIsGreyAtExactlyFortyOfForty) {
    SceneFixture f;
    QuestPage page(f);
    page.log->AddItem("Save all kids in Zone 2 (0/40)");
    page.log->AddItem("Save all kids in Zone 7 (0/40)");
    struct Case {
        int Count;
        const char* Shown;
        Color Colour;
    } cases[] = {
        {0, "Save all kids in Zone 2 (0/40)", kBlack},
        {12, "Save all kids in Zone 2 (12/40)", kBlack},
        {40, "Save all kids in Zone 2 (40/40)", kGrey},
        {41, "Save all kids in Zone 2 (41/40)", kBlack},
    };
    for (const Case& c : cases) {
        // Writing the counter redraws nothing, so UpdateUI has to follow before the line is read.
        KidsSavedPage::Zone2KidsSaved = c.Count;
        page.log->UpdateUI();
        EXPECT_EQ(page.Line(0).GetText(), c.Shown);
        EXPECT_EQ(page.Line(0).GetColor(), c.Colour) << c.Count;
        EXPECT_EQ(page.Line(1).GetText(), "Save all kids in Zone 7 (0/40)");  // not a zone task
    }
    // The record keeps the task's own text, not the count shown.
    EXPECT_EQ(QuestLog::GetNewItems()[0], "Save all kids in Zone 2 (0/40)");
}

// A tally page with figures in zones 2 and 5, and objects that look like zones or figures but are not.
std::string TallyPage() {
    std::string zone5;
    // Builds 40 figures, with a comma before each but the first, as JSON allows no trailing comma.
    for (int i = 0; i < 40; ++i)
        zone5 += std::string(i ? "," : "") + R"({"name": "Figure )" + std::to_string(i) +
                 R"(", "components": [{"type": "Image"}]})";
    // Zone2 should yield three figures: one directly below it, one nested below "Figures" and an
    // inactive one. "Figures" has an Image as well but does not count, and neither does the figure
    // under "Zones".
    return R"([
      {"name": "Tally", "components": [{"type": "KidsSavedPage"}], "children": [
        {"name": "Zone2", "children": [
          {"name": "Figure A", "components": [{"type": "Image"}]},
          {"name": "Figures", "components": [{"type": "Image"}], "children": [
            {"name": "Figure B", "components": [{"type": "Image"}]}]},
          {"name": "Figure C", "active": false, "components": [{"type": "Image"}]}]},
        {"name": "Zone5", "children": [)" +
           zone5 + R"(]},
        {"name": "Zones", "children": [{"name": "Figure X", "components": [{"type": "Image"}]}]}]}
    ])";
}

TEST(KidsSavedPage, FiguresAreCollectedPerZoneInHierarchyOrderAndShadedByTheCounter) {
    SceneFixture f;
    // Set before the page is loaded, so that its first drawing already uses the count.
    KidsSavedPage::Zone5KidsSaved = 7;
    ASSERT_TRUE(f.LoadText(TallyPage(), "HighSchool_Zone5"));
    f.Step();
    auto* page = KidsSavedPage::Current();
    ASSERT_EQ(page, Get<KidsSavedPage>(f, "Tally"));
    ASSERT_EQ(page->Zone2Kids.size(), 3u);  // A, B (below "Figures", which itself ends in s), C
    EXPECT_EQ(page->Zone2Kids[1]->GetObject().Name(), "Figure B");
    ASSERT_EQ(page->Zone5Kids.size(), 40u);
    // The page has no Zone1 object, which leaves that list empty.
    EXPECT_TRUE(page->Zone1Kids.empty());
    // With 7 saved, figures 0 to 6 are opaque and 7 to 39 have a quarter of the opacity.
    for (size_t i = 0; i < 40; ++i)
        EXPECT_EQ(page->Zone5Kids[i]->GetColor().a, i < 7 ? 1.0f : 0.25f) << i;
    EXPECT_EQ(page->Zone5Kids[0]->GetColor(), kBlack);

    // The scene was loaded as zone 5, so its counter goes from 7 to 8 and the figure at index 7
    // turns opaque at once, without another step.
    KidsSavedPage::IncrementKidSaved();
    EXPECT_EQ(KidsSavedPage::Zone5KidsSaved, 8);
    EXPECT_EQ(page->Zone5Kids[7]->GetColor().a, 1.0f);
}

TEST(KidsSavedPage, OnlyTheSixZoneScenesCountAFreedKid) {
    struct Case {
        const char* Scene;
        int Zone;  // 0: none
    } cases[] = {{"HighSchool_Zone1", 1},
                 {"HighSchool_Zone6", 6},
                 {"HighSchool_Basement", 0},
                 {"PetesHouse", 0},
                 {"HighSchool_Zone7", 0}};
    // Expecting exactly 0 or 1 relies on the static counters being back at zero for each scene.
    for (const Case& c : cases) {
        SceneFixture f;
        ASSERT_TRUE(f.LoadText(TallyPage(), c.Scene));
        f.Step();
        auto* page = KidsSavedPage::Current();
        // Red is a colour the page does not use, so finding black at a quarter opacity afterwards
        // proves the redraw. Zone 5 has no saved kid in these scenes, so its first figure stays
        // faint.
        page->Zone5Kids[0]->SetColor({1, 0, 0, 1});
        KidsSavedPage::IncrementKidSaved();
        int counts[] = {KidsSavedPage::Zone1KidsSaved, KidsSavedPage::Zone2KidsSaved,
                        KidsSavedPage::Zone3KidsSaved, KidsSavedPage::Zone4KidsSaved,
                        KidsSavedPage::Zone5KidsSaved, KidsSavedPage::Zone6KidsSaved};
        // Looks at all six counters, so a kid counted for the wrong zone fails as well.
        for (int zone = 1; zone <= 6; ++zone)
            EXPECT_EQ(counts[zone - 1], zone == c.Zone ? 1 : 0) << c.Scene << " zone " << zone;
        // The page is recoloured in every case.
        EXPECT_EQ(page->Zone5Kids[0]->GetColor(), (Color{0, 0, 0, 0.25f})) << c.Scene;
    }
}

TEST(KidsSavedPage, APageOnAnInactiveLeafIsReachedThroughTheNotebookAndCountingNeedsNoPage) {
    SceneFixture f;
    ASSERT_TRUE(f.LoadText(R"([
      {"name": "UI Manager", "components": [{"type": "UIManager",
          "Notebook": {"ref": "Notebook", "component": "Notebook"}}]},
      {"name": "Notebook", "components": [{"type": "Notebook",
          "KidsSavedPage": {"ref": "Notebook/Page", "component": "KidsSavedPage"}}],
       "children": [{"name": "Page", "active": false, "components": [{"type": "KidsSavedPage"}],
                     "children": [{"name": "Zone3", "children": [
                        {"name": "Figure 0", "components": [{"type": "Image"}]}]}]}]}
    ])",
                           "HighSchool_Zone3"));
    f.Step();
    KidsSavedPage::IncrementKidSaved();  // the page has not been created yet: it has no figures
    EXPECT_EQ(KidsSavedPage::Zone3KidsSaved, 1);
    // The page is still inactive here; it is reached through the references from the UI manager to
    // the notebook and from there to the page.
    auto* page = KidsSavedPage::Current();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetObject().Path(), "Notebook/Page");

    // Activating the page and stepping makes it collect its figures. The kid counted before that
    // is not lost: with a count of 1, figure 0 comes up opaque.
    page->GetObject().SetActive(true);
    f.Step();
    EXPECT_EQ(page->Zone3Kids.size(), 1u);
    EXPECT_EQ(page->Zone3Kids[0]->GetColor(), kBlack);
}

}  // namespace
}  // namespace vovo::test
