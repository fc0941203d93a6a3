/*
 * Tests swinging doors, the volumes that open them for walking characters, the auditorium hatch,
 * drawers and the garage door, each in a small scene written as JSON. Many checks pair the angle
 * or flag a component keeps with the pose its object really has. The scene name given to LoadText
 * matters, because the door sounds differ between the school and the house. Most tests step the
 * fixture's frames; where frame length is the point, frames of chosen length go straight to the
 * world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "characters/base/BaseCharacter.h"
#include "core/events/GameEvents.h"
#include "platform/navigation/NavAgent.h"
#include "platform/render/MeshRenderer.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"
#include "world/doors/AuditoriumDoorHatch.h"
#include "world/doors/Door.h"
#include "world/doors/DoorOpener.h"
#include "world/doors/Drawer.h"
#include "world/doors/GarageDoor.h"

using namespace platform;
using vovo::test::EventLog;
using vovo::test::Get;

namespace {

// The door's yaw from its scene pose, clockwise seen from above positive.
float Yaw(Object* o) {
    // Forward along +z gives 0 and along +x gives 90. The result stays within -180 to 180, so a
    // door turned by 200 would read as -160; compare such angles through currentAngle.
    Vec3 f = o->GetTransform().Forward();
    return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
}

// Between two rotations, measured on their axes (precise at tiny angles, unlike the quaternion dot).
float DegreesApart(const Transform& t, const Quat& q) {
    auto apart = [](Vec3 a, Vec3 b) {
        return std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)) * 180.0f / 3.14159265f;
    };
    // One axis is not enough: a turn about Forward leaves Forward as it is and shows only in Up.
    // The larger of the two angles counts.
    return std::max(apart(t.Forward(), q * Vec3(0, 0, 1)), apart(t.Up(), q * Vec3(0, 1, 0)));
}

std::string DoorScene(float scaleX, bool locked) {
    // The arguments shape only the classroom door. The fridge door has no Locked entry, so the
    // lock found on it later does not come from the scene text.
    return R"([
      {"name": "door: classroom", "position": [0, 0, 0], "scale": [)" +
           std::to_string(scaleX) + R"(, 1, 1],
       "components": [{"type": "BoxCollider", "Size": [1, 2, 0.1]},
                      {"type": "Door", "Locked": )" +
           (locked ? "true" : "false") + R"(}]},
      {"name": "door: fridge door", "components": [{"type": "BoxCollider"}, {"type": "Door"}]}
    ])";
}

TEST(Doors, ATapOpensClockwiseAMirroredDoorTheOtherWayAndALockedDoorStaysShut) {
    struct Case {
        const char* Scene;
        float ScaleX;
        bool Locked;
        float Angle;  // after the tap
        // Empty means that the tap may raise no event at all.
        std::string_view Event;
    } cases[] = {
        {"HighSchool_Zone1", 1, false, 100, GameEvents::EnvironmentHsDoorOpen},
        {"PetesHouse", 1, false, 100, GameEvents::EnvironmentDoorOpen},
        {"HighSchool_Zone1", -1, false, -100, GameEvents::EnvironmentHsDoorOpen},
        {"HighSchool_Zone1", 1, true, 0, GameEvents::EnvironmentHsDoorLocked},
        {"PetesHouse", 1, true, 0, {}},  // the house's locked doors are silent
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Scene) + " scale " + std::to_string(c.ScaleX) +
                     (c.Locked ? " locked" : ""));
        vovo::test::SceneFixture f;
        ASSERT_TRUE(f.LoadText(DoorScene(c.ScaleX, c.Locked), c.Scene));
        f.Step();
        // Begun after the first frame, so that only events from the tap on are counted.
        EventLog events;
        auto* door = Get<Door>(f, "door: classroom");
        // The opener stands on the other side: the direction does not follow him.
        door->Toggle({0, 1, -5});
        f.StepSeconds(2);
        EXPECT_NEAR(door->currentAngle, c.Angle, 1e-4);
        EXPECT_NEAR(Yaw(f.Find("door: classroom")), c.Angle, 1e-2);
        EXPECT_EQ(door->IsOpen(), !c.Locked);
        // The total is checked beside the named event, so a wrong sound played along with the
        // right one fails too.
        EXPECT_EQ(events.names.size(), c.Event.empty() ? 0u : 1u);
        if (!c.Event.empty()) {
            EXPECT_EQ(events.Count(c.Event), 1u);
        }
    }
}

TEST(Doors, ASecondTapClosesWithTheSoundLaterAndTheFridgeDoorNeverMoves) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(DoorScene(1, false), "HighSchool_Zone1"));
    f.Step();
    auto* door = Get<Door>(f, "door: classroom");
    door->OpenClockwise();
    // The target goes from 100 to 200 although no frame has run between the two calls.
    door->OpenClockwise();
    f.StepSeconds(2);
    EXPECT_NEAR(door->currentAngle, 200, 1e-4);  // opens accumulate
    EventLog events;
    door->Toggle({0, 0, 0});
    EXPECT_FALSE(door->IsOpen());
    // The tap marks the door as closed at once, but the sound is due only between 0.1 and 0.2 s
    // later.
    f.StepSeconds(0.1f);
    EXPECT_EQ(events.names.size(), 0u);
    f.StepSeconds(0.1f);
    EXPECT_EQ(events.Count(GameEvents::EnvironmentHsDoorClose), 1u);
    f.StepSeconds(2);
    // One close undoes both opens: the door goes back to 0 and does not stop at 100.
    EXPECT_NEAR(Yaw(f.Find("door: classroom")), 0, 1e-4);

    auto* fridge = Get<Door>(f, "door: fridge door");
    EXPECT_TRUE(fridge->Locked);
    // Unlocked by hand to show that the lock is not all that holds this door still.
    fridge->Locked = false;
    fridge->OpenClockwise();
    f.StepSeconds(1);
    EXPECT_NEAR(Yaw(f.Find("door: fridge door")), 0, 1e-6);
}

TEST(Doors, ADoorAndTheHatchCycledAtUnevenFrameTimesComeBackExactlyToTheirClosedPose) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(R"([
      {"name": "door: hall", "position": [3, 0, 2], "rotation": [0, 30, 0],
       "components": [{"type": "BoxCollider", "Size": [1, 2, 0.1]}, {"type": "Door", "OpenDegrees": 95}]},
      {"name": "Hatch", "position": [-4, 2, 1], "rotation": [0, 0, 10],
       "components": [{"type": "BoxCollider", "Size": [3, 0.2, 2]}, {"type": "AuditoriumDoorHatch"}]}
    ])",
                           "HighSchool_Zone2"));
    f.Step();
    Object* doorObject = f.Find("door: hall");
    Object* hatchObject = f.Find("Hatch");
    // The reference poses are read before anything opens, and both objects start turned, so a
    // return to zero rotation instead of the closed pose would fail.
    Quat doorClosed = doorObject->GetTransform().Rotation();
    Quat hatchClosed = hatchObject->GetTransform().Rotation();
    Vec3 hatchClosedPosition = hatchObject->GetTransform().Position();
    auto* door = doorObject->GetComponent<Door>();
    auto* hatch = hatchObject->GetComponent<AuditoriumDoorHatch>();
    EXPECT_FALSE(hatch->Locked);
    // Kept outside the lambda so that short and long frames go on alternating from one run to the
    // next.
    int frame = 0;
    auto run = [&](float seconds) {
        // Stops at the first frame that reaches the time, so a run can last up to one frame longer
        // than asked.
        for (float t = 0; t < seconds; ++frame) {
            float dt = frame % 2 ? 1.0f / 30 : 1.0f / 60;
            f.World().Frame(dt);
            t += dt;
        }
    };
    door->OpenClockwise();
    door->OpenClockwise();  // one double open
    hatch->OpenCounterClockwise();
    run(1.3f);
    // A hundred rounds give small rounding errors the chance to add up; a pose built up step by
    // step from the last one would drift away here.
    for (int cycle = 0; cycle < 100; ++cycle) {
        door->Close();
        hatch->Close();
        run(1.3f);
        door->OpenCounterClockwise();
        hatch->OpenCounterClockwise();
        run(1.1f);
    }
    door->Close();
    hatch->Close();
    run(2);
    EXPECT_LT(DegreesApart(doorObject->GetTransform(), doorClosed), 1e-4);
    EXPECT_LT(DegreesApart(hatchObject->GetTransform(), hatchClosed), 1e-4);
    // Position is checked as well, since a drift there would not show in the angles.
    EXPECT_LT(math::Distance(hatchObject->GetTransform().Position(), hatchClosedPosition), 1e-4);
}

TEST(Doors, AStepAtAVeryLongFrameNeverSwingsPastTheTarget) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(DoorScene(1, false)));
    f.Step();
    auto* door = Get<Door>(f, "door: classroom");
    door->OpenClockwise();
    // One frame of half a second goes straight to the world; stepping the fixture would split the
    // time into short frames.
    f.World().Frame(0.5f);
    // No tolerance on this side: the door may fall short of 100 by a hair but must not pass it.
    EXPECT_LE(door->currentAngle, 100);
    EXPECT_NEAR(door->currentAngle, 100, 1e-4);
}

// A corridor with a door across it inside an opener, and a walker on each side.
constexpr const char* kOpenerScene = R"({
  "settings": {"navigation": {"walkableLayers": ["Default"]}},
  "objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "Size": [20, 1, 30]}]},
    {"name": "door: hall", "layer": "Props", "position": [0, 1, 0],
     "components": [{"type": "BoxCollider", "Size": [1.5, 2, 0.1]}, {"type": "Door"}]},
    {"name": "Opener", "layer": "Triggers", "position": [0, 1, 0],
     "components": [{"type": "BoxCollider", "Size": [4, 2, 4], "IsTrigger": true}, {"type": "DoorOpener"},
                    {"type": "MeshRenderer", "Mesh": "Box"}]},
    {"name": "Student", "layer": "Characters", "position": [0, 0, -8],
     "components": [{"type": "CapsuleCollider", "Center": [0, 1, 0], "Radius": 0.4, "Height": 2},
                    {"type": "NavAgent", "Speed": 4, "Acceleration": 100},
                    {"type": "BaseCharacter"}]},
    {"name": "Vovo", "layer": "Characters", "position": [6, 0, -8],
     "components": [{"type": "CapsuleCollider", "Center": [0, 1, 0], "Radius": 0.4, "Height": 2},
                    {"type": "NavAgent", "Speed": 4}, {"type": "BaseCharacter", "IsPlayerControlled": true},
                    {"type": "Vovo"}]},
    {"name": "Game", "components": [{"type": "GameManager"}]}
  ]
})";

TEST(DoorOpeners, AWalkingCharacterOpensTheDoorInHisWayPassesAndTheDoorShutsTwoSecondsLater) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(kOpenerScene, "HighSchool_Zone1"));
    f.Step();
    // The opener's box is visible as placed in the scene and has to be hidden once the scene runs.
    EXPECT_FALSE(f.Find("Opener")->GetComponent<MeshRenderer>()->Enabled());
    auto* door = Get<Door>(f, "door: hall");
    auto* student = Get<NavAgent>(f, "Student");
    EventLog events;
    ASSERT_TRUE(student->SetDestination({0, 0, 8}));
    double openedAt = -1;
    // Gives the student at most 8 s at 60 frames a second. He starts 6 units from the volume's
    // edge with a speed of 4, so he needs about a quarter of that. The assert after the loop tells
    // a door that opened from a loop that ran out.
    for (int i = 0; i < 60 * 8 && !door->IsOpen(); ++i)
        f.Step();
    ASSERT_TRUE(door->IsOpen());
    // Taken in the very frame in which the door was found open, so that the two seconds are
    // measured from there.
    openedAt = f.World().GetTime().Now;
    EXPECT_LT(door->targetAngle, 0);                                 // counter-clockwise
    EXPECT_EQ(events.Count(GameEvents::EnvironmentHsDoorOpen), 0u);  // silently
    EXPECT_TRUE(f.Log().Contains("Door Opener Triggered by Student"));
    f.StepSeconds(1.9f);
    EXPECT_TRUE(door->IsOpen());
    f.StepSeconds(0.2f);
    EXPECT_FALSE(door->IsOpen());
    // The steps above only show that the door shut by 2.1 s; this bounds the time from below.
    EXPECT_GE(f.World().GetTime().Now - openedAt, 2.0);
    EXPECT_EQ(events.Count(GameEvents::EnvironmentHsDoorClose), 0u);
    f.StepSeconds(4);
    // The door stands at z = 0, so being past 6 on the way to 8 means that he got through.
    EXPECT_GT(f.Find("Student")->GetTransform().Position().z, 6);
}

TEST(DoorOpeners, TheHeroAndStandingCharactersOpenNothing) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(kOpenerScene, "HighSchool_Zone1"));
    f.Step();
    auto* door = Get<Door>(f, "door: hall");
    // Inside the opener's volume, which reaches 2 units from the origin along x and z, and on the
    // near side of the door.
    f.Find("Vovo")->GetTransform().SetPosition({0, 0, -1});
    f.StepSeconds(0.5f);
    // The log line proves that the volume noticed him, so the door stays shut by choice and not
    // through a missed entry.
    EXPECT_TRUE(f.Log().Contains("Door Opener Triggered by Vovo"));
    // Placed inside the volume without a destination, so this time the student is not walking; in
    // the test above the same character opened the door.
    f.Find("Student")->GetTransform().SetPosition({0.5f, 0, 1});
    f.StepSeconds(0.5f);
    EXPECT_TRUE(f.Log().Contains("Door Opener Triggered by Student"));
    EXPECT_FALSE(door->IsOpen());
}

TEST(Drawers, ADrawerShutsItselfAlongItsOwnUpAndReversesFromWhereItIsWhenToggled) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(R"([
      {"name": "Desk", "rotation": [90, 0, 0], "position": [1, 1, 1],
       "children": [{"name": "Drawer", "position": [0, 0.2, 0], "components": [{"type": "Drawer"}]}]}
    ])"));
    f.Step();
    auto* drawer = Get<Drawer>(f, "Desk/Drawer");
    Transform& t = drawer->GetTransform();
    Vec3 open = t.LocalPosition();
    Vec3 worldOpen = t.Position();
    // The desk is turned by 90 degrees about x, so the drawer's own up lies along the world's z
    // axis. A drawer moved along the world's up would miss the expected place.
    Vec3 worldUp = t.Up();
    // Nobody touches the drawer: it starts open and shuts itself at some time between 0.45 and 0.8
    // s.
    f.StepSeconds(0.45f);
    EXPECT_TRUE(drawer->IsOpen);
    f.StepSeconds(0.35f);
    EXPECT_FALSE(drawer->IsOpen);
    // Along its own up in the world, whatever its parent's turn.
    EXPECT_NEAR(math::Distance(t.Position(), worldOpen + worldUp * 0.01f), 0, 1e-5);
    drawer->Toggle();
    f.StepSeconds(0.1f);  // half way back
    Vec3 midway = t.LocalPosition();
    // The whole travel is 0.01, so half way is 0.005 from the open place.
    EXPECT_NEAR(math::Distance(midway, open), 0.005f, 1e-3);
    drawer->Toggle();
    f.StepSeconds(0.05f);
    // Further from open than at the second toggle, so the drawer turned round where it was. Had it
    // jumped back to open first, the distance would have started again from 0.
    EXPECT_GT(math::Distance(t.LocalPosition(), open), math::Distance(midway, open));
    f.StepSeconds(0.5f);
    EXPECT_NEAR(math::Distance(t.LocalPosition(), drawer->closedPosition), 0, 1e-6);
}

TEST(GarageDoors, APlacedClosedDoorStaysClosedAndToggleOpensThenCloses) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(
        R"([{"name": "Garage", "rotation": [-90, 0, -90], "components": [{"type": "GarageDoor"}]}])"));
    auto* garage = Get<GarageDoor>(f, "Garage");
    // The component has no settings in the scene, so the -90 has to come from the placed rotation
    // about x.
    EXPECT_NEAR(garage->currentRotation, -90, 1e-3);
    Quat closed = f.Find("Garage")->GetTransform().LocalRotation();
    f.StepSeconds(1);
    // Rotations are compared as quaternions, since different Euler angles can describe the same
    // pose.
    EXPECT_LT(math::Angle(f.Find("Garage")->GetTransform().LocalRotation(), closed), 1e-2);
    garage->Toggle();
    // The flag flips with the toggle, not when the door arrives, so it cannot be used to ask
    // whether the swing is over.
    EXPECT_TRUE(garage->isOpen);
    f.StepSeconds(5);
    EXPECT_FLOAT_EQ(garage->currentRotation, -180);
    EXPECT_LT(math::Angle(f.Find("Garage")->GetTransform().LocalRotation(), math::Euler({-180, 0, -90})),
              1e-2);
    // A second open keeps the target at -180 instead of adding another 90, unlike Door, whose
    // opens add up.
    garage->Open();  // already open: nothing changes
    EXPECT_FLOAT_EQ(garage->targetRotation, -180);
    garage->Toggle();
    f.StepSeconds(5);
    EXPECT_FALSE(garage->isOpen);
    // Back at the angle it was placed with, so a full cycle leaves no offset behind.
    EXPECT_FLOAT_EQ(garage->currentRotation, -90);
}

}  // namespace
