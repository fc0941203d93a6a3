#include "tests/story/levels/Levels.h"

#include <memory>

#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "characters/targeting/TargetableObject.h"
#include "interface/controls/ButtonPad.h"
#include "interface/controls/CustomButton.h"
#include "interface/screens/KidsSavedPage.h"
#include "interface/screens/QuestLog.h"
#include "platform/core/Object.h"
#include "tests/story/levels/Checks.h"
#include "world/cages/Crystal.h"
#include "world/triggers/CameraPathTrigger.h"

using platform::Vec3;

namespace vovo::story {

namespace {

const char* const kOdysseus = "Zone 4 Characters/Odysseus";
const char* const kAjax = "Zone 4 Characters/Telemonian Aias";
const char* const kOdysseusQuest = "Stop Odysseus in Library";
const char* const kAjaxQuest = "Stop Telemonian Aias in Science Lab";
const char* const kLibraryVent = "Vent Marker(Clone)281";  // (215, -20, 180), 281 from the origin

bool CutSceneStarted(PlayerBot& bot, const std::string& trigger) {
    platform::Object* o = bot.Find("Camera Path Triggers/" + trigger);
    CameraPathTrigger* t = o ? o->GetComponent<CameraPathTrigger>() : nullptr;
    return !t || t->Triggered();
}

bool QuestDone(const std::string& entry) {
    for (const auto& [text, done] : QuestLog::questItems)
        if (text == entry && done) return true;
    return false;
}

// The fight is over once its boss has turned back: the quest entry is done and the gate is down.
Condition TurnedBack(std::string quest) {
    Condition gateDown = GateBroken("Gates/gate: Library Fight");
    return
        [quest, gateDown](PlayerBot& bot) { return bot.HeroCanMove() && QuestDone(quest) && gateDown(bot); };
}

// The boss stands in the student's place (he waits parked far off until the change), and his talk
// has ended.
Condition Fighting(std::string boss) {
    return [boss](PlayerBot& bot) {
        BaseCharacter* c = Character(bot, boss);
        bool changed = !c || c->Dead || glm::distance(c->GetTransform().Position(), bot.HeroPosition()) < 100;
        return changed && TalkOver(bot);
    };
}

// Odysseus never walks: every 5 s he leaps to the next corner of the library's circuit and stands
// there until the next leap. Chasing him on foot never catches him, so the hero walks to the first
// corner ahead on the circuit that he reaches before Odysseus leaves it, waits beside it, and swings
// the sword while Odysseus stands in reach.
class JumperFight {
public:
    explicit JumperFight(std::string path) : path_(std::move(path)) {}

    bool Step(PlayerBot& bot) {
        BaseCharacter* boss = Character(bot, path_);
        if (!boss || boss->Dead) return true;
        BaseCharacter* hero = bot.Hero();
        ButtonPad* pad = Pad();
        if (!hero || !pad || !bot.HeroCanMove()) return false;
        if (corners_.empty()) FindCorners(bot);
        if (corners_.empty()) return false;
        WatchLeaps(bot, *boss);
        Vec3 at = boss->GetTransform().Position();
        float distance = Flat(bot.HeroPosition() - at);
        if (!boss->IsJumping && distance <= kEngage) {
            if (distance <= kSwingReach)
                Strike(bot, *boss, *hero, *pad);
            else
                bot.WalkToward(at, kSwingReach * 0.8f);
            return false;
        }
        swinging_ = 0;
        Vec3 corner = corners_[WaitAt(bot)];
        if (bot.WalkToward(corner + glm::normalize(kLibraryMiddle - corner) * kBeside, 0.3f))
            bot.Steer(corner - bot.HeroPosition(), 0.05f);  // faces the corner he lands on
        return false;
    }

private:
    static constexpr float kSwingReach = 1.6f;
    static constexpr float kBeside = 2.0f;  // not where he lands
    static constexpr float kEngage = 4;
    static constexpr float kLeapPeriod = 5;
    static constexpr float kWalkSpeed = 3.3f;  // a little under his walk, for the turns
    static constexpr float kTimeToStrike = 1.2f;
    static inline const Vec3 kLibraryMiddle{213, -20, 193};

