// The title scene: its intro timeline tied to the music, continue only with a save record, and the
// new game that clears every record and every progress value before it starts the chosen level.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "core/flow/BlackOutScreen.h"
#include "core/flow/GameManager.h"
#include "core/save/InventoryState.h"
#include "core/save/SaveState.h"
#include "core/save/SceneState.h"
#include "interface/hud/BatteryBugGuage.h"
#include "interface/hud/HealthBar.h"
#include "interface/inventory/Inventory.h"
#include "interface/map/LevelMap.h"
#include "interface/screens/KidsSavedPage.h"
#include "interface/screens/QuestLog.h"
#include "interface/title/StartScene.h"
#include "interface/title/StartScreenCam.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Files.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/ContentFolder.h"
#include "tests/support/SceneFixture.h"

using namespace platform;
using vovo::test::ContentFolder;

namespace {

// Fills the folder in place and hands the same reference back, so the call can sit inside the
// initialiser of the Title struct's second member. HighSchool_Basement and SchoolTestScene are
// left out on purpose of the tests below: both names are used there as scenes that cannot be
// loaded.
ContentFolder& WithTitle(ContentFolder& c) {
    c.AddGameScene("StartScreen");
    c.AddEmptyScene("CharacterTestScene");
    c.AddEmptyScene("PetesHouse");
    c.AddEmptyScene("HighSchool_Zone4");
    return c;
}

// Members are initialised in the order they are declared, and f reads content while it is being
// built, so content must stay first. Building a Title does not load the scene. That leaves a gap
// in which a test can plant save files and static values before it calls Load.
struct Title {
    ContentFolder content;
    vovo::test::SceneFixture f{1.0f / 60, WithTitle(content).Path()};

    // A failed ASSERT in a helper returns from the helper only, so the calling test would run on
    // with no scene. The one frame stepped at the end counts towards the timings below: a test
    // that then steps 17.2 s stands at about 17.217 s.
    void Load() {
        std::string error;
        ASSERT_TRUE(f.World().LoadScene("StartScreen", &error)) << error;
        f.Step();
    }
    StartScreenCam& Cam() { return *FindObjectOfType<StartScreenCam>(); }
    AudioSource& Music() { return *Cam().audioSource.Get(); }
    // Null when the object cannot be found, which the tests read as "not offered". Piece works the
    // same way for the stones, numbered from 1.
    Object* Continue() { return f.Find("Title Canvas/Continue"); }
    Object* Piece(int i) { return f.Find("Stone Pieces/Stone" + std::to_string(i)); }
    bool StoneWhole() { return f.Find("Whole Stone")->GetComponent<MeshRenderer>()->Enabled(); }
    std::string Scene() { return f.World().ActiveSceneName(); }
    // The touch and its lift each get a frame of their own, so the game sees a press and then a
    // release. A tap therefore moves the clock on by two frames, about 0.033 s.
    void Tap(const Vec2& at) {
        f.Input().TouchDown(0, at);
        f.Step();
        f.Input().TouchUp(0);
        f.Step();
    }
    // Touches the pivot point of the named object. Nothing is checked on the way: a wrong path, or
    // an object without a RectTransform, gives a null dereference and not a failed expectation.
    void Press(const std::string& path) {
        Vec3 at = f.Find(path)->GetComponent<RectTransform>()->PivotWorldPosition();
        Tap({at.x, at.y});
    }
};

void WriteSave(const std::string& scene, const Vec3& at) {
    SaveState save;
    save.LastSceneName = scene;
    save.LastPosition = SVector3{at.x, at.y, at.z};
    SaveState::SaveSaveState(save);
}

// Being offered and being kept are separate outcomes. A damaged file is deleted when the title
// loads, while a record that reads well but names an unknown scene stays on disk and only logs a
// warning.
TEST(TitleScreen, ContinueIsOfferedOnlyWhenASaveRecordReads) {
    struct Case {
        const char* name;
        int save;  // 0 none, 1 a record, 2 a damaged file, 3 a record naming a scene the game lacks
        bool shown;
        bool recordKept;
    };
    for (const Case& c : std::vector<Case>{{"no record", 0, false, false},
                                           {"a record", 1, true, true},
                                           {"damaged", 2, false, false},
                                           {"a record of a scene the game lacks", 3, false, true}}) {
        SCOPED_TRACE(c.name);
        // A new Title for each case, so no save file or log line of one case reaches the next.
        Title t;
        if (c.save == 1) WriteSave("HighSchool_Zone4", {3, 0, 4});
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Load reads it.
        if (c.save == 2) std::ofstream(SaveState::FilePath()) << "not a save";
        if (c.save == 3) WriteSave("SchoolTestScene", {3, 0, 4});
        t.Load();
        EXPECT_EQ(t.Continue() != nullptr, c.shown);
        EXPECT_TRUE(t.f.Find("Title Canvas/New Game"));
        EXPECT_EQ(Files::Exists(SaveState::FilePath()), c.recordKept);
        // Comparing with the condition checks both ways: the warning must appear for case 3 and
        // must be absent for the other three.
        EXPECT_EQ(t.f.Log().Contains("which this game lacks", LogLevel::Warning), c.save == 3);
    }
}

TEST(TitleScreen, TheIntroBreaksTheStoneAtItsTimeShowsTheLogoAndFadesTheButtonsIn) {
    Title t;
    t.Load();
    auto* newGame = t.f.Find("Title Canvas/New Game")->GetComponent<Button>();
    Text* label = t.Cam().newGameButtonText.Get();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetColor().a, 0);
    // With the frame from Load this stops at about 17.217 s, just short of the break at 17.288 s.
    // The next 0.15 s lead to about 17.367 s, just past it.
    t.f.StepSeconds(17.2f);
    EXPECT_TRUE(t.StoneWhole());
    EXPECT_FALSE(t.Piece(1));
    EXPECT_FALSE(t.f.Find("Title Canvas/Logo"));
    EXPECT_FALSE(newGame->Interactable);
    t.f.StepSeconds(0.15f);  // 17.288 s: the break, in step with the music
    EXPECT_FALSE(t.StoneWhole());
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(t.Piece(i)) << i;
    EXPECT_GE(t.Music().GetTime(), 17.288);
    t.f.StepSeconds(1);  // the pieces fly apart; the grid and logo appear
    EXPECT_TRUE(t.f.Find("Title Canvas/Logo"));
    EXPECT_TRUE(t.f.Find("Grid"));
    // About 1.08 s after the break the logo is up but the buttons are still dead. They come alive
    // between here and the next check, a second later.
    EXPECT_FALSE(newGame->Interactable);
    t.f.StepSeconds(1);
    EXPECT_TRUE(newGame->Interactable);
    // The button already takes presses while its label is still less than half faded in, so the
    // fade and the interactable flag must not be tied to the same end point.
    float a = label->GetColor().a;
    EXPECT_GT(a, 0);
    EXPECT_LT(a, 0.5f);
    t.f.StepSeconds(1.1f);
    EXPECT_EQ(label->GetColor().a, 1);
    EXPECT_EQ(t.Scene(), "StartScreen");
}

