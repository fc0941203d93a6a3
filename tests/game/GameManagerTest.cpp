/*
 * These tests load a level and check what the game manager does at its start, in each frame and
 * when it is destroyed, and then its search for the nearest living character. Arrival poses travel
 * in static fields that must be set before the load, since the start consumes them. The fixture
 * subscribes to game events before any level exists, so it records even the earliest ones with
 * their time. The search test builds its own small scene from text.
 */
#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "characters/hero/GameCam.h"
#include "characters/targeting/TargetableObject.h"
#include "core/audio/AudioManager.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "core/flow/GameUtils.h"
#include "core/input/MiniGestureRecognizer.h"
#include "core/save/GameSettings.h"
#include "core/save/SaveState.h"
#include "platform/core/Files.h"
#include "platform/navigation/NavAgent.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/SceneFixture.h"

using namespace platform;

namespace {

// Where an object stands on the ground plane (agents sit on the mesh, a little above the floor).
Vec3 Ground(Object* o) {
    // Height is dropped so that positions can be compared with the y = 0 points the tests write
    // down.
    Vec3 p = o->GetTransform().Position();
    return {p.x, 0, p.z};
}

class GameManagerStart : public ::testing::Test {
protected:
    void SetUp() override {
        // The observer is registered under this fixture as its key. Stamping each event with the
        // world's time lets a test check when it was raised as well as that it was.
        GameUtils::EventObserver.Add(this, [this](std::string_view e, float v) {
            events.push_back({std::string(e), v, f.World().GetTime().Now});
        });
    }
    struct Raised {
        std::string Name;
        float Volume;
        double At;
    };
    // Looked up on each call, so it needs a loaded scene that has a main camera with this
    // component.
    GameCam* Cam() { return f.Find("Main Camera")->GetComponent<GameCam>(); }
    vovo::test::SceneFixture f;
    std::vector<Raised> events;
};

// The fallback case: with no arrival position set, the hero keeps the place the level gives him,
// (2, 0, 3), and the camera takes its default angle.
TEST_F(GameManagerStart, WithoutAnArrivalPoseTheHeroStaysAndTheCameraTurnsTo180) {
    ASSERT_TRUE(f.LoadFixture("game-level"));
    ASSERT_TRUE(GameManager::CurrentPlayerCharacter);
    EXPECT_EQ(&GameManager::CurrentPlayerCharacter->GetObject(), f.Find("Vovo"));
    EXPECT_NEAR(glm::length(Ground(f.Find("Vovo")) - Vec3(2, 0, 3)), 0, 1e-3);
    EXPECT_FLOAT_EQ(Cam()->TargetAngle, 180);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    // Ten inactive item markers under the template's parent.
    auto* gm = GameManager::Current();
    ASSERT_EQ(gm->BasicSelectorMarkers().size(), 10u);
    // The markers are made once at the start and wait inactive; later they are switched on where
    // needed. Their parent is checked so that the copies stay grouped with the template.
    for (const auto& m : gm->BasicSelectorMarkers()) {
        EXPECT_FALSE(m->ActiveSelf());
        EXPECT_EQ(m->GetTransform().Parent(), f.World().Find("Markers"));
        EXPECT_EQ(m->Name(), "BasicSelectMarker(Clone)");
    }
}

// All three values are set before the load. Afterwards position and camera angle must be back at
// zero, otherwise the next level start would move the hero again.
TEST_F(GameManagerStart, AnArrivalPoseIsAppliedOnceWithTheCarriedCameraAngle) {
    GameManager::StartingCharacterPosition = {5, 0, -4};
    GameManager::StartingCharacterRotation = math::Euler({0, 270, 0});
    GameManager::StartingCameraAngle = 90;
    ASSERT_TRUE(f.LoadFixture("game-level"));
    Transform& hero = f.Find("Vovo")->GetTransform();
    EXPECT_NEAR(glm::length(Ground(&hero.GetObject()) - Vec3(5, 0, -4)), 0, 1e-3);
    EXPECT_NEAR(hero.EulerAngles().y, 270, 0.01);
    EXPECT_FLOAT_EQ(Cam()->TargetAngle, 90);
    EXPECT_EQ(GameManager::StartingCharacterPosition, Vec3(0));
    EXPECT_EQ(GameManager::StartingCameraAngle, 0);
    // The agent was re-enabled at the new place, so the hero stays there.
    f.Step(10);
    // The looser tolerance of 0.05 allows the agent to settle over ten frames, while still
    // catching a jump back to the scene's own position.
    EXPECT_NEAR(glm::length(Ground(&hero.GetObject()) - Vec3(5, 0, -4)), 0, 0.05);
    EXPECT_TRUE(f.Find("Vovo")->GetComponent<NavAgent>()->Enabled());
}

// A quaternion of four zeros is no rotation at all, so it counts as not set, even though the
// position is applied. The 45 degrees are the ones the level gives the hero.
TEST_F(GameManagerStart, ARotationNeverSetInThisRunLeavesTheScenesRotation) {
    GameManager::StartingCharacterPosition = {5, 0, -4};  // the rotation's four components are still 0
    ASSERT_TRUE(f.LoadFixture("game-level"));
    EXPECT_NEAR(f.Find("Vovo")->GetTransform().EulerAngles().y, 45, 0.01);
}

TEST_F(GameManagerStart, LevelStartIsRaisedAfterATenthAndTheSaveRecordWrittenAfterHalfASecond) {
    ASSERT_TRUE(f.LoadFixture("game-level", "PetesHouse"));
    EXPECT_TRUE(Files::Exists(GameSettings::FilePath()));  // written when missing, at creation
    ASSERT_TRUE(GameSettings::Current.has_value());
    // 0.45 s lies between the two delays: the level start at 0.1 s has been raised, the save at
    // 0.5 s has not been written. The further 0.1 s below reaches 0.55 s and passes the second.
    f.StepSeconds(0.45f);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Name, GameEvents::GameLevelStart);
    // A timer can fire only on a frame, so the event may come up to one frame of 1/60 s late, at
    // about 0.117 s.
    EXPECT_NEAR(events[0].At, 0.1, 1.0 / 60 + 1e-6);
    EXPECT_TRUE(AudioManager::Current()->IsPlayingTheme());  // the trigger listening for it played
    EXPECT_FALSE(Files::Exists(SaveState::FilePath()));
    f.StepSeconds(0.1f);
    ASSERT_TRUE(Files::Exists(SaveState::FilePath()));
    auto saved = SaveState::LoadSaveState();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->LastSceneName, "PetesHouse");
    EXPECT_NEAR(saved->LastPosition.x, 2, 1e-3);
    EXPECT_NEAR(saved->LastPosition.z, 3, 1e-3);
}

