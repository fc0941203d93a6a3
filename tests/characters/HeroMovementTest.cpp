#include <cmath>

#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "characters/hero/GameCam.h"
#include "characters/targeting/TargetableObject.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "interface/hud/StaminaBar.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "tests/characters/CharacterTestSupport.h"

using namespace platform;
using vovo::test::EventLog;
using vovo::test::Get;

namespace {

class HeroMovement : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(f.LoadFixture("char-hero"));
        hero = Get<BaseCharacter>(f, "Vovo");
        agent = Get<NavAgent>(f, "Vovo");
        anim = Get<Animator>(f, "Vovo");
        cam = Get<GameCam>(f, "Main Camera");
        GameManager::CurrentPlayerCharacter = hero;
        // The camera holds still so the stick's axes are the ones each case sets.
        cam->AutoMove = true;
        f.Step();
    }
    void AimCamera(float yaw, float pitch = 30) {
        f.Find("Main Camera")->GetTransform().SetEulerAngles({pitch, yaw, 0});
    }
    // The controls write the stick and the sprint factor before the character moves, each frame.
    void Drive(Vec2 axes, float sprinting, int frames) {
        for (int i = 0; i < frames; ++i) {
            hero->Axes = axes;
            hero->Sprinting = sprinting;
            f.Step();
        }
    }

    vovo::test::SceneFixture f;
    BaseCharacter* hero = nullptr;
    NavAgent* agent = nullptr;
    Animator* anim = nullptr;
    GameCam* cam = nullptr;
};

TEST_F(HeroMovement, TheStickMovesTheHeroAlongTheCamerasFlattenedAxesAtTheAgentSpeed) {
    struct Case {
        float Yaw;
        Vec2 Axes;
        Vec2 StoredAxes;
    } cases[] = {
        {0, {0, 1}, {0, 1}},
        {0, {1, 0}, {1, 0}},
        {90, {0, 1}, {0, 1}},
        {90, {0.6f, 0.8f}, {0.6f, 0.8f}},
        {-135, {0.3f, -0.4f}, {0.3f, -0.4f}},
        {30, {3, 4}, {0.6f, 0.8f}},  // a deflection past the rim is clamped and stored back
        {0, {0, 0}, {0, 0}},
    };
    // His facing is held so that his own axes stay the world's.
    agent->SetUpdateRotation(false);
    for (const auto& c : cases) {
        AimCamera(c.Yaw);
        hero->Axes = c.Axes;
        f.Step();
        float yaw = glm::radians(c.Yaw);
        Vec3 right(std::cos(yaw), 0, -std::sin(yaw));
        Vec3 forward(std::sin(yaw), 0, std::cos(yaw));
        Vec3 expected = (right * c.StoredAxes.x + forward * c.StoredAxes.y) * 4.0f;
        SCOPED_TRACE(testing::Message() << "yaw " << c.Yaw << " axes " << c.Axes.x << "," << c.Axes.y);
        EXPECT_NEAR(hero->Axes.x, c.StoredAxes.x, 1e-5);
        EXPECT_NEAR(hero->Axes.y, c.StoredAxes.y, 1e-5);
        Vec3 v = agent->Velocity();
        EXPECT_NEAR(v.x, expected.x, 1e-4);
        EXPECT_NEAR(v.y, 0, 1e-4);
        EXPECT_NEAR(v.z, expected.z, 1e-4);
        // The hero faces +z, so his own axes are the world's.
        EXPECT_NEAR(anim->GetFloat("Speed"), glm::length(expected) / 4, 1e-4);
        EXPECT_NEAR(anim->GetFloat("SpeedX"), expected.x / 4, 1e-4);
        EXPECT_NEAR(anim->GetFloat("SpeedZ"), expected.z / 4, 1e-4);
    }
}

TEST_F(HeroMovement, TheHeroTurnsTowardWhereHeWalksAtHisAgentsAngularSpeedUnlessTheSceneSwitchesItOff) {
    AimCamera(0);
    ASSERT_NEAR(hero->GetTransform().EulerAngles().y, 0, 0.01f);
    hero->AutoLookAtCombatTarget = false;
    float rate = agent->AngularSpeed();
    // A quarter turn to the right: at the agent's angular speed, not at once.
    Drive({1, 0}, 1, 30);
    EXPECT_NEAR(hero->GetTransform().EulerAngles().y, std::min(90.0f, rate * 0.5f), 5);
    Drive({1, 0}, 1, 60);
    EXPECT_NEAR(hero->GetTransform().EulerAngles().y, 90, 0.5f);
    // Switched off for this agent, he walks back along -x facing where he faced.
    agent->SetUpdateRotation(false);
    Drive({-1, 0}, 1, 60);
    EXPECT_NEAR(hero->GetTransform().EulerAngles().y, 90, 0.01f);
}