TEST(TitleScreen, APressCutsTheIntroShortOnlyBeforeTheMusicReaches14AndAHalfSeconds) {
    struct Case {
        double musicAt;
        bool breaks;
    };
    // The two times lie 0.1 s on either side of the limit of 14.5 s.
    for (const Case& c : std::vector<Case>{{14.4, true}, {14.6, false}}) {
        SCOPED_TRACE(c.musicAt);
        Title t;
        t.Load();
        t.f.StepSeconds(1);
        // Only the music is moved. The scene itself has run for about one second, so the outcome
        // shows that the limit is measured on the music and not on the time since loading.
        t.Music().SetTime(c.musicAt);
        t.Tap({60, 60});
        EXPECT_EQ(!t.StoneWhole(), c.breaks);
        if (c.breaks) {
            // The break pulls the music forward to its own moment, from 14.4 s to 17.288 s. The
            // tolerance of 0.05 s covers the frames that Tap steps.
            EXPECT_NEAR(t.Music().GetTime(), 17.288, 0.05);
            t.f.StepSeconds(2.1f);  // the rest of the timeline follows the break
            EXPECT_TRUE(t.f.Find("Title Canvas/New Game")->GetComponent<Button>()->Interactable);
        }
    }
}

TEST(TitleScreen, TheMusicLoopsItsMiddleStretch) {
    Title t;
    t.Load();
    // Just past the end of the loop, so a single frame must send the music back to 19.322 s.
    t.Music().SetTime(153.6);
    t.f.Step();
    EXPECT_NEAR(t.Music().GetTime(), 19.322, 0.05);
    // A source that has stopped altogether must be started again, and at the loop's start rather
    // than at the beginning of the track.
    t.Music().Stop();
    t.f.Step();
    EXPECT_TRUE(t.Music().IsPlaying());
    EXPECT_NEAR(t.Music().GetTime(), 19.322, 0.05);
}

TEST(TitleScreen, ButtonsDoNothingBeforeTheyFadeIn) {
    Title t;
    t.Load();
    t.f.StepSeconds(15);  // too late for a press to break the stone
    t.Press("Title Canvas/New Game");
    // Long enough for a level change to show, since the tests that do leave the title have arrived
    // within one second.
    t.f.StepSeconds(2);
    EXPECT_EQ(t.Scene(), "StartScreen");
}

