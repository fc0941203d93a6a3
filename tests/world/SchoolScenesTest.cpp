// The school's level scenes as a player meets them: each loads clean and runs a minute; its
// navigation mesh joins where the hero arrives to every exit, vent and goal; zone 1 leads into the
// auditorium, whose beaten boss opens the hatch to the basement (the stairs' arrival plays theme 4, a
// vent's does not) and stays open on re-entry; the light-drop view reaches every stage light; the
// basement's teacher, store-keeper and store; zone 3's red gate holds the way north until it breaks;
// each beaten boss's task turns grey on the quest page at once.
#include <functional>

#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "characters/bosses/Patroclaus.h"
#include "core/audio/AudioManager.h"
#include "core/audio/AudioTrigger.h"
#include "core/flow/GameManager.h"
#include "core/flow/SceneTrigger.h"
#include "core/save/InventoryState.h"
#include "interface/controls/UIManager.h"
#include "interface/inventory/Inventory.h"
#include "interface/items/ConsumableItem.h"
#include "interface/screens/KidsSavedPage.h"
#include "interface/screens/QuestLog.h"
#include "interface/store/StorePanel.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"
#include "tests/world/LevelScenes.h"
#include "world/cages/Cage.h"
#include "world/conversations/ConversationManager.h"
#include "world/conversations/ConversationTrigger.h"
#include "world/doors/AuditoriumDoorHatch.h"
#include "world/doors/DoorBarricade.h"
#include "world/levels/HighSchoolBasementLevel.h"
#include "world/levels/HighSchoolZone2Level.h"
#include "world/levels/HighSchoolZone4Level.h"
#include "world/levels/HighSchoolZone6Level.h"
#include "world/lights/StageLight.h"
#include "world/props/LightPanelPodium.h"

using namespace platform;
using vovo::test::Get;
using vovo::test::SceneFixture;

