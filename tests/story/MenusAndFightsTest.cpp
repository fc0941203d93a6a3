// Side trips of the story, each a level of its own played from the save the whole run had at a
// level's start: the notebook's pages and settings, the map from the notebook, vent travel, the menu's
// exit and Continue, and deaths with the reload and the death panel's exit. The bot plays them through
// the scripted input only, and each ends with its records read back from the disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "characters/base/BaseCharacter.h"
#include "characters/weapons/RangedAmmo.h"
#include "core/flow/GameManager.h"
#include "core/save/GameSettings.h"
#include "interface/controls/ButtonPad.h"
#include "interface/controls/CustomButton.h"
#include "interface/controls/GamePanel.h"
#include "interface/controls/UIManager.h"
#include "interface/easing/AnimatedUIElement.h"
#include "interface/hud/BatteryBugGuage.h"
#include "interface/hud/DuveruRecticle.h"
#include "interface/map/LevelMap.h"
#include "interface/screens/KidsSavedPage.h"
#include "interface/screens/Notebook.h"
#include "interface/screens/QuestLog.h"
#include "platform/core/Files.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/story/SideTrips.h"
#include "tests/story/StoryRun.h"
#include "tests/story/levels/Checks.h"
#include "tests/story/levels/Levels.h"

using platform::Vec2;
using platform::Vec3;

