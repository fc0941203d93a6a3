#include <gtest/gtest.h>

#include <algorithm>

#include "characters/base/BaseCharacter.h"
#include "characters/enemies/CoachBrackett.h"
#include "characters/targeting/TargetableObject.h"
#include "characters/weapons/Projectile.h"
#include "characters/weapons/Sword.h"
#include "core/flow/GameManager.h"
#include "interface/controls/ButtonPad.h"
#include "interface/controls/CustomButton.h"
#include "interface/controls/GamePanel.h"
#include "interface/controls/UIManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "tests/characters/CharacterTestSupport.h"

using namespace platform;
using vovo::test::Get;

namespace {

bool InStrikeWindow(const BaseCharacter& c) {
    return c.ThrustingSpear || c.SwingingSword || c.SwingingBat || c.ThrowingJavelin || c.ShootingSling;
}

// A surveyor's stone hurts for as long as it flies, past the end of the shot.
bool StoneInFlight(World& world) {
    for (Projectile* p : world.FindObjectsOfType<Projectile>())
        if (p->Shooter && p->Shooter->IsEnemy) return true;
    return false;
}

// The hero walks at the nearest live foe and swings at it once it is close; everyone else is left
// to the brains. The coach is called into the fight through the scene's button after 20 s.
TEST(DaredevCombat, TheHeroFightsASquadOfEachKindForAMinuteAndIsHurtOnlyInsideStrikeWindows) {
    vovo::test::SceneFixture f;
    std::string error;
    ASSERT_TRUE(f.World().LoadScene("DaredevCombat", &error)) << error;
    f.Step();
    auto* hero = Get<BaseCharacter>(f, "Vovo");
    hero->Health = 1000000;
    // The scene's seeded record puts the sword on the carousel; the hero takes it in hand from there.
    ButtonPad& pad = *UIManager::Current()->GamePanel->ButtonPad;
    for (int i = 0; i < 4 && !(pad.ActiveButton && pad.ActiveButton == pad.SwordButton); ++i)
        pad.ChangeWeapon();
    ASSERT_TRUE(hero->Sword->IsShowing());
    std::vector<BaseCharacter*> foes;
    for (const auto& o : f.Find("Characters")->GetTransform().Children())
        foes.push_back(o->GetComponent<BaseCharacter>());
    ASSERT_EQ(foes.size(), 13u);

    int blows = 0;
    int previous = hero->Health;
    bool coachCalled = false;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        if (!coachCalled && frame > 20 * 60) {
            f.Find("Canvas/Coach Fight Button")->GetComponent<Button>()->Click();
            coachCalled = true;
        }
        Vec3 at = hero->GetTransform().Position();
        BaseCharacter* nearest = nullptr;
        for (BaseCharacter* foe : foes)
            if (!foe->Dead && foe->IsEnemy &&
                (!nearest || math::Distance(foe->GetTransform().Position(), at) <
                                 math::Distance(nearest->GetTransform().Position(), at)))
                nearest = foe;
        Vec2 stick(0);
        if (nearest) {
            Vec3 to = GameUtils::Flatten(nearest->GetTransform().Position() - at);
            if (math::Magnitude(to) < 2.5f) {
                hero->CombatTarget = nearest->TargetableObject;
                hero->SwordSwing();
            } else {
                Transform& cam = Camera::Main()->GetTransform();
                Vec3 r = math::Normalized(GameUtils::Flatten(cam.Right()));
                Vec3 fw = math::Normalized(GameUtils::Flatten(cam.Forward()));
                Vec3 d = math::Normalized(to);
                stick = Vec2(glm::dot(d, r), glm::dot(d, fw));
            }
        }
        f.Input().SetAxis("Horizontal", stick.x);
        f.Input().SetAxis("Vertical", stick.y);
        f.Step();
        if (hero->Health < previous) {
            ++blows;
            // The hall's bosses count too: Patroclaus hunts from the start.
            auto everyone = f.World().FindObjectsOfType<BaseCharacter>();
            bool window = std::any_of(everyone.begin(), everyone.end(),
                                      [](BaseCharacter* c) { return InStrikeWindow(*c); }) ||
                          StoneInFlight(f.World());
            ASSERT_TRUE(window) << "hurt outside every strike window at frame " << frame;
        }
        previous = hero->Health;
    }
    EXPECT_GT(blows, 0);
    EXPECT_TRUE(Get<CoachBrackett>(f, "Coach Brackett")->attack);

    int dead = 0;
    for (BaseCharacter* foe : foes) {
        if (!foe->Dead) continue;
        ++dead;
        const std::string& name = foe->GetObject().Name();
        auto records =
            std::count_if(GameManager::DeadCharacterStates.begin(), GameManager::DeadCharacterStates.end(),
                          [&](const CharacterState& s) { return s.CharacterName == name; });
        EXPECT_EQ(records, 1) << name;
    }
    EXPECT_GT(dead, 0);
    for (const auto& line : f.Log().Lines())
        EXPECT_NE(line.Level, LogLevel::Error) << line.Text;
}

// The crowd bench measures aliens that hunt, not aliens that stand about: within 20 s nearly all
// of them have the hero as their target.
TEST(DaredevCombat, TheAliensOfTheCrowdBenchHuntTheHero) {
    vovo::test::SceneFixture f;
    std::string error;
    ASSERT_TRUE(f.World().LoadScene("DaredevCrowdBench", &error)) << error;
    auto* hero = Get<BaseCharacter>(f, "Vovo");
    f.StepSeconds(20);
    int aliens = 0, hunting = 0;
    for (const auto& o : f.Find("Characters")->GetTransform().Children()) {
        auto* c = o->GetComponent<BaseCharacter>();
        if (!c->IsEnemy) continue;
        ++aliens;
        hunting += c->CombatTarget.Get() == hero->TargetableObject.Get();
    }
    EXPECT_EQ(aliens, 32);
    EXPECT_GE(hunting, 28);
    EXPECT_LT(hero->Health, 1000000);
}

}  // namespace