namespace {

struct Goal {
    const char* What;
    Vec3 At;
};

struct SceneCase {
    const char* Scene;
    Vec3 Arrival;
    std::vector<Goal> Goals;
};

const Vec3 kLanding{44.5f, 0, -307.4f};

const SceneCase kScenes[] = {
    {"HighSchool_Zone1", {134, -20, -56}, {{"the trigger to zone 2", {167.2f, -20, -45}}}},
    {"HighSchool_Zone2",
     {172, -20, -45},
     {{"the trigger back to zone 1", {167, -20, -45}},
      {"the trigger to zone 3", {200, -20, -4}},
      {"the vent's arrival", {202, -20, -40}},
      {"the light table", {184, -20, -31}},
      {"Max Damage", {208, -20, -43.5f}},
      {"the basement trigger at the hatch", {216.8f, -20, -40}},
      {"Mr. Pemberton", {214, -20, -35.5f}},
      {"the arrival up the basement stairs", {213, -20, -44}},
      {"cage 1", {214, -20, -64.5f}},
      {"cage 2", {214, -20, -22.5f}}}},
    {"HighSchool_Basement",
     kLanding,
     {{"the stairs up to zone 2", {44.5f, 0, -321}},
      {"Mr. Pemberton", {44.5f, 0, -291}},
      {"Gil Varnum", {34.5f, 0, -300}},
      {"where a death puts the hero", {38, 0, -300}},
      {"the vent's arrival", {61, -20, 9}}}},
    {"HighSchool_Zone3",
     {200, -20, 2},
     {{"the trigger back to zone 2", {200, -20, -4}},
      {"the vent's arrival", {202, -20, 50}},
      {"the red gate", {200, -20, 78.5f}},
      {"red key piece 1", {186, -20, 48}},
      {"red key piece 2", {214, -20, 28}},
      {"red key piece 3", {226, -20, 64}},
      {"cage 31.1", {175.5f, -20, 10}},
      {"cage 31.2", {175.5f, -20, 30}},
      {"cage 32.1", {175.5f, -20, 70}},
      {"cage 33.1", {224.5f, -20, 10}},
      {"cage 33.2", {224.5f, -20, 30}},
      {"the kids' meeting point", {200, -20, 40}}}},
};

void Load(SceneFixture& f, const std::string& scene) {
    std::string error;
    ASSERT_TRUE(f.World().LoadScene(scene, &error)) << error;
}

int Problems(SceneFixture& f, LogLevel level) {
    int n = 0;
    for (const auto& l : f.Log().Lines())
        if (l.Level == level) {
            ++n;
            ADD_FAILURE() << l.Text;
        }
    return n;
}

// A walk on the mesh from one point to the other that ends where it was asked to.
bool Walkable(const Vec3& from, const Vec3& to, std::string* why) {
    Vec3 a, b;
    if (!Navigation::SamplePosition(from, 0.6f, a)) return *why = "the start is off the mesh", false;
    if (!Navigation::SamplePosition(to, 1.0f, b)) return *why = "the goal is off the mesh", false;
    std::vector<Vec3> corners;
    if (Navigation::CalculatePath(a, b, &corners) != PathStatus::Complete)
        return *why = "no full path", false;
    return true;
}

void PutHeroAt(SceneFixture& f, const Vec3& p) {
    Object* hero = f.Find("Vovo");
    if (auto* agent = hero->GetComponent<NavAgent>()) agent->Warp(p);
    hero->GetTransform().SetPosition(p);
    f.Step();
}

bool StepUntilScene(SceneFixture& f, const std::string& scene, float limit = 5) {
    for (float t = 0; t < limit && f.World().ActiveSceneName() != scene; t += f.Dt())
        f.Step();
    return f.World().ActiveSceneName() == scene;
}

Vec3 HeroAt(SceneFixture& f) {
    return f.Find("Vovo")->GetTransform().Position();
}

// One finger down on the point of the world for a frame, then up, and the tap lock's rest.
void TapAt(SceneFixture& f, const Vec3& world) {
    Vec3 s = Camera::Main()->WorldToScreenPoint(world);
    ASSERT_GT(s.z, 0);
    f.Input().TouchDown(0, {s.x, s.y});
    f.Step();
    f.Input().TouchUp(0);
    f.StepSeconds(0.4f);
}

// The hero stands on the floor beside the thing, to the camera's right of it, so that a tap on the
// thing does not meet him first, and the camera has caught up.
void StandBeside(SceneFixture& f, const Vec3& thing) {
    Vec3 right = Camera::Main()->GetTransform().Right();
    right.y = 0;
    PutHeroAt(f, Vec3(thing.x, -20, thing.z) + glm::normalize(right) * 2.5f);
    f.StepSeconds(1.5f);
}

TEST(SchoolScenes, EachLoadsWithoutAWarningAndRunsAMinuteWithoutAnError) {
    for (const SceneCase& c : kScenes) {
        SCOPED_TRACE(c.Scene);
        SceneFixture f;
        Load(f, c.Scene);
        EXPECT_TRUE(Navigation::HasMesh());
        f.Step();
        EXPECT_EQ(Problems(f, LogLevel::Warning), 0);
        f.StepSeconds(60);
        EXPECT_EQ(Problems(f, LogLevel::Error), 0);
    }
}

TEST(SchoolScenes, TheNavigationMeshJoinsTheArrivalToEveryExitVentAndGoal) {
    for (const SceneCase& c : kScenes) {
        SceneFixture f;
        Load(f, c.Scene);
        f.Step();
        for (const Goal& g : c.Goals) {
            std::string why;
            EXPECT_TRUE(Walkable(c.Arrival, g.At, &why)) << c.Scene << ": " << g.What << ": " << why;
        }
    }
}

// Every arrival lies where the scene triggers say, and none stands in a trigger that would send the
// hero straight back.
TEST(SchoolScenes, EachWayThroughArrivesOnTheMeshClearOfTheTriggerBack) {
    struct Way {
        const char* From;
        const char* Trigger;
        const char* To;
    } ways[] = {
        {"HighSchool_Zone1", "Scene Triggers/Scene Trigger To Zone 2", "HighSchool_Zone2"},
        {"HighSchool_Zone2", "Scene Triggers/Scene Trigger To Zone 1", "HighSchool_Zone1"},
        {"HighSchool_Zone2", "Scene Triggers/Scene Trigger To Zone 3", "HighSchool_Zone3"},
        {"HighSchool_Zone2", "Basement Stairs/Basement Scene Trigger", "HighSchool_Basement"},
        {"HighSchool_Zone3", "Scene Triggers/Scene Trigger To Zone 2", "HighSchool_Zone2"},
        {"HighSchool_Basement", "Scene Triggers/Scene Trigger To Zone 2", "HighSchool_Zone2"},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(std::string(w.From) + " by " + w.Trigger);
        SceneFixture f;
        Load(f, w.From);
        auto* trigger = Get<SceneTrigger>(f, w.Trigger);
        ASSERT_NE(trigger, nullptr);
        EXPECT_EQ(trigger->SceneName, w.To);
        Vec3 arrival = trigger->ManualPosition;
        Load(f, w.To);
        f.Step();
        Vec3 onMesh;
        EXPECT_TRUE(Navigation::SamplePosition(arrival, 0.3f, onMesh));
        for (SceneTrigger* back : f.World().FindObjectsOfType<SceneTrigger>(true)) {
            auto* box = back->GetObject().GetComponent<BoxCollider>();
            ASSERT_NE(box, nullptr);
            Vec3 c = back->GetTransform().Position(), half = box->Size() * 0.5f + Vec3(0.6f);
            bool inside = std::abs(arrival.x - c.x) < half.x && std::abs(arrival.z - c.z) < half.z;
            EXPECT_FALSE(inside) << back->GetObject().Name();
        }
    }
}

// The gadget's beam opens a cage only on the layer the hero has taken from the area he stands in,
// and a cage takes the layer of the floor below it: so every cage of every level must stand on a
// floor of its own area's layer.
TEST(SchoolScenes, TheHeroBesideEveryCageOfEveryLevelSharesItsLayerSoTheBeamCanOpenIt) {
    for (const char* level : vovo::test::kLevelScenes) {
        SceneFixture f;
        Load(f, level);
        f.StepSeconds(0.5f);
        for (Cage* cage : f.World().FindObjectsOfType<Cage>()) {
            SCOPED_TRACE(std::string(level) + ": " + cage->GetObject().Name());
            // A cage by a wall has the next room's floor beyond it: one side in its own room will do.
            Vec3 at = cage->GetTransform().Position(), beside;
            bool found = false, shared = false;
            for (Vec3 d : {Vec3(2, 0, 0), Vec3(-2, 0, 0), Vec3(0, 0, 2), Vec3(0, 0, -2)}) {
                if (!Navigation::SamplePosition(at + d, 0.5f, beside) || glm::length(beside - at) <= 1.2f)
                    continue;
                found = true;
                PutHeroAt(f, beside);
                f.StepSeconds(0.25f);
                if (f.Find("Vovo")->Layer() == cage->GetObject().Layer()) {
                    shared = true;
                    break;
                }
            }
            ASSERT_TRUE(found) << "no floor beside the cage";
            EXPECT_TRUE(shared) << "no side of the cage shares its layer";
        }
    }
}

// What the hero carries goes from level to level in the inventory record: every level makes his key
// pieces and items again from its templates, so none is lost on the way (the blue pieces of zone 4
// must reach zone 5's gate).
TEST(SchoolScenes, EveryLevelGivesBackTheKeyPiecesAndItemsTheHeroCarriedIn) {
    for (const char* level : vovo::test::kLevelScenes) {
        SCOPED_TRACE(level);
        SceneFixture f;
        InventoryState carried;
        carried.ConsumableItemCounts = {{ConsumableItemType::Key, KeyColor::Red, 3},
                                        {ConsumableItemType::Key, KeyColor::Blue, 2},
                                        {ConsumableItemType::DaredevStimpack, KeyColor::Red, 1},
                                        {ConsumableItemType::Apple, KeyColor::Red, 1}};
        carried.NumberOfHearts = 3;
        InventoryState::SaveInventoryState(carried);
        Load(f, level);
        f.StepSeconds(0.5f);
        EXPECT_EQ(Inventory::KeyCounts[KeyColor::Red], 3);
        EXPECT_EQ(Inventory::KeyCounts[KeyColor::Blue], 2);
        auto* inventory = f.World().FindObjectOfType<Inventory>();
        ASSERT_NE(inventory, nullptr);
        EXPECT_EQ(inventory->GetInventoryItems().size(), 2u) << "the stimpack and the apple";
        EXPECT_EQ(Problems(f, LogLevel::Error), 0);
    }
}

// A death never leaves the player lying on the floor: the level's death panel tiles the screen and
// loads the level again, or the basement once its teacher has unlocked it.
TEST(SchoolScenes, AHeroKilledInAnyLevelIsTiledOverAndTheLevelOrTheUnlockedBasementLoadsAgain) {
    struct Case {
        const char* Level;
        bool BasementUnlocked;
    } cases[] = {{"PetesHouse", false},       {"HighSchool_Zone1", false},    {"HighSchool_Zone2", false},
                 {"HighSchool_Zone3", false}, {"HighSchool_Zone4", false},    {"HighSchool_Zone5", false},
                 {"HighSchool_Zone6", false}, {"HighSchool_Basement", false}, {"HighSchool_Zone6", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Level) + (c.BasementUnlocked ? ", the basement unlocked" : ""));
        SceneFixture f;
        Load(f, c.Level);
        f.StepSeconds(3);
        GameManager::Current()->BasementUnlocked = c.BasementUnlocked;
        auto* hero = Get<BaseCharacter>(f, "Vovo");
        hero->Health = 0;
        hero->SetHit(hero->GetTransform().Position() + Vec3(1, 0, 0), false, false, false);
        f.StepSeconds(3);
        ASSERT_NE(f.Find("Canvas/Death Panel/Tiles"), nullptr);
        EXPECT_GT(f.Find("Canvas/Death Panel/Tiles")->GetTransform().ChildCount(), 400u) << "the tiles";
        f.StepSeconds(3);
        EXPECT_EQ(f.World().ActiveSceneName(), c.BasementUnlocked ? "HighSchool_Basement" : c.Level);
        BaseCharacter* again = GameManager::CurrentPlayerCharacter.Get();
        ASSERT_NE(again, nullptr);
        EXPECT_FALSE(again->Dead);
        EXPECT_EQ(Problems(f, LogLevel::Error), 0);
    }
}