// Everything the process holds of the last game goes, so a second new game in the same run starts
// as clean as the first.
TEST(TitleScreen, NewGameClearsEveryRecordAndProgressValueAndStartsTheChosenLevel) {
    Title t;
    WriteSave("HighSchool_Zone4", {3, 0, 4});
    InventoryState inventory;
    inventory.NumberOfHearts = 6;
    InventoryState::SaveInventoryState(inventory);
    SceneState scene;
    // One state object is reused and only its name changes, which leaves a file on disk for each
    // scene name the game knows.
    for (std::string_view name : SceneState::sceneNames) {
        scene.SceneName = std::string(name);
        SceneState::Save(scene);
    }
    // Each value set here differs from the one expected after the new game, so a value that was
    // never reset cannot pass by chance.
    HealthBar::NumHearts = 6;
    Inventory::MoneyBalance = 40;
    Inventory::KeyCounts[KeyColor::Blue] = 2;
    GameManager::StartingCharacterPosition = {1, 2, 3};
    GameManager::StartingCameraAngle = 90;
    GameManager::StartingCharacterRotation = math::Euler({0, 90, 0});
    QuestLog::AddEntry("Stop Coach Brackett");
    KidsSavedPage::Zone3KidsSaved = 4;
    BatteryBugGuage::BatteryBugJuice = 20;
    LevelMap::currentSelectedVentName = "Vent 7";
    LevelMap::movePosition = {5, 0, 5};

    t.Load();
    // The buttons take presses only from about 19.4 s on, so the tests that press one run the
    // intro for 20 s first.
    t.f.StepSeconds(20);
    t.Press("Title Canvas/New Game");
    // These checks come straight after the press, before the second that the change of level is
    // given, so the clearing has to be done by the press itself.
    EXPECT_FALSE(Files::Exists(SaveState::FilePath()));
    EXPECT_FALSE(Files::Exists(InventoryState::FilePath()));
    for (std::string_view name : SceneState::sceneNames)
        EXPECT_FALSE(Files::Exists(SceneState::FilePath(name))) << name;
    EXPECT_EQ(HealthBar::NumHearts, 3);
    EXPECT_EQ(Inventory::MoneyBalance, 0);
    EXPECT_TRUE(Inventory::KeyCounts.empty());
    EXPECT_EQ(GameManager::StartingCharacterPosition, Vec3(0));
    EXPECT_EQ(GameManager::StartingCameraAngle, 0);
    // The cleared rotation is the quaternion with four zeros. That is not the identity, and
    // comparing with the identity would fail.
    EXPECT_EQ(GameManager::StartingCharacterRotation, Quat(0, 0, 0, 0));
    EXPECT_TRUE(QuestLog::GetNewItems().empty());
    EXPECT_EQ(KidsSavedPage::Zone3KidsSaved, 0);
    EXPECT_EQ(BatteryBugGuage::BatteryBugJuice, 100);
    EXPECT_EQ(LevelMap::currentSelectedVentName, "");
    EXPECT_EQ(LevelMap::movePosition, Vec3(0));
    t.f.StepSeconds(1);
    EXPECT_EQ(t.Scene(), "PetesHouse");  // the level list's default: the story starts in the house
}

TEST(TitleScreen, ContinueSetsTheArrivalFromTheSaveRecordAndFadesToItsScene) {
    Title t;
    WriteSave("HighSchool_Zone4", {3, 0, 4});
    t.Load();
    t.f.StepSeconds(20);
    t.Press("Title Canvas/Continue");
    EXPECT_EQ(GameManager::StartingCharacterPosition, Vec3(3, 0, 4));
    // The press only names the next scene on the black-out screen. The scene changes later, when
    // the fade has run, which is why the active scene is checked a second further on.
    EXPECT_EQ(FindObjectOfType<BlackOutScreen>()->nextScene, "HighSchool_Zone4");
    t.f.StepSeconds(1);
    EXPECT_EQ(t.Scene(), "HighSchool_Zone4");
}

TEST(TitleScreen, ANewGameFromAnEntryThatNamesNoSceneStaysOnTheTitleWithTheScreenClear) {
    Title t;
    t.Load();
    t.f.StepSeconds(20);
    auto* list = t.f.Find("Title Canvas/Level Select")->GetComponent<Dropdown>();
    // Looked up by name so that the test survives a new order of the list. At present the entry is
    // found at index 3, and that index is what SetValue receives.
    auto entry = std::find(list->Options.begin(), list->Options.end(), "HighSchool_Basement");
    ASSERT_NE(entry, list->Options.end());
    list->SetValue(static_cast<int>(entry - list->Options.begin()));
    t.Press("Title Canvas/New Game");
    // Three times the wait after which a working entry has changed the scene, so staying on the
    // title is no matter of a slow fade.
    t.f.StepSeconds(3);
    EXPECT_EQ(t.Scene(), "StartScreen");
    EXPECT_TRUE(t.f.Log().Contains("cannot load scene \"HighSchool_Basement\"", LogLevel::Error));
    // The press starts a fade to black, and the failed load must turn it round, or the player
    // would be left in front of a dark screen.
    EXPECT_EQ(FindObjectOfType<BlackOutScreen>()->targetAlpha, 0);
}