TEST_F(HeroMovement, TheLookAtTheCombatTargetWinsOverTheTurnTowardHisWalk) {
    AimCamera(0);
    Object* alien = f.Find("Alien");
    ASSERT_NE(alien, nullptr);
    hero->CombatTarget = alien->AddComponent<TargetableObject>();
    Drive({1, 0}, 1, 60);
    Vec3 to = alien->GetTransform().Position() - hero->GetTransform().Position();
    to.y = 0;
    Vec3 facing = hero->GetTransform().Forward();
    facing.y = 0;
    EXPECT_NEAR(glm::dot(glm::normalize(facing), glm::normalize(to)), 1, 1e-3f);
}

TEST_F(HeroMovement, TheHeroWalksWhereTheStickPoints) {
    AimCamera(90);
    Vec3 start = hero->GetTransform().Position();
    Drive({0, 1}, 1, 60);
    Vec3 moved = hero->GetTransform().Position() - start;
    EXPECT_NEAR(moved.x, 4, 0.2);
    EXPECT_NEAR(moved.z, 0, 0.05);
}

TEST_F(HeroMovement, SlowMoveCapsTheHeroAtAThirdOfHisBaseSpeedAndLeavesSlowerDeflectionsAlone) {
    AimCamera(0);
    hero->SlowMove = true;
    struct Case {
        Vec2 Axes;
        float Sprinting;
        float Expected;
    } cases[] = {
        {{0, 1}, 1, 4.0f / 3},
        {{1, 1}, 1.75f, 4.0f / 3},
        {{0, 0.2f}, 1, 0.8f},
    };
    for (const auto& c : cases) {
        Drive(c.Axes, c.Sprinting, 1);
        EXPECT_NEAR(glm::length(agent->Velocity()), c.Expected, 1e-4) << c.Axes.y;
    }
}

TEST_F(HeroMovement, AFrozenOrKnockedDownHeroDoesNotMove) {
    AimCamera(0);
    hero->CanMove = false;
    Drive({0, 1}, 1, 1);
    EXPECT_EQ(agent->Velocity(), Vec3(0));
    hero->CanMove = true;
    anim->SetBool("Death", true);
    Drive({0, 1}, 1, 1);
    EXPECT_EQ(agent->Velocity(), Vec3(0));
    anim->SetBool("Death", false);
    Drive({0, 1}, 1, 1);
    EXPECT_NEAR(glm::length(agent->Velocity()), 4, 1e-4);
}

TEST_F(HeroMovement, SprintingRaisesItsEventsAndEndsWhenTheHeroStands) {
    AimCamera(0);
    EventLog events;
    Drive({0, 1}, 1.75f, 10);
    EXPECT_EQ(events.Count(GameEvents::PlayerSprinting), 1u);
    EXPECT_NEAR(glm::length(agent->Velocity()), 7, 1e-4);

    // The sprint button stays held, but standing still ends the sprint: one stop event.
    Drive({0, 0}, 1.75f, 1);
    EXPECT_EQ(hero->Sprinting, 1);
    EXPECT_EQ(events.Count(GameEvents::PlayerSprintingStop), 1u);
    EXPECT_EQ(events.Count(GameEvents::PlayerOutOfSprint), 0u);

    // Pushing the stick again while the button is held sprints again.
    Drive({0, 1}, 1.75f, 5);
    EXPECT_EQ(events.Count(GameEvents::PlayerSprinting), 2u);
    EXPECT_EQ(events.Count(GameEvents::PlayerSprintingStop), 1u);
}

TEST_F(HeroMovement, AFullStaminaLastsFiveSecondsOfSprintAndRefillsOnlyThreeSecondsAfterItRanOut) {
    AimCamera(0);
    EventLog events;
    auto* bar = Get<StaminaBar>(f, "Stamina");
    // The controls sprint only while stamina is above 0.
    int frames = 0;
    while (hero->Stamina > 0 && frames < 400) {
        Drive({0, 1}, 1.75f, 1);
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0f, 5, 0.05);
    EXPECT_EQ(bar->Value(), 0);
    EXPECT_EQ(events.Count(GameEvents::PlayerOutOfSprint), 0u);
    Drive({0, 1}, 1, 1);
    EXPECT_EQ(events.Count(GameEvents::PlayerSprintingStop), 1u);
    EXPECT_EQ(events.Count(GameEvents::PlayerOutOfSprint), 1u);

    Drive({0, 0}, 1, 170);  // 2.83 s after the last sprinting frame at zero
    EXPECT_EQ(hero->Stamina, 0);
    Drive({0, 0}, 1, 20);
    EXPECT_GT(hero->Stamina, 0);
    // Standing refills three times as fast as walking: 3/5 per second.
    float before = hero->Stamina;
    Drive({0, 0}, 1, 30);
    EXPECT_NEAR(hero->Stamina - before, 0.3f, 0.01);
    before = hero->Stamina;
    Drive({0, 1}, 1, 30);
    EXPECT_NEAR(hero->Stamina - before, 0.1f, 0.01);
    EXPECT_FLOAT_EQ(bar->Value(), hero->Stamina);
}