// The step after each change of target gives the manager a frame to show, place or hide the
// marker.
TEST_F(GameManagerStart, TheCombatMarkerFollowsTheHerosTargetAndTheForceFieldScrolls) {
    ASSERT_TRUE(f.LoadFixture("game-level"));
    f.Step();
    Object* marker = f.World().Find("Markers")->GetTransform().Find("CombatSelectMarker");
    EXPECT_FALSE(marker->ActiveSelf());
    auto* hero = GameManager::CurrentPlayerCharacter.Get();
    auto* alien = f.Find("Alien")->GetComponent<BaseCharacter>();
    ASSERT_TRUE(alien->TargetableObject) << "the targeting manager gives every character a target";
    hero->CombatTarget = alien->TargetableObject;
    f.Step();
    EXPECT_TRUE(marker->ActiveSelf());
    // The marker sits 0.01 above the target's position, so the expected point is raised by the
    // same amount.
    EXPECT_NEAR(glm::length(marker->GetTransform().Position() -
                            (alien->GetTransform().Position() + Vec3(0, 0.01f, 0))),
                0, 1e-3);
    hero->CombatTarget = nullptr;
    f.Step();
    EXPECT_FALSE(marker->ActiveSelf());

    auto* ff = f.Find("surface-wall: Force_Field")->GetComponent<MeshRenderer>();
    Vec2 before = ff->TextureOffset();
    f.StepSeconds(1);
    // The texture moves by 0.1 along y in one second; only the difference counts, because it has
    // already scrolled during earlier steps.
    EXPECT_NEAR(ff->TextureOffset().y - before.y, 0.1, 0.01);
    GameManager::Current()->HideForceField();
    EXPECT_FALSE(ff->Enabled());
}