TEST(TitleScreen, TheTitleOffersTheEightLevelsFromTheHouseOnAndNoDeveloperChooser) {
    Title t;
    t.Load();
    auto* list = t.f.Find("Title Canvas/Level Select")->GetComponent<Dropdown>();
    EXPECT_EQ(list->Options,
              (std::vector<std::string>{"PetesHouse", "HighSchool_Zone1", "HighSchool_Zone2",
                                        "HighSchool_Basement", "HighSchool_Zone3", "HighSchool_Zone4",
                                        "HighSchool_Zone5", "HighSchool_Zone6"}));
    EXPECT_EQ(list->Options[list->Value()], "PetesHouse");
    EXPECT_EQ(FindObjectOfType<StartScene>(), nullptr);
    // The title is no level of the loading table: its black-out screen keeps its label's own text.
    EXPECT_EQ(t.f.Find("Black Out Canvas/Black Out/Loading Text")->GetComponent<Text>()->GetText(),
              "Loading...");
}

// The chooser's scene offers a button only for the scenes the game has: each one leaves for its scene.
TEST(TitleScreen, EveryButtonOfTheDeveloperChooserLoadsItsSceneAtOnce) {
    const std::vector<std::pair<std::string, std::string>> buttons{{"Pete's House", "PetesHouse"},
                                                                   {"Character Test", "CharacterTestScene"},
                                                                   {"Daredev Combat", "DaredevCombat"}};
    ContentFolder content;
    content.AddGameScene("SceneChooser");
    for (const auto& [button, scene] : buttons)
        content.AddEmptyScene(scene);
    vovo::test::SceneFixture f{1.0f / 60, content.Path()};
    std::string error;
    ASSERT_TRUE(f.World().LoadScene("SceneChooser", &error)) << error;
    f.Step();
    std::vector<std::string> shown;
    for (Button* b : FindObjectsOfType<Button>())
        shown.push_back(b->GetObject().Name());
    // Sorted because the test makes no demand on the order in which the buttons are found.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"Character Test", "Daredev Combat", "Pete's House"}));
    for (const auto& [button, scene] : buttons) {
        SCOPED_TRACE(button);
        // The previous press left the chooser, so it is loaded afresh for each button and the
        // button is looked up again in the new scene.
        ASSERT_TRUE(f.World().LoadScene("SceneChooser", &error)) << error;
        f.Step();
        Vec3 at = f.Find("Chooser Canvas/" + button)->GetComponent<RectTransform>()->PivotWorldPosition();
        f.Input().TouchDown(0, {at.x, at.y});
        f.Step();
        f.Input().TouchUp(0);
        // No time is given for a fade: two frames after the lift the new scene must be active.
        f.Step(2);
        EXPECT_EQ(f.World().ActiveSceneName(), scene);
    }
}

TEST(TitleScreen, TheDeveloperChooserLoadsItsScenesAtOnceAndStaysForNamesTheGameLacks) {
    ContentFolder content;
    content.AddGameScene("SceneChooser");
    content.AddEmptyScene("CharacterTestScene");
    vovo::test::SceneFixture f{1.0f / 60, content.Path()};
    std::string error;
    ASSERT_TRUE(f.World().LoadScene("SceneChooser", &error)) << error;
    f.Step();
    auto* chooser = FindObjectOfType<StartScene>();
    // The methods are called directly, because the chooser shows no button for a scene that is
    // absent from the content folder.
    chooser->LoadHighSchool();
    chooser->LoadHighSchool1();
    f.Step();
    EXPECT_EQ(f.World().ActiveSceneName(), "SceneChooser");
    EXPECT_TRUE(f.Log().Contains("cannot load scene \"HighSchool\"", LogLevel::Error));
    EXPECT_TRUE(f.Log().Contains("cannot load scene \"HighSchool1\"", LogLevel::Error));
    // A failed load leaves the chooser in place, so the pointer taken above is still good and the
    // next request must work normally.
    chooser->LoadCharacterTestScene();
    f.Step();
    EXPECT_EQ(f.World().ActiveSceneName(), "CharacterTestScene");
}

}  // namespace