// The notebook is shut, so the page's leaf is inactive; the page still redraws as the task is done.
TEST(SchoolScenes, EachBeatenBossGreysHisTaskOnTheQuestPageAtOnce) {
    const Color black{0, 0, 0, 1};
    const Color grey{0.5f, 0.5f, 0.5f, 1};
    struct Case {
        const char* Scene;
        const char* Task;
        std::function<void(SceneFixture&)> Beat;
    };
    const Case cases[] = {
        {"HighSchool_Zone1", "Stop Coach Brackett",
         [](SceneFixture& f) {
             auto* coach = Get<BaseCharacter>(f, "Gym Characters/Coach Brackett");
             coach->Health = 0;
             coach->SetHit(coach->GetTransform().Position(), false, false, false);
             f.Step();
         }},
        {"HighSchool_Zone2", "Stop Patroclaus in Auditorium",
         [](SceneFixture&) { FindObjectOfType<HighSchoolZone2Level>(true)->SwapPatroclusForMaxDamage(); }},
        {"HighSchool_Zone4", "Stop Odysseus in Library",
         [](SceneFixture&) { FindObjectOfType<HighSchoolZone4Level>(true)->SwapOdysseusForAnselm(); }},
        {"HighSchool_Zone4", "Stop Telemonian Aias in Science Lab",
         [](SceneFixture&) { FindObjectOfType<HighSchoolZone4Level>(true)->SwapTelemonianForBenedikt(); }},
        {"HighSchool_Zone6", "Stop Agamemnon in Auto Shop",
         [](SceneFixture&) { FindObjectOfType<HighSchoolZone6Level>(true)->SwapAgamemnonForTobias(); }},
        {"HighSchool_Zone6", "Stop Meneleaus in Auto Shop",
         [](SceneFixture&) { FindObjectOfType<HighSchoolZone6Level>(true)->SwapMenelausForWren(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Scene) + ": " + c.Task);
        SceneFixture f;
        Load(f, c.Scene);
        f.Step();
        QuestLog* page = UIManager::Current() ? UIManager::Current()->QuestLog.Get() : nullptr;
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(page->GetObject().ActiveInHierarchy());
        page->AddItem(c.Task);
        auto line = [&]() -> Text* {
            for (const auto& text : page->TextObjects)
                if (text && text->GetText() == c.Task) return text.Get();
            return nullptr;
        };
        ASSERT_NE(line(), nullptr);
        EXPECT_EQ(line()->GetColor(), black);
        c.Beat(f);
        ASSERT_NE(line(), nullptr);
        EXPECT_EQ(line()->GetColor(), grey);
    }
}

TEST(SchoolScenes, ZoneOnesHallLeadsIntoTheAuditoriumsZoneFacingEast) {
    SceneFixture f;
    Load(f, "HighSchool_Zone1");
    f.StepSeconds(1);
    PutHeroAt(f, {167.2f, -20, -45});
    ASSERT_TRUE(StepUntilScene(f, "HighSchool_Zone2"));
    f.Step(2);
    Vec3 at = HeroAt(f);
    EXPECT_NEAR(at.x, 172, 0.1f);
    EXPECT_NEAR(at.z, -45, 0.1f);
    EXPECT_NEAR(f.Find("Vovo")->GetTransform().EulerAngles().y, 90, 0.5f);
}

// ---- the auditorium -----------------------------------------------------------------------------

struct AuditoriumScene : ::testing::Test {
    SceneFixture f;

    void SetUp() override {
        Load(f, "HighSchool_Zone2");
        f.StepSeconds(1.5f);
    }
    HighSchoolZone2Level& Level() { return *Get<HighSchoolZone2Level>(f, "Auditorium Level"); }
    BaseCharacter& Boss() { return *Level().Patroclaus->BaseCharacter(); }
    // The hero walks up to the doors (the talk there gives the quest) and in: the opening plays and
    // the student changes.
    void PlayTheOpening() {
        PutHeroAt(f, {178, -20, -45});
        f.StepSeconds(10);
        PutHeroAt(f, {182.5f, -20, -45});
        f.StepSeconds(12);
    }
    bool WayToBasementOpen() {
        return f.Find("Basement Stairs/Basement Scene Trigger") &&
               f.Find("Auditorium Characters/Mr. Pemberton") && f.Find("Hatch Obstacle") &&
               Get<AuditoriumDoorHatch>(f, "Hatch")->isOpen;
    }
    void WinTheFight() {
        Boss().Health = 0;
        Boss().SetHit(HeroAt(f), false, false, false);
        f.StepSeconds(3);
    }
};

TEST_F(AuditoriumScene, TheOpeningChangesTheStudentAndFreesTheCagedKidsToTheSeats) {
    Vec3 studentAt = f.Find("Auditorium Characters/Max Damage")->GetTransform().Position();
    int saved = KidsSavedPage::Zone2KidsSaved;
    PlayTheOpening();
    EXPECT_TRUE(Get<BaseCharacter>(f, "Auditorium Characters/Max Damage")->Dead);
    Vec3 bossAt = f.Find("Auditorium Characters/Patroclaus")->GetTransform().Position();
    EXPECT_LT(glm::distance(bossAt, studentAt), 25.0f);                // in the hall, hunting
    EXPECT_EQ(KidsSavedPage::Zone2KidsSaved, saved + 16);              // the sixteen caged kids
    EXPECT_EQ(AudioManager::Current()->CurrentMusicPlayerIndex(), 0);  // the opening's end restarts the theme
    EXPECT_TRUE(Get<BaseCharacter>(f, "Vovo")->CanMove);
    EXPECT_FALSE(WayToBasementOpen());
}

TEST_F(AuditoriumScene, FromTheLightDropViewEveryStageLightIsOnScreenAndOneDroppedOnTheBossHurtsHim) {
    PlayTheOpening();
    Object* podium = f.Find("area-room: Auditorium/prop: light table");
    ASSERT_NE(podium, nullptr);
    StandBeside(f, podium->GetTransform().Position());
    TapAt(f, podium->GetTransform().Position());
    ASSERT_TRUE(HighSchoolZone2Level::AllowLightDrop);

    Camera* cam = Camera::Main();
    for (StageLight* light : f.World().FindObjectsOfType<StageLight>()) {
        Vec3 s = cam->WorldToScreenPoint(light->GetTransform().Position());
        EXPECT_GT(s.z, 0) << light->GetObject().Name();
        EXPECT_TRUE(s.x > 0 && s.x < cam->PixelWidth() && s.y > 0 && s.y < cam->PixelHeight())
            << light->GetObject().Name() << " at " << s.x << ", " << s.y;
    }

    // The boss held under light 6; the hero taps it.
    Object* light = f.Find("Stage Lights/Stage Light 6");
    Vec3 under = light->GetTransform().Position();
    under.y = -20;
    auto* agent = Boss().GetComponent<NavAgent>();
    agent->Warp(under);
    agent->SetEnabled(false);
    Boss().GetTransform().SetPosition(under);
    int health = Boss().Health;
    Vec3 s = cam->WorldToScreenPoint(light->GetTransform().Position());
    f.Input().TouchDown(0, {s.x, s.y});
    f.Step();
    f.Input().TouchUp(0);
    f.StepSeconds(2);
    EXPECT_TRUE(light->GetComponent<StageLight>()->released);
    EXPECT_EQ(Boss().Health, health - 10);
    EXPECT_FALSE(Level().Patroclaus->IsInvisible);
    EXPECT_EQ(Problems(f, LogLevel::Error), 0);
}

TEST_F(AuditoriumScene, TheBeatenBossOpensTheHatchWhoseStairsLeadToTheBasementLandingWithThemeFour) {
    PlayTheOpening();
    int saved = KidsSavedPage::Zone2KidsSaved;
    WinTheFight();
    EXPECT_TRUE(WayToBasementOpen());
    EXPECT_EQ(KidsSavedPage::Zone2KidsSaved, saved + 24);  // the twenty-four seated kids, once
    bool questDone = false;
    for (const auto& [text, done] : QuestLog::questItems)
        questDone = questDone || (text == "Stop Patroclaus in Auditorium" && done);
    EXPECT_TRUE(questDone);
    std::string why;
    EXPECT_TRUE(Walkable({172, -20, -45}, {216.6f, -20, -40}, &why)) << why;  // past the open hatch

    PutHeroAt(f, {216.6f, -20, -40});
    ASSERT_TRUE(StepUntilScene(f, "HighSchool_Basement"));
    f.StepSeconds(1);
    EXPECT_LT(glm::distance(HeroAt(f), kLanding), 0.3f);
    EXPECT_EQ(AudioManager::Current()->CurrentMusicPlayerIndex(), 4);

    // Up the stairs again: beside the open hatch, which stays open with the boss gone.
    f.StepSeconds(1);
    PutHeroAt(f, {44.5f, 0, -321});
    ASSERT_TRUE(StepUntilScene(f, "HighSchool_Zone2"));
    f.StepSeconds(2);
    EXPECT_LT(glm::distance(HeroAt(f), Vec3(213, -20, -44)), 0.3f);
    EXPECT_EQ(f.Find("Auditorium Characters/Patroclaus"), nullptr);
    EXPECT_TRUE(WayToBasementOpen());
    EXPECT_EQ(f.World().ActiveSceneName(), "HighSchool_Zone2");  // not bounced back down
    EXPECT_EQ(KidsSavedPage::Zone2KidsSaved, saved + 24);
    EXPECT_EQ(Problems(f, LogLevel::Error), 0);
}

// ---- the basement -------------------------------------------------------------------------------

struct BasementScene : ::testing::Test {
    SceneFixture f;

    void Enter(const Vec3& arrival) {
        GameManager::StartingCharacterPosition = arrival;
        Load(f, "HighSchool_Basement");
        f.StepSeconds(1.5f);
    }
    HighSchoolBasementLevel& Level() { return *Get<HighSchoolBasementLevel>(f, "Basement Level"); }
    ConversationTrigger* Trigger(const std::string& path) {
        Object* o = f.Find(path);  // a spent trigger is inactive and not found
        return o ? o->GetComponent<ConversationTrigger>() : nullptr;
    }
    bool Available(const std::string& path) {
        ConversationTrigger* t = Trigger(path);
        return t && t->GetObject().ActiveInHierarchy() && !t->triggered;
    }
    void Talk(const Vec3& at, float seconds = 40) {
        PutHeroAt(f, at);
        f.StepSeconds(seconds);
        PutHeroAt(f, {38, 0, -305});
        f.Step();
    }
};

TEST_F(BasementScene, ArrivingByTheVentOrAfterADeathKeepsTheBasementsOwnTheme) {
    Enter({61, -20, 9});
    EXPECT_EQ(AudioManager::Current()->CurrentMusicPlayerIndex(), 2);
    EXPECT_EQ(Get<AudioTrigger>(f, "Audio Triggers/Level Music")->MusicThemeIndex, 2);
    // A death reloads the basement without an arrival pose: the hero stands in the hide-out.
    Enter(Vec3(0));
    EXPECT_EQ(AudioManager::Current()->CurrentMusicPlayerIndex(), 2);
    Vec3 onMesh;
    EXPECT_LT(glm::distance(HeroAt(f), Vec3(38, 0, -300)), 0.2f);
    EXPECT_TRUE(Navigation::SamplePosition(HeroAt(f), 0.3f, onMesh));
}

TEST_F(BasementScene, TheTeachersThreeTalksFollowOneAnotherInOneVisitAndTheFirstUnlocksTheBasement) {
    Enter(kLanding);
    EXPECT_TRUE(Available("Pemberton Triggers/Mr. Pemberton Part 1"));
    EXPECT_FALSE(Available("Pemberton Triggers/Mr. Pemberton Part 2"));
    Talk({44.5f, 0, -292}, 60);
    EXPECT_TRUE(GameManager::Current()->BasementUnlocked);
    std::optional<InventoryState> record = InventoryState::LoadInventoryState();
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->BasementUnlocked);
    EXPECT_NE(std::find(record->EnabledVents.begin(), record->EnabledVents.end(), "Vent Marker(Clone)63"),
              record->EnabledVents.end());
    // Each talk's end woke the next while the hero stood there.
    EXPECT_EQ(Level().CurrentConversationIndex, 3);
    EXPECT_EQ(ConversationManager::Current()->CurrentConversation()->ConversationName,
              "Mr. Pemberton Part 3");

    Enter(kLanding);
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(Available("Pemberton Triggers/Mr. Pemberton Part " + std::to_string(i))) << i;
}