// Static state outlives the scene object, so the manager has to clear the hero, the character list
// and its own swipe listener when it goes. The checks come after a step, once the destruction has
// been carried out.
TEST_F(GameManagerStart, DestroyingTheManagerClearsTheHeroAndItsSwipeListener) {
    ASSERT_TRUE(f.LoadFixture("game-level"));
    f.Step();
    EXPECT_EQ(GameManager::AllBaseCharacters.size(), 2u);
    ASSERT_EQ(MiniGestureRecognizer::Swipe.Count(), 1u) << "the manager listens for swipes once started";
    // The manager alone goes; the scene's recognizer, which would drop every listener, stays.
    f.World().Destroy(&GameManager::Current()->GetObject());
    f.Step();
    ASSERT_NE(f.Find("Gestures"), nullptr);
    EXPECT_TRUE(MiniGestureRecognizer::Swipe.Empty());
    EXPECT_FALSE(GameManager::CurrentPlayerCharacter);
    EXPECT_TRUE(GameManager::AllBaseCharacters.empty());
    MiniGestureRecognizer::Swipe.Invoke(SwipeDirection::Right);  // reaches no destroyed manager
}

TEST(NearestLivingCharacter, IsTheClosestOfTheAskedSideWithinTheRadiusAndNeverADeadOne) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(R"([
        {"name": "Near Enemy", "position": [3, 0, 0], "components": [{"type": "CapsuleCollider"},
            {"type": "BaseCharacter", "IsEnemy": true}]},
        {"name": "Dead Enemy", "position": [1, 0, 0], "components": [{"type": "CapsuleCollider"},
            {"type": "BaseCharacter", "IsEnemy": true}]},
        {"name": "Friend", "position": [0, 0, 2], "components": [{"type": "CapsuleCollider"},
            {"type": "BaseCharacter"}]},
        {"name": "Far Enemy", "position": [-9, 0, 0], "components": [{"type": "CapsuleCollider"},
            {"type": "BaseCharacter", "IsEnemy": true}]}
    ])"))
        << f.LastError();
    f.Step();
    // The flag is set after the characters have started, so the dead enemy is a registered
    // character that the search itself must pass over.
    f.Find("Dead Enemy")->GetComponent<BaseCharacter>()->Dead = true;
    // A search without a result returns null, which is turned into a word here so that the table
    // can expect it like a name.
    auto named = [&](BaseCharacter* c) { return c ? c->GetObject().Name() : std::string("none"); };
    struct Case {
        Vec3 Point;
        float Radius;
        bool IsEnemy;
        const char* Expected;
    } cases[] = {
        {{0, 0, 0}, 5, true, "Near Enemy"},  // the dead one is nearer
        {{0, 0, 0}, 5, false, "Friend"},
        {{0, 0, 0}, 1.5f, true, "none"},     // only the dead one within reach
        {{-5, 0, 0}, 6, true, "Far Enemy"},  // 4 to the far one, 8 to the near one
        {{0, 0, 0}, 15, true, "Near Enemy"},
        {{40, 0, 0}, 5, true, "none"},
    };
    // With radius 15 both living enemies are in range, at 3 and 9, and the nearer wins. From x =
    // 40 the nearest is 37 away, far outside a radius of 5.
    for (const Case& c : cases)
        EXPECT_EQ(named(GameManager::GetLivingBaseCharacterClosestTo(c.Point, c.Radius, c.IsEnemy)),
                  c.Expected)
            << math::ToString(c.Point) << " r " << c.Radius;
}

}  // namespace