    static float Flat(Vec3 v) {
        v.y = 0;
        return glm::length(v);
    }

    void FindCorners(PlayerBot& bot) {
        for (int i = 0;; ++i) {
            platform::Object* o = bot.Find("Odysseus Jump Points/Jump " + std::to_string(i));
            if (!o) break;
            corners_.push_back(o->GetTransform().Position());
        }
    }

    size_t Nearest(const Vec3& p) const {
        size_t best = 0;
        for (size_t i = 1; i < corners_.size(); ++i)
            if (Flat(corners_[i] - p) < Flat(corners_[best] - p)) best = i;
        return best;
    }

    // The corner he stands on or leaps to, and when he leaves it.
    void WatchLeaps(PlayerBot& bot, BaseCharacter& boss) {
        if (boss.IsJumping && !wasJumping_) {
            leapsTo_ = (from_ + 1) % corners_.size();
            leaves_ = bot.Now() + kLeapPeriod;
        } else if (!boss.IsJumping) {
            from_ = leapsTo_ = Nearest(boss.GetTransform().Position());
            if (leaves_ < bot.Now()) leaves_ = bot.Now() + kLeapPeriod;  // not seen landing yet
        }
        wasJumping_ = boss.IsJumping;
    }

    size_t WaitAt(PlayerBot& bot) const {
        for (size_t ahead = 0; ahead < corners_.size(); ++ahead) {
            size_t c = (leapsTo_ + ahead) % corners_.size();
            float walk = Flat(corners_[c] - bot.HeroPosition()) / kWalkSpeed;
            if (walk + kTimeToStrike < leaves_ - bot.Now() + ahead * kLeapPeriod) return c;
        }
        return (leapsTo_ + 1) % corners_.size();
    }

    void Strike(PlayerBot& bot, BaseCharacter& boss, BaseCharacter& hero, ButtonPad& pad) {
        if (!bot.Choose(pad.SwordButton.Get())) return;
        platform::Object& o = boss.GetObject();
        if (hero.CombatTarget.Get() != boss.TargetableObject.Get() && bot.ClearTap(o)) bot.Tap(o);
        bot.Steer(boss.GetTransform().Position() - bot.HeroPosition(), 0.2f);
        // One frame held, then let go: the let-go swings as soon as the cool-down allows.
        if (swinging_ == 0) {
            bot.Hold(*pad.SwordButton);
            swinging_ = 1;
        } else {
            swinging_ = 0;
        }
    }