TEST_F(BasementScene, AGameSavedAfterTheFirstTalkOffersTheSecondAndTheThirdFollowsIt) {
    Enter(kLanding);
    Level().CurrentConversationIndex = 1;
    GameManager::SaveGameState();
    Enter(kLanding);
    EXPECT_FALSE(Available("Pemberton Triggers/Mr. Pemberton Part 1"));
    EXPECT_TRUE(Available("Pemberton Triggers/Mr. Pemberton Part 2"));
    EXPECT_FALSE(Available("Pemberton Triggers/Mr. Pemberton Part 3"));
    Talk({44.5f, 0, -292}, 30);
    EXPECT_EQ(Level().CurrentConversationIndex, 3);
}

TEST_F(BasementScene, AfterGilsIntroHisStoreTalkOpensTheStorePanelWithItsButtonsAndComesBackAfterwards) {
    Enter(kLanding);
    EXPECT_FALSE(f.Find("Canvas/Store Panel"));
    Talk({35.5f, 0, -300}, 20);
    EXPECT_TRUE(Level().PlayedGilVarnumIntro);
    ConversationTrigger* store = Trigger("Gil Varnum Triggers/Gil Varnum Store");
    ASSERT_NE(store, nullptr);  // woken by the intro's end

    store->StartConversation();
    f.StepSeconds(store->StartDelaySeconds + 0.5f);
    Object* panel = f.Find("Canvas/Store Panel");
    ASSERT_NE(panel, nullptr);
    auto* shop = panel->GetComponent<StorePanel>();
    EXPECT_TRUE(shop->InstallMindControlButton && shop->InstallPushPullButton && shop->BuyStimpackButton);
    EXPECT_TRUE(shop->StimpackTemplate);
    f.StepSeconds(15);
    EXPECT_FALSE(f.Find("Canvas/Store Panel"));
    EXPECT_FALSE(store->triggered);  // re-armed for the next visit

    Enter(kLanding);  // the intro is not played again; the store is there from the start
    EXPECT_TRUE(Available("Gil Varnum Triggers/Gil Varnum Store"));
    EXPECT_TRUE(Trigger("Gil Varnum Triggers/Gil Varnum Intro")->triggered);
}

