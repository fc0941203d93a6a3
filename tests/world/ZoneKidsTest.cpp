// The kids of the real school zones: forty counted in each of zones 1 to 5, each zone's task handed
// out on arrival, the tally and the task's count moving as kids are freed, and the gym still
// finishing with every kid of its zone freed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/base/BaseCharacter.h"
#include "characters/enemies/CoachBrackett.h"
#include "characters/kids/AuditoriumKid.h"
#include "characters/kids/GymKid.h"
#include "interface/controls/UIManager.h"
#include "interface/screens/KidsSavedPage.h"
#include "interface/screens/QuestLog.h"
#include "platform/core/Services.h"
#include "platform/ui/Text.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/world/LevelScene.h"
#include "world/cages/Cage.h"
#include "world/cages/Crystal.h"
#include "world/props/Beaker.h"
#include "world/props/Chair.h"
#include "world/triggers/QuestItemTrigger.h"

using namespace platform;
using vovo::test::Get;
using vovo::test::LoadLevel;
using vovo::test::SceneFixture;

namespace {

constexpr int kKidsPerZone = 40;

std::string Task(int zone) {
    return "Save all kids in Zone " + std::to_string(zone) + " (0/40)";
}

std::string Shown(int zone, int saved) {
    return "Save all kids in Zone " + std::to_string(zone) + " (" + std::to_string(saved) + "/40)";
}

int Saved(int zone) {
    const int* counters[] = {&KidsSavedPage::Zone1KidsSaved, &KidsSavedPage::Zone2KidsSaved,
                             &KidsSavedPage::Zone3KidsSaved, &KidsSavedPage::Zone4KidsSaved,
                             &KidsSavedPage::Zone5KidsSaved, &KidsSavedPage::Zone6KidsSaved};
    return *counters[zone - 1];
}

// Whether the entry is in the log, and open.
bool Open(const std::string& entry) {
    for (const auto& [text, done] : QuestLog::questItems)
        if (text == entry) return !done;
    return false;
}

// The kids the tally counts in the scene as it stands: gym and auditorium kids, and every cage and
// crystal that holds one.
int CountedKids() {
    int n = static_cast<int>(FindObjectsOfType<GymKid>().size() + FindObjectsOfType<AuditoriumKid>().size());
    for (Cage* cage : FindObjectsOfType<Cage>())
        n += cage->Prisoner ? 1 : 0;
    for (Crystal* crystal : FindObjectsOfType<Crystal>())
        n += crystal->Prisoner ? 1 : 0;
    return n;
}

std::vector<Cage*> ClosedCages() {
    std::vector<Cage*> out;
    for (Cage* cage : FindObjectsOfType<Cage>())
        if (cage->Prisoner && !cage->IsOpening()) out.push_back(cage);
    return out;
}

// Breaks one beaker of every bench: the chain shatters every crystal about it.
void BreakEveryBench() {
    std::vector<Vec3> benches;
    for (Beaker* beaker : FindObjectsOfType<Beaker>()) {
        Vec3 at = beaker->GetTransform().Position();
        bool near = false;
        for (const Vec3& b : benches)
            near = near || math::Distance(b, at) < 3;
        if (near) continue;
        benches.push_back(at);
        beaker->Break();  // as a hit does: the chain goes on from it
    }
}

struct Zone {
    int Number;
    const char* Scene;
};

const Zone kZones[] = {{1, "HighSchool_Zone1"},
                       {2, "HighSchool_Zone2"},
                       {3, "HighSchool_Zone3"},
                       {4, "HighSchool_Zone4"},
                       {5, "HighSchool_Zone5"}};

TEST(ZoneKids, EachZoneHoldsFortyCountedKidsAndHandsOutItsTaskOnArrival) {
    for (const Zone& z : kZones) {
        SCOPED_TRACE(z.Scene);
        SceneFixture f;
        LoadLevel(f, z.Scene);
        f.StepSeconds(1);  // the containers take their kids
        EXPECT_EQ(CountedKids(), kKidsPerZone);
        EXPECT_TRUE(Open(Task(z.Number))) << "handed out where the hero comes in";
        EXPECT_EQ(QuestLog::getUIText(Task(z.Number)), Shown(z.Number, 0));
        if (z.Number == 2) {
            // Every kid of the auditorium has a seat: the seated ones and one free for each caged kid.
            int free = 0;
            for (Chair* chair : FindObjectsOfType<Chair>())
                free += chair->Sitter ? 0 : 1;
            EXPECT_GE(free, static_cast<int>(ClosedCages().size()));
            EXPECT_EQ(static_cast<int>(FindObjectsOfType<Chair>().size()) - free,
                      static_cast<int>(FindObjectsOfType<AuditoriumKid>().size()));
        }
        // Every kid stays in his container until freed.
        EXPECT_EQ(Saved(z.Number), 0);
        vovo::test::ExpectNoErrors(f);
    }
}

TEST(ZoneKids, ZoneSixHandsOutNoKidsTask) {
    SceneFixture f;
    LoadLevel(f, "HighSchool_Zone6");
    f.StepSeconds(1);
    for (QuestItemTrigger* t : FindObjectsOfType<QuestItemTrigger>())
        EXPECT_EQ(t->ItemText.rfind("Save all kids", 0), std::string::npos) << t->ItemText;
    for (const auto& [text, done] : QuestLog::questItems)
        EXPECT_EQ(text.rfind("Save all kids", 0), std::string::npos) << text;
}

// The quest spread's line for the zone's task, redrawn.
const platform::Text* TaskLine(int zone) {
    UIManager* ui = UIManager::Current();
    QuestLog* log = ui ? ui->QuestLog.Get() : nullptr;
    if (!log) return nullptr;
    log->UpdateUI();
    std::string prefix = "Save all kids in Zone " + std::to_string(zone) + " (";
    for (const auto& line : log->TextObjects)
        if (line && line->GetText().rfind(prefix, 0) == 0) return line.Get();
    return nullptr;
}

// Cages and crystals freed one batch after another: the tally and the task's line count each kid
// once, up to all forty.
TEST(ZoneKids, FreeingAZonesCagedAndCrystalKidsMovesItsTallyAndTaskToFortyOfForty) {
    for (const Zone& z : {kZones[2], kZones[3], kZones[4]}) {
        SCOPED_TRACE(z.Scene);
        SceneFixture f;
        LoadLevel(f, z.Scene);
        f.StepSeconds(1);
        std::vector<Cage*> cages = ClosedCages();
        ASSERT_FALSE(cages.empty());
        cages.front()->Open(true);
        f.StepSeconds(2.6f);
        EXPECT_EQ(Saved(z.Number), 1);
        EXPECT_EQ(QuestLog::getUIText(Task(z.Number)), Shown(z.Number, 1));
        ASSERT_NE(TaskLine(z.Number), nullptr);
        EXPECT_EQ(TaskLine(z.Number)->GetText(), Shown(z.Number, 1));

        for (Cage* cage : ClosedCages())
            cage->Open(true);
        BreakEveryBench();
        f.StepSeconds(3);
        EXPECT_EQ(Saved(z.Number), kKidsPerZone);
        EXPECT_EQ(QuestLog::getUIText(Task(z.Number)), Shown(z.Number, kKidsPerZone));
        const platform::Text* line = TaskLine(z.Number);
        ASSERT_NE(line, nullptr) << "the quest spread shows the task";
        EXPECT_EQ(line->GetText(), Shown(z.Number, kKidsPerZone));
        EXPECT_FLOAT_EQ(line->GetColor().r, 0.5f) << "greyed at forty of forty";
        EXPECT_EQ(CountedKids(), 0) << "no kid left in a container";
        for (Crystal* crystal : FindObjectsOfType<Crystal>())
            EXPECT_TRUE(crystal->Broken) << crystal->GetObject().Name() << " lies beyond every beaker";
    }
}

// The zone-2 opening lifts every cage; the beaten boss counts the seated kids: forty in all, and
// every freed kid sits down.
TEST(ZoneKids, TheAuditoriumsOpeningAndBeatenBossCountAllFortyKidsAndSeatThem) {
    SceneFixture f;
    LoadLevel(f, "HighSchool_Zone2");
    f.StepSeconds(1);
    vovo::test::PutHeroAt(f, {182.5f, -20, -45});  // into the opening's trigger
    f.StepSeconds(14);
    EXPECT_EQ(Saved(2), 16) << "the caged kids, freed by the opening";
    auto* boss = Get<BaseCharacter>(f, "Auditorium Characters/Patroclaus");
    boss->Health = 0;
    boss->SetHit(boss->GetTransform().Position(), false, false, false);
    f.StepSeconds(30);
    EXPECT_EQ(Saved(2), kKidsPerZone);
    EXPECT_EQ(QuestLog::getUIText(Task(2)), Shown(2, kKidsPerZone));
    // Kids freed together may pick the same seat and share it; each sits down all the same.
    int seated = 0;
    for (AuditoriumKid* kid : FindObjectsOfType<AuditoriumKid>())
        seated += kid->GetComponent<BaseCharacter>()->Sitting ? 1 : 0;
    EXPECT_EQ(seated, kKidsPerZone);
}

// The gym's every-kid-arrived step waits only on the gym kids and Milo, but the freed caged and
// crystal kids share the rooms they walk to: with all of them freed it still ends the fight.
TEST(ZoneKids, WithEveryKidOfTheGymsZoneFreedTheCoachsFallStillEndsWithTheHallTalk) {
    SceneFixture f;
    LoadLevel(f, "HighSchool_Zone1");
    f.StepSeconds(18);  // the opening and the fade that hands control back
    vovo::test::PutHeroAt(f, {134, -20, -53});
    auto* coach = Get<CoachBrackett>(f, "Gym Characters/Coach Brackett");
    for (int i = 0; i < 120 && !coach->attack; ++i)
        f.StepSeconds(0.5f);
    ASSERT_TRUE(coach->attack) << "the talks turn the coach on the hero";

    auto* character = Get<BaseCharacter>(f, "Gym Characters/Coach Brackett");
    character->Health = 0;
    character->SetHit(Vec3(134, -20, -53), false, false, false);
    f.Step();
    EXPECT_EQ(Saved(1), 6) << "the gym kids, freed by the coach's fall";
    for (Cage* cage : ClosedCages())
        cage->Open(true);
    BreakEveryBench();

    bool hallTalk = false;
    for (int i = 0; i < 240 && !hallTalk; ++i) {
        f.StepSeconds(0.5f);
        hallTalk = f.Find("Conversation Triggers/Milo Hall Trigger") != nullptr;
    }
    EXPECT_TRUE(hallTalk) << "every gym kid and Milo reach their rooms";
    EXPECT_EQ(Saved(1), kKidsPerZone);
    EXPECT_EQ(QuestLog::getUIText(Task(1)), Shown(1, kKidsPerZone));
}

// The house hands out the dog's task at the ways into the back yard, so that freeing him
// completes it.
TEST(ZoneKids, TheHouseAddsFreeRerevoroBeforeHisCageCanCompleteIt) {
    SceneFixture f;
    LoadLevel(f, "PetesHouse");
    f.StepSeconds(1);
    EXPECT_FALSE(Open("Free Rerevoro"));
    int handedOut = 0;
    for (QuestItemTrigger* t : FindObjectsOfType<QuestItemTrigger>())
        handedOut += t->ItemText == "Free Rerevoro" && !t->CompleteQuestItem ? 1 : 0;
    EXPECT_EQ(handedOut, 2) << "the dining room's door and the back fence";
    vovo::test::PutHeroAt(f, {10, 0, 11});
    f.StepSeconds(0.5f);
    EXPECT_TRUE(Open("Free Rerevoro"));
    Get<Cage>(f, "House Characters/Rerevoro Cage")->Open(true);
    f.StepSeconds(3);
    ASSERT_EQ(QuestLog::GetCompletedItems(), std::vector<std::string>{"Free Rerevoro"});
}

}  // namespace