namespace vovo::story {

namespace {

const std::string kLeaf = "Main Camera/Notebook/Leaves/Leaf ";
const char* const kCoach = "Gym Characters/Coach Brackett";
const char* const kAgamemnon = "Auto Shop Characters/Agamemnon";

Notebook* TheNotebook() {
    UIManager* ui = UIManager::Current();
    return ui ? ui->Notebook.Get() : nullptr;
}

LevelMap* TheMap() {
    UIManager* ui = UIManager::Current();
    return ui ? ui->LevelMap.Get() : nullptr;
}

// Taps a UI element, on a screen or a world canvas, once a second until the condition holds.
Goal PressUntil(std::string name, float limit, std::string path, Condition done) {
    auto last = std::make_shared<float>(-1e9f);
    return {std::move(name), limit, [path, done = std::move(done), last](PlayerBot& bot) {
                if (done(bot)) return true;
                platform::Object* o = bot.Find(path);
                Vec2 pixel;
                if (!o || !o->ActiveInHierarchy() || bot.Now() - *last < kPressEvery) return false;
                if (!PixelOf(bot, *o, pixel)) return false;
                bot.TapAt(pixel);
                *last = bot.Now();
                return false;
            }};
}

Condition OnPage(int page) {
    return [page](PlayerBot&) {
        Notebook* book = TheNotebook();
        return book && book->IsShowing() && book->CurrentPage() == page;
    };
}

bool NotebookUp(PlayerBot& bot) {
    return OnPage(1)(bot);
}

bool MapUp(PlayerBot& bot) {
    LevelMap* map = TheMap();
    return map && map->animUiElem && !MapDown(bot);
}

bool VentScreenUp(PlayerBot& bot) {
    platform::Object* enter = bot.Find("Canvas/Level Map/Enter Vent");
    return MapUp(bot) && enter && enter->ActiveInHierarchy();
}

// The records without the settings file, which the settings page writes on its own.
SaveFiles SaveRecords(StoryRun& run) {
    SaveFiles files = CopySaves(run.Fixture().DataDir());
    std::erase_if(files, [](const auto& f) { return f.first.find("settings") != std::string::npos; });
    return files;
}

// The three switches of the settings page, by object and by the settings field each writes.
struct Switch {
    const char* Object;
    bool GameSettings::*Field;
    platform::Ref<platform::Toggle> Notebook::*Toggle;
};
const Switch kSwitches[] = {
    {"Streaming", &GameSettings::StreamingEnabled, &Notebook::StreamingEnabledToggle},
    {"Shadows", &GameSettings::ShadowsEnabled, &Notebook::ShadowsEnabledToggle},
    {"Swipe", &GameSettings::SwipeToRotateCamera, &Notebook::SwipeToRotateCameraToggle}};

platform::Toggle* SwitchOn(PlayerBot& bot, const Switch& s) {
    Notebook* book = TheNotebook();
    platform::Toggle* toggle = book ? (book->*s.Toggle).Get() : nullptr;
    platform::Object* o = bot.Find(kLeaf + "3/Sheet/" + s.Object);
    EXPECT_TRUE(!o || !toggle || o == &toggle->GetObject()) << s.Object << " is the notebook's switch";
    return toggle;
}

// The settings file as the game reads it at a level's start.
GameSettings SettingsOnDisk() {
    platform::Files::Flush();
    GameSettings::Load();
    return GameSettings::Current.value_or(GameSettings{});
}

// The lines the quest page shows, set against the inventory record's entries.
std::vector<std::string> QuestLines() {
    std::vector<std::string> lines;
    UIManager* ui = UIManager::Current();
    if (ui && ui->QuestLog)
        for (const auto& t : ui->QuestLog->TextObjects)
            if (t && !t->GetText().empty()) lines.push_back(t->GetText());
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::vector<std::string> RecordedQuestLines(const InventoryState& i) {
    std::vector<std::string> lines;
    for (const auto* list : {&i.NewQuestItems, &i.CompletedQuestItems})
        for (const std::string& entry : *list)
            if (std::find(lines.begin(), lines.end(), QuestLog::getUIText(entry)) == lines.end())
                lines.push_back(QuestLog::getUIText(entry));
    std::sort(lines.begin(), lines.end());
    return lines;
}

int DarkFigures(const std::vector<platform::Ref<platform::Image>>& figures) {
    int dark = 0;
    for (const auto& f : figures)
        dark += f && f->GetColor().a >= 1;
    return dark;
}

// In zone 4 on his second visit, with four vents found: the notebook's pages one by one, each
// setting switched, the map from the notebook, the menu's exit and Continue, and a vent to zone 5.
TEST(StorySideTrips, TheNotebooksPagesAndSettingsTheMenusExitAndAVentToAnotherZone) {
    StoryRun run;
    ASSERT_TRUE(ContinueAt(run, kZone4SecondVisit, "HighSchool_Zone4"));
    auto arrival = std::make_shared<Vec3>(0);
    ASSERT_TRUE(Play(
        run, "off from zone 4's arrival",
        {WaitFor("zone 4 hands over the controls", 60, CanMove),
         WaitFor("where he stands is noted", 1,
                 [arrival](PlayerBot& bot) {
                     *arrival = bot.HeroPosition();
                     return true;
                 }),
         WalkUntil("a few steps north", 10, Vec3(205, -20, 165),
                   [arrival](PlayerBot& bot) { return glm::distance(bot.HeroPosition(), *arrival) > 4; }),
         PressUntil("the menu button opens the notebook", 10, "Canvas/GamePanel/Menu Button", NotebookUp),
         PressUntil("its settings page", 10, kLeaf + "1/Sheet/Settings Button", OnPage(3))}));
    const Vec3 left = run.Bot().HeroPosition();
    const SaveFiles before = SaveRecords(run);

    // Each switch pressed once, its new state written to the settings file.
    GameSettings switched = SettingsOnDisk();
    for (const Switch& s : kSwitches) {
        platform::Toggle* toggle = SwitchOn(run.Bot(), s);
        ASSERT_NE(toggle, nullptr) << s.Object;
        const bool was = toggle->IsOn();
        EXPECT_EQ(was, switched.*s.Field) << s.Object << " shows what the file holds";
        ASSERT_TRUE(Play(
            run, std::string("the ") + s.Object + " switch",
            {PressUntil(std::string("the ") + s.Object + " switch flips", 5, kLeaf + "3/Sheet/" + s.Object,
                        [&s, was](PlayerBot& bot) { return SwitchOn(bot, s)->IsOn() != was; })}));
        switched.*s.Field = !was;
        EXPECT_EQ(SettingsOnDisk(), switched) << "the file after the " << s.Object << " switch";
    }

    ASSERT_TRUE(Play(run, "the quest page",
                     {PressUntil("back to the main spread", 10, kLeaf + "3/Sheet/Back Button", OnPage(1)),
                      PressUntil("the quest page", 10, kLeaf + "1/Sheet/Quests Button", OnPage(5))}));
    Records onDisk = Records::Read();
    ASSERT_TRUE(onDisk.Inventory);
    EXPECT_EQ(QuestLines(), RecordedQuestLines(*onDisk.Inventory)) << "the quest page's lines";
    EXPECT_GE(QuestLines().size(), 8u) << "the entries of four zones";

    ASSERT_TRUE(Play(run, "the kids-saved page",
                     {PressUntil("back to the main spread", 10, kLeaf + "5/Sheet/Back Button", OnPage(1)),
                      PressUntil("the kids-saved page", 10, kLeaf + "1/Sheet/Kids Button", OnPage(7))}));
    {
        KidsSavedPage* page = TheNotebook()->KidsSavedPage.Get();
        ASSERT_NE(page, nullptr);
        const InventoryState& i = *onDisk.Inventory;
        const std::vector<platform::Ref<platform::Image>>* zones[] = {
            &page->Zone1Kids, &page->Zone2Kids, &page->Zone3Kids, &page->Zone4Kids, &page->Zone5Kids};
        const int counted[] = {i.Zone1KidsSaved, i.Zone2KidsSaved, i.Zone3KidsSaved, i.Zone4KidsSaved,
                               i.Zone5KidsSaved};
        for (int zone = 0; zone < 5; ++zone) {
            EXPECT_EQ(zones[zone]->size(), 40u) << "zone " << zone + 1;
            EXPECT_EQ(DarkFigures(*zones[zone]), std::min(counted[zone], 40)) << "zone " << zone + 1;
        }
        EXPECT_GT(i.Zone2KidsSaved, 0);
    }

    ASSERT_TRUE(Play(run, "the map from the notebook",
                     {PressUntil("back to the main spread", 10, kLeaf + "7/Sheet/Back Button", OnPage(1)),
                      PressUntil("the map", 10, kLeaf + "1/Sheet/Map Button", MapUp)}));
    {
        EXPECT_FALSE(VentScreenUp(run.Bot())) << "the map from the notebook has no vent screen";
        LevelMap* map = TheMap();
        int shown = 0;
        for (const auto& [key, marker] : map->ventMarkers) {
            bool found = Listed(onDisk.Inventory->EnabledVents, key);
            ASSERT_TRUE(marker);
            EXPECT_EQ(marker->ActiveInHierarchy(), found) << key;
            shown += marker->ActiveInHierarchy();
        }
        EXPECT_EQ(shown, 4) << "the basement's, zone 3's, the library's and zone 5's vents";
    }

    ASSERT_TRUE(
        Play(run, "out by the menu's exit",
             {PressUntil("the map's close button goes back to the notebook", 10, "Canvas/Level Map/Close",
                         [](PlayerBot& bot) { return MapDown(bot) && NotebookUp(bot); }),
              PressUntil("the menu's exit leaves for the title", 10, kLeaf + "1/Sheet/Exit Button",
                         InScene("StartScreen"))}));
    EXPECT_EQ(HashOf(SaveRecords(run)), HashOf(before)) << "the menu's exit saves nothing";

    ASSERT_TRUE(run.Continue());
    ASSERT_EQ(run.Bot().Scene(), "HighSchool_Zone4");
    ASSERT_TRUE(Play(run, "back in zone 4", {WaitFor("zone 4 hands over the controls", 60, CanMove)}));
    EXPECT_LT(glm::distance(run.Bot().HeroPosition(), *arrival), 1.5f) << "at the last save";
    EXPECT_GT(glm::distance(run.Bot().HeroPosition(), left), 3) << "not where he left";
    for (const Switch& s : kSwitches) {
        platform::Toggle* toggle = SwitchOn(run.Bot(), s);
        ASSERT_NE(toggle, nullptr) << s.Object;
        EXPECT_EQ(toggle->IsOn(), switched.*s.Field) << s.Object << " read back at the start";
    }

    // A tap on a vent he found opens the map on its vent screen; zone 5's marker and the enter button
    // take him there.
    ASSERT_TRUE(Play(
        run, "by vent to zone 5",
        {TapObject("the library's vent opens the map's vent screen", 40, "Vents/vent: Library", VentScreenUp),
         PressUntil("zone 5's marker selects its vent", 10, "Canvas/Level Map/Vent Marker(Clone)161",
                    [](PlayerBot&) { return LevelMap::currentSelectedVentName == "vent: Zone5 Hall"; }),
         PressUntil("the enter button", 10, "Canvas/Level Map/Enter Vent", InScene("HighSchool_Zone5")),
         WaitFor("zone 5 hands over the controls", 60, CanMove),
         WaitFor("zone 5 saves the arrival", 5, SavedIn("HighSchool_Zone5"))}));
    Vec3 at = run.Bot().HeroPosition();
    EXPECT_LT(glm::distance(Vec3(at.x, 0, at.z), Vec3(100, 0, 125)), 4) << "beside zone 5's vent";
    Records r = Records::Read();
    ASSERT_TRUE(r.Save && r.Inventory);
    EXPECT_EQ(r.Save->LastSceneName, "HighSchool_Zone5");
    EXPECT_EQ(r.Inventory->EnabledVents, onDisk.Inventory->EnabledVents);
    EXPECT_EQ(run.FirstError(), "");
}

bool HeroDead(PlayerBot& bot) {
    BaseCharacter* hero = bot.Hero();
    return hero && (hero->Dead || hero->Health <= 0);
}

// A hero alive in the scene, with the controls: after a death, the scene loaded again.
Condition BackAliveIn(std::string scene) {
    return [scene](PlayerBot& bot) { return bot.Scene() == scene && !HeroDead(bot) && bot.HeroCanMove(); };
}

// He keeps beside the enemy, never striking, and lets him have him.
Goal DieBeside(std::string name, float limit, std::string enemy) {
    return {std::move(name), limit, [enemy](PlayerBot& bot) {
                if (HeroDead(bot)) return true;
                BaseCharacter* c = Character(bot, enemy);
                if (!bot.HeroCanMove() || !c || bot.WalkToward(c->GetTransform().Position(), 1.2f))
                    bot.CentreStick();
                return false;
            }};
}

// The gym's fight, twice: a death there loads the gym again (the basement is not unlocked yet), and
// the second death's panel leaves for the title by its exit without writing a record.
TEST(StorySideTrips, DeathsInTheCoachsFightReloadTheGymAndThePanelsExitLeavesWithoutSaving) {
    StoryRun run;
    ASSERT_TRUE(ContinueAt(run, kGymLevel, "HighSchool_Zone1"));
    const Level gym = Gym();
    const size_t fightStarts = 3;  // the controls, up to Milo, the coach turns on him
    ASSERT_TRUE(run.PlayLevel(gym, 0, fightStarts));
    ASSERT_TRUE(Play(run, "the first death",
                     {DieBeside("the coach beats him", 120, kCoach),
                      WaitFor("the gym loads again", 20, BackAliveIn("HighSchool_Zone1"))}));
    {
        Records r = Records::Read();
        ASSERT_TRUE(r.Save && r.Inventory);
        EXPECT_EQ(r.Save->LastSceneName, "HighSchool_Zone1");
        EXPECT_FALSE(r.Inventory->BasementUnlocked);
        EXPECT_FALSE(RecordedDead(r.Scene("HighSchool_Zone1"), "Coach Brackett"));
        BaseCharacter* coach = Character(run.Bot(), kCoach);
        ASSERT_NE(coach, nullptr);
        EXPECT_FALSE(coach->Dead);
    }

    ASSERT_TRUE(run.PlayLevel(gym, 1, fightStarts));
    ASSERT_TRUE(Play(run, "the second death", {DieBeside("the coach beats him again", 120, kCoach)}));
    const SaveFiles atDeath = SaveRecords(run);
    ASSERT_TRUE(Play(run, "the death panel's exit",
                     {PressUntil("the panel's exit leaves for the title", 10, "Canvas/Death Panel/Exit",
                                 InScene("StartScreen"))}));
    for (int frame = 0; frame < 60; ++frame)
        run.Bot().Frame();
    EXPECT_EQ(run.Bot().Scene(), "StartScreen") << "no reload after the exit";
    EXPECT_EQ(HashOf(SaveRecords(run)), HashOf(atDeath)) << "the panel's exit saves nothing";
    Records r = Records::Read();
    ASSERT_TRUE(r.Save);
    EXPECT_EQ(r.Save->LastSceneName, "HighSchool_Zone1");
    EXPECT_EQ(run.FirstError(), "");
}

// Once the basement's teacher has unlocked it, a death anywhere loads the basement: here in the
// auto shop, beside Agamemnon (zone 4's bosses hardly touch a hero who never strikes back).
TEST(StorySideTrips, ADeathAfterTheBasementIsUnlockedLoadsTheBasement) {
    StoryRun run;
    ASSERT_TRUE(ContinueAt(run, kZone6Level, "HighSchool_Zone6"));
    const size_t fightStarts = 4;  // the cut scene, and back into the shop until Agamemnon turns on him
    ASSERT_TRUE(run.PlayLevel(Zone6(), 0, fightStarts));
    ASSERT_TRUE(Play(run, "a death in the auto shop",
                     {DieBeside("Agamemnon beats him", 150, kAgamemnon),
                      WaitFor("the basement loads", 20, BackAliveIn("HighSchool_Basement"))}));
    Records r = Records::Read();
    ASSERT_TRUE(r.Save && r.Inventory);
    EXPECT_TRUE(r.Inventory->BasementUnlocked);
    EXPECT_FALSE(RecordedDead(r.Scene("HighSchool_Zone6"), "Agamemnon"));
    EXPECT_EQ(run.FirstError(), "");
}

// Back from zone 2 into zone 1 after the coach's fall: the hall's vent and the gym's found, and the
// gym's vent taken to the hall's from the vent screen its discovery opens.
TEST(StorySideTrips, AVentInTheGymTakesHimToTheHallsWithinZone1) {
    StoryRun run;
    ASSERT_TRUE(ContinueAt(run, kZone2Level, "HighSchool_Zone2"));
    const char* const hall = "Vents/vent: Zone1 Hall";
    const char* const gym = "Vents/vent: Gym";
    const Vec3 hallVent(160, -20, -60);
    ASSERT_TRUE(
        Play(run, "zone 1's vents",
             {WaitFor("zone 2 hands over the controls", 60, CanMove),
              WalkUntil("west through the hall's doorway back to zone 1", 40, Vec3(160, -20, -45),
                        InScene("HighSchool_Zone1")),
              WaitFor("zone 1 hands over the controls", 60, CanMove),
              TapObject("the hall's vent found", 40, hall, VentKnown(hall)),
              PressPromptOk("the prompt's OK opens the map's vent screen", 10),
              CloseMap("the map's close button puts it away", 10),
              TapObject("the gym's vent found", 60, gym, VentKnown(gym)),
              PressPromptOk("the prompt's OK opens the map's vent screen", 10),
              PressUntil("the hall's marker selects its vent", 10, "Canvas/Level Map/Vent Marker(Clone)172",
                         [](PlayerBot&) { return LevelMap::currentSelectedVentName == "vent: Zone1 Hall"; }),
              PressUntil("the enter button", 10, "Canvas/Level Map/Enter Vent", MapDown),
              WaitFor("he comes out beside the hall's vent", 10, [hallVent](PlayerBot& bot) {
                  Vec3 at = bot.HeroPosition();
                  return bot.HeroCanMove() &&
                         glm::distance(Vec3(at.x, 0, at.z), Vec3(hallVent.x, 0, hallVent.z)) < 3;
              })}));
    EXPECT_EQ(run.Bot().Scene(), "HighSchool_Zone1") << "within the zone";
    Records r = Records::Read();
    ASSERT_TRUE(r.Inventory);
    EXPECT_TRUE(Listed(r.Inventory->EnabledVents, "Vent Marker(Clone)172")) << "the hall's vent";
    EXPECT_TRUE(Listed(r.Inventory->EnabledVents, "Vent Marker(Clone)135")) << "the gym's vent";
    EXPECT_EQ(run.FirstError(), "");
}

int Held(const InventoryState& i, RangedAmmoType type) {
    for (const AmmoItemCount& a : i.AmmoItemCounts)
        if (a.Type == type) return a.Count;
    return 0;
}

// Zone 3, once the slingshot is taken from room 31's desk: the bouncy balls picked up in room 33,
// then the wheel switched between the two kinds he holds, a shot of each, and on up to zone 4.
TEST(StorySideTrips, TheAmmunitionWheelLoadsEachKindHeHoldsAndTheSlingshotShootsIt) {
    StoryRun run;
    ASSERT_TRUE(ContinueAt(run, kZone3Level, "HighSchool_Zone3"));
    const Level zone3 = Zone3();
    const size_t slingshotTaken = 7;
    ASSERT_TRUE(run.PlayLevel(zone3, 0, slingshotTaken));
    const std::string balls = "area-room: Room_33/Room 33 Bouncy Balls";
    const Vec3 east(1, 0, 0);
    ASSERT_TRUE(
        Play(run, "two kinds of ammunition",
             {TapObject("the bouncy balls in room 33", 60, balls, ObjectGone(balls)),
              ShootKind("a shot of bouncy balls", 20, "Ranged Ammo Instances/BouncyBalls", east),
              ShootKind("a shot of marbles", 20, "Ranged Ammo Instances/Marbles", east),
              ShootKind("a second shot of bouncy balls", 20, "Ranged Ammo Instances/BouncyBalls", east)}));
    ASSERT_TRUE(run.PlayLevel(zone3, slingshotTaken));
    Records r = Records::Read();
    ASSERT_TRUE(r.Inventory);
    EXPECT_EQ(Held(*r.Inventory, RangedAmmoType::BouncyBalls), 13) << "15 picked up, two shot";
    EXPECT_FALSE(Lying(r.Scene("HighSchool_Zone3"), "Room 33 Bouncy Balls")) << "taken";
    zone3.Check(r);
    EXPECT_EQ(run.FirstError(), "");
}

// The line of the quest page that starts so, and whether it shows grey.
const platform::Text* QuestLine(const std::string& head) {
    UIManager* ui = UIManager::Current();
    if (ui && ui->QuestLog)
        for (const auto& t : ui->QuestLog->TextObjects)
            if (t && t->GetText().rfind(head, 0) == 0) return t.Get();
    return nullptr;
}

// Zone 3 with every one of its forty kids freed, room by room, before the red gate: the tally's
// zone 3 figures all dark and its task at 40 of 40, grey.
TEST(StorySideTrips, EveryKidOfZone3FreedShowsItsTaskAt40Of40InGrey) {
    StoryRun run;
    ASSERT_TRUE(ContinueAt(run, kZone3Level, "HighSchool_Zone3"));
    const Level zone3 = Zone3();
    const size_t beforeTheGate = 13;  // every room walked, every red piece taken
    ASSERT_TRUE(run.PlayLevel(zone3, 0, beforeTheGate));
    std::vector<Goal> cages;
    auto room = [&cages](const std::string& number, std::vector<int> order) {
        for (int i : order) {
            std::string cage = "Prisoners/Cage " + number + "." + std::to_string(i);
            cages.push_back(BeamAt("the kid in " + cage + " freed", 40, cage, CageOpen(cage)));
        }
    };
    // Room by room from room 34, where the route's last red piece leaves him; in room 33 the cage
    // by the door first, which stands in the way of the others.
    room("34", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17});
    room("32", {2, 3, 4, 5, 6, 7, 8, 9});
    room("31", {3, 4, 5, 6, 7});
    room("33", {7, 3, 4, 6, 5});
    cages.push_back(
        WaitFor("all forty are counted", 20, [](PlayerBot&) { return KidsSavedPage::Zone3KidsSaved >= 40; }));
    cages.push_back(
        PressUntil("the menu button opens the notebook", 10, "Canvas/GamePanel/Menu Button", NotebookUp));
    cages.push_back(PressUntil("the quest page", 10, kLeaf + "1/Sheet/Quests Button", OnPage(5)));
    ASSERT_TRUE(Play(run, "every kid of zone 3", std::move(cages)));
    const platform::Text* task = QuestLine("Save all kids in Zone 3");
    ASSERT_NE(task, nullptr) << "zone 3's task on the quest page";
    EXPECT_EQ(task->GetText(), "Save all kids in Zone 3 (40/40)");
    EXPECT_EQ(task->GetColor(), platform::Color(0.5f, 0.5f, 0.5f, 1)) << "grey";
    ASSERT_TRUE(Play(run, "the notebook put away",
                     {PressUntil("back to the main spread", 10, kLeaf + "5/Sheet/Back Button", OnPage(1)),
                      PressUntil("the close button", 10, kLeaf + "1/Sheet/Close Button", [](PlayerBot& bot) {
                          return bot.HeroCanMove() && !TheNotebook()->IsShowing();
                      })}));
    ASSERT_TRUE(run.PlayLevel(zone3, beforeTheGate));
    Records r = Records::Read();
    ASSERT_TRUE(r.Inventory);
    EXPECT_EQ(r.Inventory->Zone3KidsSaved, 40);
    EXPECT_EQ(run.FirstError(), "");
}

// Walks beside an item, as the camera sees it, and taps it from there; he tries the next side when
// the tap would meet a character first (the game gives a tap to any character along it, the hero
// too) or when he cannot get there (an item by a wall).
Goal TapFromASide(std::string name, float limit, std::string path) {
    struct Trying {
        int side = 0;
        float near = 0, last = -1e9f;
    };
    auto t = std::make_shared<Trying>();
    return {std::move(name), limit, [path, t](PlayerBot& bot) {
                if (ObjectGone(path)(bot)) return true;
                platform::Object* o = bot.Find(path);
                if (!o || !bot.HeroCanMove()) return false;
                Vec3 forward = bot.CameraForward();
                Vec3 right(forward.z, 0, -forward.x);
                const Vec3 sides[] = {right, -right, -forward, forward};
                Vec3 stand = o->GetTransform().Position() + sides[t->side % 4] * 2.0f;
                bool there = bot.WalkToward(stand, 0.4f);
                if (glm::distance(bot.HeroPosition(), stand) < 4) t->near += bot.Fixture().Dt();
                if ((there && !bot.ClearTap(*o)) || t->near > 3) {
                    ++t->side;
                    t->near = 0;
                } else if (there && bot.Now() - t->last >= kPressEvery && bot.Tap(*o)) {
                    t->last = bot.Now();
                }
                return false;
            }};
}

bool StoreShowing(PlayerBot& bot) {
    platform::Object* o = bot.Find("Canvas/Store Panel");
    return o && o->ActiveInHierarchy();
}

// A goal played with every talk skipped but the store's: the store shows only while Gil's talk runs,
// and a skip ends it at once.
bool PlayUninterrupted(StoryRun& run, const Goal& goal) {
    PlayerBot& bot = run.Bot();
    float until = bot.Now() + goal.Limit;
    while (bot.Now() < until) {
        if (bot.DialogShowing() && !StoreShowing(bot))
            if (platform::Object* skip = bot.Find("Canvas/Dialog Box/Skip");
                skip && skip->ActiveInHierarchy())
                if (auto* rect = skip->GetComponent<platform::RectTransform>()) bot.Press(*rect);
        if (goal.Step(bot)) return true;
        bot.Frame();
    }
    ADD_FAILURE() << "\"" << goal.Name << "\" not reached within " << goal.Limit << " s; "
                  << run.Bot().State() << " in " << run.Bot().Scene() << "; at " << run.Bot().HeroPosition().x
                  << ", " << run.Bot().HeroPosition().z << "\n"
                  << run.Bot().LastLogLines(20);
    return false;
}

// Back from the basement's unlock: the mind-control chip picked up in zone 2's west hall, installed
// at Gil's store below, and, by the route on through zone 3 and zone 4's library, the beam fired at
// the lab's boss until he turns and follows the hero.
TEST(StorySideTrips, TheMindControlBeamInstalledAtTheStoreTurnsABoss) {
    StoryRun run;
    ASSERT_TRUE(ContinueAt(run, kZone2North, "HighSchool_Zone2"));
    const std::string chip = "area-room: Zone2_West_Hall/West Hall Mind Control Chip";
    const Vec3 gil(35.5f, 0, -300), besideGil(44.5f, 0, -300);
    ASSERT_TRUE(run.PlayLevel(Zone2North(), 0, 3));
    ASSERT_TRUE(Play(
        run, "the chip and down to Gil",
        {TapFromASide("the mind-control chip in the west hall", 40, chip),
         WalkTo("back through the auditorium's west doorway", 40, Vec3(182, -20, -45), 0.6f),
         WalkUntil("down the hatch's stairs", 60, Vec3(216.8f, -20, -40), InScene("HighSchool_Basement")),
         WaitFor("the basement's landing hands over the controls", 30, CanMove),
         WalkUntil("to Gil, whose greeting plays first", 60, gil,
                   [](PlayerBot& bot) { return bot.DialogShowing(); }),
         WaitFor("his greeting ends", 60, TalkOver), WalkTo("a step away from Gil", 20, besideGil, 1)}));
    ASSERT_TRUE(PlayUninterrupted(
        run, Goal{"back to Gil, and the chat button: his store", 30, [gil](PlayerBot& bot) {
                      if (StoreShowing(bot)) return true;
                      ButtonPad* pad = Pad();
                      if (pad && pad->IsChatButtonShowing() && pad->ChatButton && pad->ChatButton->ButtonRect)
                          bot.Press(*pad->ChatButton->ButtonRect);
                      else if (bot.HeroCanMove())
                          bot.WalkToward(gil, 0.5f);
                      return false;
                  }}));
    ASSERT_TRUE(PlayUninterrupted(run, PressUntil("the mind-control install", 10,
                                                  "Canvas/Store Panel/Install Mind Control", [](PlayerBot&) {
                                                      return GadgetSelector() &&
                                                             GadgetSelector()->MindControlPowerUnlocked;
                                                  })));
    ASSERT_TRUE(
        Play(run, "up and on to zone 4",
             {WaitFor("the store's talk ends", 30, TalkOver),
              // The store's volume offers its chat again as the talk ends; the stick still takes him out.
              Goal{"back up the stairs to zone 2", 60, [](PlayerBot& bot) {
                       if (bot.Scene() == "HighSchool_Zone2") return true;
                       if (bot.Hero() && bot.Hero()->CanMove && !bot.DialogShowing())
                           bot.WalkTowardPastTheChat(Vec3(44.5f, 0, -322), 0.1f);
                       return false;
                   }}}));
    ASSERT_TRUE(run.PlayLevel(Zone2North()));
    ASSERT_TRUE(run.PlayLevel(Zone3()));
    // Odysseus leaps off every 5 s, too soon for a beam; the lab's boss walks his patrol.
    const size_t labFight = 10;
    ASSERT_TRUE(run.PlayLevel(Zone4(), 0, labFight));
    const std::string ajax = "Zone 4 Characters/Telemonian Aias";
    ASSERT_TRUE(Play(run, "the mind-control beam at Telemonian Aias",
                     {ChooseMode("the gadget's selector on mind control", 20, DuveruMode::MindControl),
                      BeamAt("the beam held on him until he turns", 60, ajax, [ajax](PlayerBot& bot) {
                          BaseCharacter* boss = Character(bot, ajax);
                          return boss && !boss->Dead && !boss->IsEnemy && bot.Hero() &&
                                 boss->FollowTarget.Get() == &bot.Hero()->GetObject();
                      })}));
    Records r = Records::Read();
    ASSERT_TRUE(r.Inventory);
    EXPECT_TRUE(r.Inventory->DuveruMindControlPowerUnlocked);
    EXPECT_EQ(run.FirstError(), "");
}

}  // namespace
}  // namespace vovo::story