// ---- zone 3 -------------------------------------------------------------------------------------

TEST(Zone3Scene, TheThreeRedPiecesTappedInTheRoomsBreakTheRedGateAndOpenTheWayNorthToZoneFour) {
    SceneFixture f;
    Load(f, "HighSchool_Zone3");
    f.StepSeconds(1);
    const Vec3 arrival{200, -20, 2}, exit{200, -20, 81.5f};
    auto* trigger = Get<SceneTrigger>(f, "Scene Triggers/Scene Trigger To Zone 4");
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->SceneName, "HighSchool_Zone4");
    EXPECT_LT(glm::distance(trigger->ManualPosition, Vec3(200, -20, 144)), 0.01f);
    std::string why;
    EXPECT_FALSE(Walkable(arrival, exit, &why));
    auto* gate = Get<DoorBarricade>(f, "Gates/gate: Red");
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->KeyColor, KeyColor::Red);
    Get<BaseCharacter>(f, "Vovo")->WearingBackpack = true;
    Inventory::KeyCounts.clear();
    Vec3 gateAt = gate->GetTransform().Position();
    for (int i = 1; i <= 3; ++i) {
        Object* piece = f.Find("Key Pieces/Red Key Piece " + std::to_string(i));
        ASSERT_NE(piece, nullptr);
        StandBeside(f, piece->GetTransform().Position());
        TapAt(f, piece->GetTransform().Position());
        EXPECT_EQ(Inventory::KeyCounts[KeyColor::Red], i);
        if (i == 2) {  // two pieces do not break it
            StandBeside(f, gateAt - Vec3(0, 0, 3));
            TapAt(f, gateAt);
            EXPECT_FALSE(gate->IsBroken());
        }
    }
    StandBeside(f, gateAt - Vec3(0, 0, 3));
    TapAt(f, gateAt);
    EXPECT_TRUE(gate->IsBroken());
    f.StepSeconds(3);
    EXPECT_TRUE(Walkable(arrival, exit, &why)) << why;
}