    std::string path_;
    std::vector<Vec3> corners_;
    size_t from_ = 0, leapsTo_ = 0;
    float leaves_ = -1;
    bool wasJumping_ = false;
    int swinging_ = 0;
};

bool CrystalBroken(PlayerBot& bot, const std::string& path) {
    platform::Object* o = bot.Find(path);
    Crystal* crystal = o ? o->GetComponent<Crystal>() : nullptr;
    return !crystal || crystal->Broken;
}

// A shot at the bench's beaker nearest the room's first crystal: its chain shatters every crystal
// about the bench, and the kids walk free a moment later. He stands off the bench's end, on the camera's side
// of it.
Goal FreeCrystalKid(const std::string& room, Vec3 stand) {
    std::string crystal = "Lab/Crystal " + room;
    return ShootAt("the crystal kid of room " + room + " freed by a shot at a beaker", 30,
                   "Lab/Beaker " + room + ".3", stand,
                   [crystal](PlayerBot& bot) { return CrystalBroken(bot, crystal); });
}

Goal FightTheJumper(std::string name, float limit, std::string path) {
    auto fight = std::make_shared<JumperFight>(std::move(path));
    return {std::move(name), limit, [fight](PlayerBot& bot) { return fight->Step(bot); }};
}

void CheckZone4(const Records& r) {
    ASSERT_TRUE(r.Save && r.Inventory);
    EXPECT_EQ(r.Save->LastSceneName, "HighSchool_Zone5");
    EXPECT_TRUE(Listed(r.Inventory->CompletedQuestItems, kOdysseusQuest));
    EXPECT_TRUE(Listed(r.Inventory->CompletedQuestItems, kAjaxQuest));
    const SceneState* zone4 = r.Scene("HighSchool_Zone4");
    EXPECT_TRUE(RecordedDead(zone4, "Odysseus"));
    EXPECT_TRUE(RecordedDead(zone4, "Telemonian Aias"));
    EXPECT_TRUE(Listed(r.Inventory->EnabledVents, kLibraryVent)) << "the library's vent";
    EXPECT_TRUE(r.Inventory->UnlockedSlingshot);
    EXPECT_EQ(r.Inventory->Zone4KidsSaved, 10) << "the crystal kids about both benches are counted once";
}

}  // namespace

// The library's cut-scene trigger spans the library's whole width just inside its only doorway, so
// its vent, in the middle of the library, is found right after the cut scene, before the fight. The
// lab lies beyond the library, so its fight comes second; the crystal kids in the rooms north and
// south of the lab are shot free after it, and the way out runs back through the library.
Level Zone4() {
    return {
        "zone 4",
        "HighSchool_Zone4",
        {
            WaitFor("zone 4's arrival hands over the controls", 30, CanMove),
            WalkUntil("north up the south hall into the library's cut scene", 20, Vec3(205, -20, 172),
                      [](PlayerBot& bot) { return CutSceneStarted(bot, "Odysseus Opening Trigger"); }),
            WaitFor("the cut scene changes Anselm into Odysseus and his talk ends", 30, Fighting(kOdysseus)),
            TapObject("the library's vent found", 20, "Vents/vent: Library",
                      VentKnown("Vents/vent: Library")),
            PressPromptOk("the prompt's OK opens the map's vent screen", 10),
            CloseMap("the map's close button puts it away", 10),
            FightTheJumper("Odysseus, waited for at the corners he leaps to", 150, kOdysseus),
            WaitFor("Odysseus turns back into Anselm and the gate falls", 10, TurnedBack(kOdysseusQuest)),
            SprintUntil("west through the hall into the lab's cut scene", 40,
                        {Vec3(192, -20, 180), Vec3(163, -20, 180)},
                        [](PlayerBot& bot) { return CutSceneStarted(bot, "Telemonian Opening Trigger"); }),
            WaitFor("the cut scene changes Benedikt into Telemonian Aias and his talk ends", 30,
                    Fighting(kAjax)),
            FightUntilDead("Telemonian Aias, caught up with on his patrol", 60, kAjax),
            WaitFor("Telemonian Aias turns back into Benedikt and the gate falls", 10,
                    TurnedBack(kAjaxQuest)),
            FreeCrystalKid("17", Vec3(149.5f, -20, 206)),
            FreeCrystalKid("18", Vec3(149.5f, -20, 163.5f)),
            WaitFor("the crystal kids about both benches walk free and are counted", 5,
                    [](PlayerBot&) { return KidsSavedPage::Zone4KidsSaved >= 10; }),
            SprintUntil("back through the library and along the west hall to zone 5", 90,
                        {Vec3(200, -20, 170), Vec3(200, -20, 158), Vec3(190, -20, 146), Vec3(129, -20, 146)},
                        InScene("HighSchool_Zone5")),
            WaitFor("zone 5 saves the arrival", 5, SavedIn("HighSchool_Zone5")),
        },
        CheckZone4,
        // Played once both bosses lie beaten and he has been on to zone 5: a game continued in zone 4
        // after the fights still has the way out to walk.
        [](const Records& r) {
            const SceneState* zone4 = r.Scene("HighSchool_Zone4");
            return RecordedDead(zone4, "Odysseus") && RecordedDead(zone4, "Telemonian Aias") &&
                   r.Scene("HighSchool_Zone5");
        }};
}

}  // namespace vovo::story