TEST_F(HeroMovement, ASprintThatGoesOnDropsTheCombatTargetEachFrameAndStandingStillUsesNoStamina) {
    AimCamera(0);
    auto* alien = Get<BaseCharacter>(f, "Alien");
    f.Step(40);  // the targeting manager is not in this scene: give the alien a target by hand
    auto* target = alien->GetObject().AddComponent<TargetableObject>();
    target->BaseCharacter = alien;
    hero->Stamina = 0.5f;
    hero->CombatTarget = target;
    hero->Axes = {0, 0};
    hero->Sprinting = 1.75f;
    f.Step();
    // Standing ends the sprint in the same frame, before the stamina step sees it.
    EXPECT_EQ(hero->Sprinting, 1);
    EXPECT_TRUE(hero->CombatTarget);

    // A sprint that goes on (the hero moving) drops the target in each frame it is set again.
    for (int i = 0; i < 3; ++i) {
        hero->CombatTarget = target;
        Drive({0, 1}, 1.75f, 1);
        EXPECT_FALSE(hero->CombatTarget) << i;
    }
    // Held still by a hit, the sprint factor stays on: no stamina is used and none refills.
    hero->Stamina = 0.5f;
    hero->Hit = true;
    for (int i = 0; i < 30; ++i) {
        hero->CombatTarget = target;
        hero->Sprinting = 1.75f;
        hero->Axes = {0, 1};
        f.Step();
        EXPECT_FALSE(hero->CombatTarget) << i;
    }
    EXPECT_EQ(agent->Velocity(), Vec3(0));
    EXPECT_EQ(hero->Stamina, 0.5f);
}

TEST_F(HeroMovement, AnAgentWithoutSpeedGivesTheAnimatorZeroSpeeds) {
    AimCamera(0);
    agent->SetSpeed(0);
    Drive({0, 1}, 1, 1);
    EXPECT_EQ(anim->GetFloat("Speed"), 0);
    EXPECT_EQ(anim->GetFloat("SpeedX"), 0);
    EXPECT_EQ(anim->GetFloat("SpeedZ"), 0);
}

TEST_F(HeroMovement, CreationHidesTheBackpackAndPutsMindControlEyesOnEveryHeadButAKidsInTheAuditorium) {
    EXPECT_FALSE(Get<MeshRenderer>(f, "Vovo/Backpack")->Enabled());
    hero->ShowBackpack();
    EXPECT_TRUE(hero->WearingBackpack);
    EXPECT_TRUE(Get<MeshRenderer>(f, "Vovo/Backpack")->Enabled());

    auto eyesUnder = [&](const std::string& path) {
        Object* part = f.World().Find(path);
        EXPECT_NE(part, nullptr) << path;
        return part ? part->GetTransform().Find("CrazyEyesTemplate(Clone)") : nullptr;
    };
    Object* heroEyes = eyesUnder("Vovo/Head");
    ASSERT_NE(heroEyes, nullptr);
    EXPECT_FALSE(heroEyes->ActiveSelf());
    EXPECT_EQ(heroEyes->GetTransform().LocalPosition(), Vec3(0, 0.005f, 0));
    EXPECT_EQ(hero->CrazyEyesParticleSystem.Get(), heroEyes->GetComponent<ParticleEffect>());

    // Every descendant whose name holds "head" gets a copy; the last one made is the one in use.
    Object* forehead = eyesUnder("Kid/Forehead");
    Object* headEnd = eyesUnder("Kid/Body/head_end");
    ASSERT_NE(forehead, nullptr);
    ASSERT_NE(headEnd, nullptr);
    EXPECT_EQ(Get<BaseCharacter>(f, "Kid")->CrazyEyesParticleSystem.Get(),
              headEnd->GetComponent<ParticleEffect>());

    EXPECT_EQ(eyesUnder("Sitting Kid/Head"), nullptr);
    EXPECT_FALSE(Get<BaseCharacter>(f, "Sitting Kid")->CrazyEyesParticleSystem);
}

TEST_F(HeroMovement, TheHeroHidesHisWeaponsAndTakesTheShortSwordCoolDown) {
    EXPECT_FALSE(Get<MeshRenderer>(f, "Vovo/Sword")->Enabled());
    EXPECT_FALSE(Get<MeshRenderer>(f, "Vovo/Scepter")->Enabled());
    EXPECT_TRUE(f.Log().Contains("Hiding Scepter"));
    EXPECT_FLOAT_EQ(hero->SwordCoolDown, 0.9f);
    EXPECT_FLOAT_EQ(Get<BaseCharacter>(f, "Alien")->SwordCoolDown, 2);
    EXPECT_EQ(hero->Sprinting, 1);
}

TEST_F(HeroMovement, AWorldCanvasOnACharacterTurnsToFaceTheCamera) {
    cam->AutoMove = false;
    f.Step(3);
    Transform& canvas = f.Find("Alien/Canvas")->GetTransform();
    Vec3 toCamera = glm::normalize(f.Find("Main Camera")->GetTransform().Position() - canvas.Position());
    EXPECT_GT(glm::dot(canvas.Forward(), toCamera), 0.999f);
}

}  // namespace