// The first tap on a vent finds it; a second opens the map with its vent screen, which the map's
// close button puts away again so that the player can go on.
TEST(Zone3Scene, ATapOnAFoundVentOpensTheMapAndItsCloseButtonPutsItAway) {
    SceneFixture f;
    Load(f, "HighSchool_Zone3");
    f.StepSeconds(1);
    Vec3 vent = f.Find("Vents/vent: Zone3 Hall")->GetTransform().Position();
    StandBeside(f, vent);
    Transform& map = f.Find("Canvas/Level Map")->GetTransform();
    TapAt(f, vent + Vec3(0, 0.5f, 0));
    f.StepSeconds(1);
    EXPECT_LT(glm::length(map.LocalScale()), 0.01f) << "finding a vent only announces it";
    TapAt(f, vent + Vec3(0, 0.5f, 0));
    f.StepSeconds(1);
    EXPECT_GT(glm::length(map.LocalScale()), 1) << "the map shows";
    Get<Button>(f, "Canvas/Level Map/Close")->Click();
    f.StepSeconds(1);
    EXPECT_LT(glm::length(map.LocalScale()), 0.01f) << "the map is put away";
    EXPECT_EQ(Problems(f, LogLevel::Error), 0);
}

TEST(Zone3Scene, AKidFreedFromACageIsCountedOnceAndWalksOutOfHisRoomToTheMeetingPoint) {
    SceneFixture f;
    Load(f, "HighSchool_Zone3");
    f.StepSeconds(1);
    int saved = KidsSavedPage::Zone3KidsSaved;
    Get<Cage>(f, "Prisoners/Cage 31.1")->Open();
    f.StepSeconds(30);
    EXPECT_EQ(KidsSavedPage::Zone3KidsSaved, saved + 1);
    Object* kid = f.Find("Prisoners/Cage 31.1/Zone3 Kid 1");
    if (!kid) kid = f.Find("Zone3 Kid 1");
    ASSERT_NE(kid, nullptr);
    // His place is drawn up to 10 either way of the meeting point (200, 40). The hall is 12 wide, so
    // it may lie in a classroom's corner beside it, where no cage stands: wherever it fell, he gets
    // there.
    auto* agent = kid->GetComponent<NavAgent>();
    ASSERT_NE(agent, nullptr);
    Vec3 place = agent->Destination();
    EXPECT_LE(std::abs(place.x - 200), 10) << place.x;
    EXPECT_LE(std::abs(place.z - 40), 10) << place.z;
    Vec3 onMesh;
    ASSERT_TRUE(Navigation::SamplePosition(place, 4, onMesh)) << place.x << ", " << place.z;
    Vec3 at = kid->GetTransform().Position();
    EXPECT_LT(glm::distance(Vec2(at.x, at.z), Vec2(onMesh.x, onMesh.z)), 1.0f) << at.x << ", " << at.z;
    EXPECT_GT(glm::distance(Vec2(at.x, at.z), Vec2(174, 10)), 15) << "he left his cage's corner of room 31";
}

}  // namespace
