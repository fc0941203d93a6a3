#include "tests/story/levels/Levels.h"

#include <memory>

#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "characters/targeting/TargetableObject.h"
#include "interface/controls/ButtonPad.h"
#include "interface/controls/CustomButton.h"
#include "interface/overlays/CreditsPanel.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "tests/story/levels/Checks.h"
#include "world/doors/GarageDoor.h"
#include "world/levels/HighSchoolZone6Level.h"
#include "world/triggers/CameraPathTrigger.h"

using platform::Vec3;

namespace vovo::story {

namespace {

const char* const kAgamemnon = "Auto Shop Characters/Agamemnon";
const char* const kMeneleaus = "Auto Shop Characters/Meneleaus";
const char* const kVent = "Vents/vent: Auto Shop";
const char* const kVentKey = "Vent Marker(Clone)215";  // (40, -20, 210): 214.7 from the origin
// Released, the scepter lies at the top of the scene.
const char* const kScepter = "/Scepter";
const Vec3 kBeam{44, -20, 226};
constexpr float kParked = 1000;  // the script parks the bosses 10000 to the side until the change

HighSchoolZone6Level* Script(PlayerBot& bot) {
    platform::Object* o = bot.Find("Zone 6 Level");
    return o ? o->GetComponent<HighSchoolZone6Level>() : nullptr;
}

// A boss is out of the fight once he is dead, or gone from the shop (a re-entry after both fell).
bool Beaten(PlayerBot& bot, const char* path) {
    BaseCharacter* boss = Character(bot, path);
    return !boss || boss->Dead;
}

bool BothBeaten(PlayerBot& bot) {
    return Beaten(bot, kAgamemnon) && Beaten(bot, kMeneleaus);
}

// The controls are up and the script has made its first check of the bosses, which re-arms the
// encounter on a game continued with one boss beaten.
bool Settled(PlayerBot& bot) {
    HighSchoolZone6Level* script = Script(bot);
    return bot.HeroCanMove() && script && !script->IsScheduled(&HighSchoolZone6Level::BossCheck);
}

bool Near(PlayerBot& bot, Vec3 point, float reach) {
    Vec3 d = bot.HeroPosition() - point;
    d.y = 0;
    return glm::length(d) <= reach;
}

bool CutSceneStarted(PlayerBot& bot) {
    HighSchoolZone6Level* script = Script(bot);
    return BothBeaten(bot) || (script && script->BossTrigger && script->BossTrigger->Triggered());
}

// The talk is over and the students stand changed into their bosses (or were beaten before).
bool Changed(PlayerBot& bot) {
    if (!TalkOver(bot)) return false;
    BaseCharacter* boss = Character(bot, kAgamemnon);
    return BothBeaten(bot) || (boss && boss->GetTransform().Position().x < kParked);
}

Condition Targets(const char* path) {
    return [path](PlayerBot& bot) {
        BaseCharacter* boss = Character(bot, path);
        return BothBeaten(bot) || (boss && (boss->Dead || boss->CombatTarget));
    };
}

bool HasScepter(PlayerBot&) {
    ButtonPad* pad = Pad();
    return pad && pad->CanUseScepter();
}

// With both bosses beaten the garage stands open and the scepter lies free (or he holds it already).
bool WayOpen(PlayerBot& bot) {
    HighSchoolZone6Level* script = Script(bot);
    platform::Object* scepter = bot.Find(kScepter);
    return bot.HeroCanMove() && script && script->GarageDoor && script->GarageDoor->isOpen &&
           (HasScepter(bot) || (scepter && scepter->ActiveInHierarchy()));
}

bool FinalPathStarted(PlayerBot& bot) {
    HighSchoolZone6Level* script = Script(bot);
    return script && script->FinalPathTrigger && script->FinalPathTrigger->Triggered();
}

bool CreditsShown(PlayerBot& bot) {
    HighSchoolZone6Level* script = Script(bot);
    return script && script->CreditsPanel && script->CreditsPanel->Showing;
}

// Both bosses turn to the hero and strike ahead of them: the spear reaches 4 ahead, the thunder
// lands 7 ahead. Meneleaus is met in the hall, well away from the slow Agamemnon; Agamemnon is
// waited for just south of the garage's doorway.
const Vec3 kSpearmanPost{66, -20, 164.5f};
const Vec3 kDoorwayPost{56, -20, 166.0f};

void Swing(PlayerBot& bot, ButtonPad& pad, float& holding) {
    // Hold the sword button a moment, then let go: the let-go swings.
    if (holding < 0.01f) {
        bot.Hold(*pad.SwordButton);
        holding += bot.Fixture().Dt();
    } else {
        holding = 0;
    }
}

// Meneleaus thrusts as soon as the hero is within 5 ahead, and a spear that comes down with the hero
// right at its tip hurts him again and again as he edges in. So the hero waits for him in the open,
// runs at him on the sprint button as he comes, and is well inside the spear when it comes down:
// up close it touches him once, then he stays and swings.
Goal FightSpearman(std::string name, float limit, std::string path, Vec3 post) {
    constexpr float kReach = 1.6f;
    constexpr float kCharge = 7.5f;
    auto holding = std::make_shared<float>(0.0f);
    auto charging = std::make_shared<bool>(false);
    auto engaged = std::make_shared<bool>(false);
    return {std::move(name), limit, [path, post, holding, charging, engaged](PlayerBot& bot) {
                BaseCharacter* boss = Character(bot, path);
                if (!boss || boss->Dead) return true;
                BaseCharacter* hero = bot.Hero();
                ButtonPad* pad = Pad();
                if (!hero || !pad || !bot.HeroCanMove()) return false;
                Vec3 at = boss->GetTransform().Position();
                Vec3 rel = at - bot.HeroPosition();
                rel.y = 0;
                float d = glm::length(rel);
                // Up close he stays, the sword in hand, and swings.
                if (d <= kReach || *engaged) {
                    *engaged = true;
                    if (d > kReach) {
                        bot.WalkToward(at, kReach * 0.8f);
                        return false;
                    }
                    if (!bot.Choose(pad->SwordButton.Get())) {
                        bot.Steer(rel, 0.2f);
                        return false;
                    }
                    platform::Object& o = boss->GetObject();
                    if (hero->CombatTarget.Get() != boss->TargetableObject.Get() && bot.ClearTap(o))
                        bot.Tap(o);
                    bot.Steer(rel, 0.2f);
                    Swing(bot, *pad, *holding);
                    return false;
                }
                *holding = 0;
                // The run starts as the boss comes on, not while his spear is already down.
                if (*charging || (d < kCharge && !boss->ThrustingSpear)) {
                    bool sprinting = bot.Choose(pad->SprintButton.Get());
                    if (!sprinting && !*charging) {
                        bot.CentreStick();
                        return false;
                    }
                    *charging = true;
                    if (sprinting) bot.Hold(*pad->SprintButton);
                    bot.WalkToward(at, kReach * 0.8f);
                    return false;
                }
                // Waits at the post, turned to him, with the sprint button ready.
                bot.Choose(pad->SprintButton.Get());
                if (bot.WalkToward(post, 0.3f)) bot.Steer(rel, 0.05f);
                return false;
            }};
}

// Agamemnon's thunder lands 7 ahead of him, far enough to spare only a hero who stands right up
// against him, and he calls it down only on a hero in his own area. So the hero waits for him in
// the hall just south of the garage's doorway: the slow boss stops short in the shop, and the hero
// steps up to him, still in the hall, and swings across the doorway. Where Agamemnon backs off into
// the shop, the hero follows him close.
Goal FightAcrossTheDoorway(std::string name, float limit, std::string path) {
    constexpr float kReach = 1.3f;  // he backs off as the hero presses him: swing only up close
    constexpr float kSnug = 1.0f;
    constexpr float kStepUp = 5;
    auto holding = std::make_shared<float>(0.0f);
    return {std::move(name), limit, [path, holding](PlayerBot& bot) {
                BaseCharacter* boss = Character(bot, path);
                if (!boss || boss->Dead) return true;
                BaseCharacter* hero = bot.Hero();
                ButtonPad* pad = Pad();
                if (!hero || !pad || !bot.HeroCanMove()) return false;
                if (!bot.Choose(pad->SwordButton.Get())) return false;
                platform::Object& o = boss->GetObject();
                if (hero->CombatTarget.Get() != boss->TargetableObject.Get() && bot.ClearTap(o)) bot.Tap(o);
                Vec3 at = boss->GetTransform().Position();
                Vec3 rel = at - bot.HeroPosition();
                rel.y = 0;
                float d = glm::length(rel);
                if (d <= kReach) {
                    bot.Steer(rel, 0.2f);
                    Swing(bot, *pad, *holding);
                    return false;
                }
                *holding = 0;
                bool sameArea = o.Layer() == hero->GetObject().Layer();
                // In his area he never turns his back: a step away is a step into the thunder.
                if (sameArea || d < kStepUp) {
                    // From the south, so that he backs off north into the open shop.
                    bot.WalkToward(at - Vec3(0, 0, kSnug), 0.3f);
                    return false;
                }
                if (bot.WalkToward(kDoorwayPost, 0.3f))
                    bot.Steer(Vec3(0, 0, 1), 0.05f);  // turned to the doorway
                return false;
            }};
}

// Up to the beam through the open garage, turned to it with the scepter in hand, and a swing: hold
// the scepter button a moment and let go.
Goal SwingScepterAtBeam(std::string name, float limit) {
    constexpr float kHoldSeconds = 0.2f;
    constexpr float kPauseSeconds = 0.6f;
    const Vec3 stand = kBeam + Vec3(0.2f, 0, -1.5f);
    auto swing = std::make_shared<float>(0.0f);
    return {std::move(name), limit, [stand, swing](PlayerBot& bot) {
                if (FinalPathStarted(bot)) return true;
                ButtonPad* pad = Pad();
                if (!pad || !bot.HeroCanMove()) return false;
                if (!bot.WalkToward(stand, 0.3f)) {
                    *swing = 0;
                    return false;
                }
                bot.Steer(kBeam - bot.HeroPosition(), 0.05f);  // turns him to the beam
                if (!bot.Choose(pad->ScepterButton.Get())) return false;
                if (*swing < kHoldSeconds) bot.Hold(*pad->ScepterButton);
                *swing += bot.Fixture().Dt();
                if (*swing > kHoldSeconds + kPauseSeconds) *swing = 0;
                return false;
            }};
}

void CheckZone6(const Records& r) {
    ASSERT_TRUE(r.Save && r.Inventory);
    const InventoryState& i = *r.Inventory;
    EXPECT_TRUE(Listed(i.CompletedQuestItems, "Stop Agamemnon in Auto Shop"));
    EXPECT_TRUE(Listed(i.CompletedQuestItems, "Stop Meneleaus in Auto Shop"));
    const SceneState* shop = r.Scene("HighSchool_Zone6");
    EXPECT_TRUE(RecordedDead(shop, "Agamemnon"));
    EXPECT_TRUE(RecordedDead(shop, "Meneleaus"));
    EXPECT_TRUE(Listed(i.EnabledVents, kVentKey)) << "the auto shop's vent";
    // The kids behind the field run free without a cage or crystal, so no one counts them.
    EXPECT_EQ(i.Zone6KidsSaved, 0);
    if (r.Carries(ConsumableItemType::AgamemnonScepter)) {
        EXPECT_FALSE(Lying(shop, "Scepter")) << "the scepter is carried and still lies in the shop";
    }
}

}  // namespace

Level Zone6() {
    return {
        "zone 6, the finale",
        "HighSchool_Zone6",
        {
            WaitFor("zone 6's arrival hands over the controls and the shop is set", 30, Settled),
            WalkUntil("west along the shop hall into the cut scene at the garage's doorway", 30,
                      Vec3(56, -20, 174), CutSceneStarted),
            WaitFor("the cut scene and Wren's and Tobias's talk change them into the bosses", 60, Changed),
            // The slow Agamemnon sets off after the hero only once he has seen him in the shop.
            WalkUntil("back into the shop until Agamemnon turns on the hero", 15, Vec3(56, -20, 172),
                      Targets(kAgamemnon)),
            WalkUntil("east along the hall, away from Agamemnon", 15, kSpearmanPost,
                      [](PlayerBot& bot) { return BothBeaten(bot) || Near(bot, kSpearmanPost, 0.5f); }),
            FightSpearman("Meneleaus", 60, kMeneleaus, kSpearmanPost),
            FightAcrossTheDoorway("Agamemnon", 60, kAgamemnon),
            // The vent lies in the shop, past the cut scene's trigger in the only doorway and past
            // the two bosses: the hero finds it once they are beaten.
            TapObject("the auto shop's vent, whose discovery the prompt announces", 30, kVent,
                      VentKnown(kVent)),
            PressPromptOk("the prompt's OK opens the map's vent screen", 10),
            CloseMap("the map's close button puts it away", 10),
            WaitFor("both turn back: the garage opens and the scepter lies free", 20, WayOpen),
            TapObject("the scepter", 30, kScepter, HasScepter),
            SwingScepterAtBeam("the scepter swung at the force field's beam", 40),
            WaitFor("the final path plays to the credits", 40, CreditsShown),
            WaitFor("the credits hand over to the title", 25, InScene("StartScreen")),
        },
        CheckZone6};
}

}  // namespace vovo::story
