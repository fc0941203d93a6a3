/*
 * Drives the hero of a small fixture scene and checks when his death is announced and whom his
 * scepter's thunder strikes. The death tests write Health directly and step the scene, since the
 * event comes from frames that compare health and not from the write itself. The thunder tests
 * start the swing or the strike by a direct call and then read the characters' health.
 * BaseCharacter and Vovo are looked up on the same object: the first holds health and target, the
 * second the scepter's actions.
 */
#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "characters/hero/GameCam.h"
#include "characters/hero/Vovo.h"
#include "characters/targeting/TargetableObject.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "interface/hud/HealthBar.h"
#include "platform/core/World.h"
#include "platform/render/ParticleEffect.h"
#include "tests/characters/CharacterTestSupport.h"

using namespace platform;
using vovo::test::EventLog;
using vovo::test::Get;

namespace {

class TheHero : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(f.LoadFixture("char-hero"));
        hero = Get<BaseCharacter>(f, "Vovo");
        vovo = Get<Vovo>(f, "Vovo");
        // Set before the first step, so that this frame already runs with the hero as the current
        // player.
        GameManager::CurrentPlayerCharacter = hero;
        f.Step();
    }
    vovo::test::SceneFixture f;
    BaseCharacter* hero = nullptr;
    Vovo* vovo = nullptr;
};

// What counts is the fall, not the low value: 0, 0, -10, -40 is one death, while 0, 30, 0 is two,
// because the 30 brings him back above zero in between.
TEST_F(TheHero, TheDeathEventIsRaisedOnceEachTimeHealthFallsFromAboveZeroToZeroOrBelow) {
    struct Case {
        std::vector<int> Healths;
        size_t Deaths;
    } cases[] = {
        {{60, 30, 0}, 1},      {{90, -25}, 1},  // below zero in one blow
        {{0, 0, -10, -40}, 1}, {{0, 30, 0}, 2}, {{1, 89, 45}, 0},
    };
    for (const auto& c : cases) {
        // Each case starts from a living hero, and a frame has to see him so. Otherwise the 0 that
        // opens the third case would follow the -25 of the second and be no fall at all.
        hero->Health = 90;
        f.Step();
        // Created after the reset and anew for each case, so the counts do not add up across
        // cases.
        EventLog events;
        for (int h : c.Healths) {
            hero->Health = h;
            f.Step(2);
        }
        EXPECT_EQ(events.Count(GameEvents::PlayerDeath), c.Deaths) << c.Healths.size();
    }
}

TEST_F(TheHero, TheDeathTestMeasuresHealthAgainstTheHeartsCapacity) {
    HealthBar::NumHearts = 5;
    EventLog events;
    hero->Health = 150;
    f.Step();
    hero->Health = 0;
    f.Step();
    EXPECT_EQ(events.Count(GameEvents::PlayerDeath), 1u);
    // No hearts at all still tells a living hero from a dead one.
    HealthBar::NumHearts = 0;
    // He is still dead from the first half. Without a frame at 10 the next zero would not be a
    // fall, and the count would stay at 1.
    hero->Health = 10;
    f.Step();
    hero->Health = 0;
    f.Step();
    EXPECT_EQ(events.Count(GameEvents::PlayerDeath), 2u);
}

TEST_F(TheHero, AScepterSwingEventRaisesTheSwingSoundAndThenStrikesThunderAheadOfTheHero) {
    auto* alien = Get<BaseCharacter>(f, "Alien");
    auto* tough = Get<BaseCharacter>(f, "Tough Alien");
    auto* far = Get<BaseCharacter>(f, "Far Alien");
    auto* kid = Get<BaseCharacter>(f, "Kid");
    // The target is made by hand, so its link back to the character has to be set as well.
    auto* target = alien->GetObject().AddComponent<TargetableObject>();
    target->BaseCharacter = alien;
    hero->CombatTarget = target;
    hero->AutoLookAtCombatTarget = false;  // keep the hero facing +z
    auto* thunder = Get<ParticleEffect>(f, "Thunder");
    auto* cam = Get<GameCam>(f, "Main Camera");
    EventLog events;

    vovo->ScepterSwingEvent();
    // The checks fall at 0.45, 0.55 and 0.7 s after the swing: nothing yet, then the sound alone,
    // then the thunder and its damage.
    f.StepSeconds(0.45f);
    EXPECT_EQ(events.Count(GameEvents::AgamemnonScepterAoe), 0u);
    f.StepSeconds(0.1f);
    EXPECT_EQ(events.Count(GameEvents::AgamemnonScepterAoe), 1u);
    EXPECT_FALSE(thunder->IsPlaying());
    EXPECT_EQ(alien->Health, 20);

    f.StepSeconds(0.15f);
    // The offset is in world axes and fits only while the hero faces +z: 5 ahead of him and 1.5 to
    // the side.
    Vec3 strike = hero->GetTransform().Position() + Vec3(1.5f, 0, 5);
    EXPECT_NEAR(glm::distance(thunder->GetTransform().Position(), strike), 0, 1e-3);
    EXPECT_TRUE(thunder->IsPlaying());
    EXPECT_GT(glm::length(cam->ShakeOffset()), 0);
    EXPECT_TRUE(cam->IsScheduled("ShakeReverse"));

    // Enemies in reach lose 20 per collider reached; friends and the far one are spared.
    EXPECT_LE(alien->Health, 0);
    // With damage counted per collider, the alien's 20 drops to 0 for one collider and to -20 for
    // two, so the check above accepts both.
    EXPECT_TRUE(alien->Dead);
    EXPECT_EQ(tough->Health, 10);
    EXPECT_FALSE(tough->Dead);
    EXPECT_EQ(far->Health, 20);
    EXPECT_EQ(kid->Health, 10);
    EXPECT_EQ(hero->Health, 90);
    // The hero's target died: he lets it go.
    EXPECT_FALSE(hero->CombatTarget);
}

TEST_F(TheHero, ThunderHitsNoDeadCharacterAndWorksWithoutAnEffect) {
    auto* alien = Get<BaseCharacter>(f, "Alien");
    alien->Dead = true;
    vovo->ThunderEffect = nullptr;
    // Called directly and checked without a step, so the damage has to be dealt within the call.
    // The tough alien's loss shows that a missing effect does not cut the strike short.
    vovo->PlayThunder();
    EXPECT_EQ(alien->Health, 20);
    EXPECT_EQ(Get<BaseCharacter>(f, "Tough Alien")->Health, 10);
}

}  // namespace
