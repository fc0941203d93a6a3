/*
 * Runs light switches, flickering lamps, falling stage lights and force fields in small scenes
 * written as JSON text, and checks what is left after the simulated clock has been stepped. Each
 * test builds its own SceneFixture, loads its text, finds components by their path in the scene
 * and then either calls them directly or moves the hero into a trigger. Where events matter, an
 * EventLog is created once the scene has loaded and stepped, so it holds what the actions under
 * test sent. Timing and brightness are compared with tolerances, while resting poses must match
 * exactly.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "characters/bosses/Patroclaus.h"
#include "core/events/GameEvents.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/navigation/Navigation.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"
#include "world/areas/Area.h"
#include "world/levels/HighSchoolZone2Level.h"
#include "world/lights/FlickerLight.h"
#include "world/lights/ForceField.h"
#include "world/lights/ForceFieldBeam.h"
#include "world/lights/ForceFieldTrigger.h"
#include "world/lights/LightSwitch.h"
#include "world/lights/StageLight.h"

using namespace platform;
using vovo::test::EventLog;
using vovo::test::Get;

namespace {

// Two rooms share one switch design: the lamps hang in the room, the switch on its wall.
constexpr const char* kRooms = R"([
  {"name": "area-room: Study", "layer": 12, "components": [{"type": "Area"}],
   "children": [
     {"name": "Lamp", "components": [{"type": "Light", "Type": "Point", "Intensity": 1}]},
     {"name": "Wall", "children": [
       {"name": "Switch", "components": [{"type": "BoxCollider"},
         {"type": "LightSwitch", "lights": [{"ref": "area-room: Study/Lamp", "component": "Light"}]}]}]}]},
  {"name": "area-room: Front Closet", "layer": 13, "components": [{"type": "Area"}],
   "children": [
     {"name": "Bulb", "components": [{"type": "Light", "Type": "Point"}]},
     {"name": "Closet Switch", "components": [{"type": "BoxCollider"},
       {"type": "LightSwitch", "lights": [{"ref": "area-room: Front Closet/Bulb", "component": "Light"}]}]}]}
])";

// The scene gives the lamp an intensity of 1, so reading 0.6 after one step shows that the switch
// has imposed its own FullIntensity. The area is found from two levels up, because the switch
// hangs under Wall and not directly under the room.
TEST(LightSwitches, ATappedSwitchDimsThenBrightensItsLampsWithTheirSoundsAndFindsItsArea) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(kRooms));
    f.Step();
    auto* sw = Get<LightSwitch>(f, "area-room: Study/Wall/Switch");
    auto* lamp = Get<Light>(f, "area-room: Study/Lamp");
    EXPECT_EQ(sw->Area.Get(), Get<Area>(f, "area-room: Study"));
    EXPECT_FLOAT_EQ(sw->FullIntensity, 0.6f);
    EXPECT_FLOAT_EQ(lamp->Intensity, 0.6f);
    EventLog events;
    sw->Toggle();
    EXPECT_FALSE(sw->LightsOn());
    EXPECT_FLOAT_EQ(lamp->Intensity, 0.05f);
    sw->Toggle();
    EXPECT_TRUE(sw->LightsOn());
    EXPECT_FLOAT_EQ(lamp->Intensity, 0.6f);
    // Comparing the whole list checks the order as well as the number: off first, then on, with
    // nothing extra in between.
    EXPECT_EQ(events.names, (std::vector<std::string>{std::string(GameEvents::EnvironmentLightsOff),
                                                      std::string(GameEvents::EnvironmentLightsOn)}));
    sw->SetLightsOn(true);  // the same value: nothing
    // Passing false still dims the lamp to 0.05 but leaves the count at two events, so this way of
    // switching off is silent.
    sw->TurnOffLights(false);
    EXPECT_EQ(events.names.size(), 2u);
    EXPECT_FLOAT_EQ(lamp->Intensity, 0.05f);
}

// Two separate properties are at work here: the area decides whether the Light is enabled, the
// switch decides only its Intensity. Mixing them would let a switch light up a room that the area
// has darkened.
TEST(LightSwitches, ASwitchInADarkAreaSetsItsLampsBrightnessWithoutLightingThemUntilTheAreaIsLit) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(kRooms));
    f.Step();
    auto* area = Get<Area>(f, "area-room: Study");
    auto* sw = Get<LightSwitch>(f, "area-room: Study/Wall/Switch");
    auto* lamp = Get<Light>(f, "area-room: Study/Lamp");
    area->SetLightsEnabled(false);
    ASSERT_FALSE(lamp->Enabled());
    // The two toggles take the intensity from 0.6 to 0.05 and back to 0.6. Ending on the
    // relighting one matters, since that is where a switch could wrongly enable the lamp.
    sw->Toggle();
    sw->Toggle();
    EXPECT_FALSE(lamp->Enabled()) << "relighting switched it off";
    EXPECT_FLOAT_EQ(lamp->Intensity, 0.6f);
    area->SetLightsEnabled(true);
    EXPECT_TRUE(lamp->Enabled());
    // In a lit area the off position still leaves the Light enabled, at 0.05.
    sw->Toggle();
    EXPECT_TRUE(lamp->Enabled());
    EXPECT_FLOAT_EQ(lamp->Intensity, 0.05f);
}

// Both switches start on and get the same call, so the room they belong to is what tells them
// apart. The single event shows that the study's switch neither dimmed nor announced anything.
TEST(LightSwitches, TheLightCheckDimsOnlyTheFrontClosetsLamps) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(kRooms));
    f.Step();
    EventLog events;
    Get<LightSwitch>(f, "area-room: Study/Wall/Switch")->LightCheck();
    Get<LightSwitch>(f, "area-room: Front Closet/Closet Switch")->LightCheck();
    EXPECT_TRUE(Get<LightSwitch>(f, "area-room: Study/Wall/Switch")->LightsOn());
    EXPECT_FALSE(Get<LightSwitch>(f, "area-room: Front Closet/Closet Switch")->LightsOn());
    EXPECT_FLOAT_EQ(Get<Light>(f, "area-room: Front Closet/Bulb")->Intensity, 0.05f);
    EXPECT_EQ(events.Count(GameEvents::EnvironmentLightsOff), 1u);
}

TEST(FlickerLights, TheBrightnessStaysBetweenItsStartAndTheTargetRangeAtAnyFrameRate) {
    // The starts lie below, inside and above the target range of 0.5 to 0.85, and the frame rates
    // vary how far one step may carry the brightness.
    for (float fps : {10.0f, 24.0f, 60.0f}) {
        for (float start : {0.1f, 0.7f, 1.5f}) {
            SCOPED_TRACE(std::to_string(fps) + " fps, starting at " + std::to_string(start));
            vovo::test::SceneFixture f(1.0f / fps);
            ASSERT_TRUE(f.LoadText(R"([{"name": "Lamp", "components": [
                {"type": "Light", "Type": "Point"}, {"type": "FlickerLight"}]}])"));
            auto* light = Get<Light>(f, "Lamp");
            light->Intensity = start;
            // The allowed band stretches to take in the start: 0.1 gives 0.1 to 0.85, 0.7 gives
            // 0.5 to 0.85, and 1.5 gives 0.5 to 1.5.
            float lo = std::min(start, 0.5f), hi = std::max(start, 0.85f);
            // These begin outside every band in reverse order, so the first reading replaces both.
            float seenLo = 10, seenHi = -10;
            // Twenty simulated seconds at each rate: 200 frames at 10 fps, 1200 at 60.
            for (int i = 0; i < static_cast<int>(fps * 20); ++i) {
                f.Step();
                seenLo = std::min(seenLo, light->Intensity);
                seenHi = std::max(seenHi, light->Intensity);
            }
            EXPECT_GE(seenLo, lo - 1e-5f);
            EXPECT_LE(seenHi, hi + 1e-5f);
            EXPECT_LT(seenHi - seenLo, hi - lo + 1e-5f);
            // A light stuck at its start would pass the limits above, so some movement is demanded
            // too.
            EXPECT_GT(seenHi - seenLo, 0.05f) << "it wanders";
        }
    }
}

// A boss on the stage floor, two lights in the rig: one above him, one above bare floor.
constexpr const char* kStage = R"([
  {"name": "Stage Floor", "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "Size": [40, 1, 40]}, {"type": "FloorSurface"}]},
  {"name": "Zone 2 Script", "components": [{"type": "HighSchoolZone2Level"}]},
  {"name": "Vovo", "position": [0, 0, -10],
   "components": [{"type": "CapsuleCollider", "Center": [0, 1, 0]}, {"type": "BaseCharacter", "IsPlayerControlled": true},
                  {"type": "Vovo"}]},
  {"name": "Patroclaus", "position": [0, 0, 0],
   "components": [{"type": "CapsuleCollider", "Center": [0, 1, 0], "Radius": 0.6, "Height": 2},
                  {"type": "BaseCharacter", "IsEnemy": true, "Health": 50}, {"type": "Patroclaus"}]},
  {"name": "Light Over Boss", "position": [0, 5, 0],
   "components": [{"type": "BoxCollider", "Size": [0.6, 0.6, 0.6]}, {"type": "Rigidbody", "IsKinematic": true},
                  {"type": "StageLight"}],
   "children": [{"name": "Spot", "components": [{"type": "Light", "Type": "Spot", "Intensity": 3}]}]},
  {"name": "Light Over Floor", "position": [8, 5, 0],
   "components": [{"type": "BoxCollider", "Size": [0.6, 0.6, 0.6]}, {"type": "Rigidbody", "IsKinematic": true},
                  {"type": "StageLight"}],
   "children": [{"name": "Spot", "components": [{"type": "Light", "Type": "Spot"}]}]},
  {"name": "Sparks", "components": [{"type": "ParticleEffect", "PlayOnStart": false}]},
  {"name": "Game", "components": [{"type": "GameManager"}]}
])";

// Goes through three stages: the light as set up, a release that is refused, and a release that is
// allowed. The second light, eight units to the side, shows what a fall does when it meets only
// the floor.
TEST(StageLights, ALightDroppedOnPatroclausRevealsHimAndHurtsHimOnceAndOneOnTheFloorOnlyGoesOut) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(kStage));
    // The zone script parks the boss off stage until the change; put him back under the rig.
    f.Find("Patroclaus")->GetTransform().SetPosition(Vec3(0));
    f.StepSeconds(0.6f);
    auto* overBoss = Get<StageLight>(f, "Light Over Boss");
    auto* overFloor = Get<StageLight>(f, "Light Over Floor");
    auto* spot = Get<Light>(f, "Light Over Boss/Spot");
    // The scene asks for an intensity of 3, so reading 1 shows that StageLight sets up its child
    // spot itself instead of keeping the authored value.
    EXPECT_FLOAT_EQ(spot->SpotAngle, 40);
    EXPECT_FLOAT_EQ(spot->Intensity, 1);
    EXPECT_TRUE(spot->Lights(11));
    EXPECT_FALSE(spot->Lights(0));
    auto* sparks = Get<ParticleEffect>(f, "Sparks");

    EventLog events;
    overBoss->Release(sparks);  // the script does not allow it yet
    // A free fall at 9.8 would cover about 1.2 units in this half second, so a height still within
    // 0.0001 of 5 means the light never let go.
    f.StepSeconds(0.5f);
    EXPECT_FALSE(overBoss->released);
    EXPECT_NEAR(f.Find("Light Over Boss")->GetTransform().Position().y, 5, 1e-4);

    Get<HighSchoolZone2Level>(f, "Zone 2 Script")->AllowLightDrop = true;
    // Made invisible just before the drop, so that finding him visible afterwards can be put down
    // to the hit.
    Get<Patroclaus>(f, "Patroclaus")->IsInvisible = true;
    overBoss->Release(sparks);
    // The repeated call must do nothing: three releases on two lights give two dropping events.
    overBoss->Release(sparks);
    overFloor->Release(sparks);
    EXPECT_EQ(events.Count(GameEvents::EnvironmentLightDropping), 2u);
    // The tilt is read before any frame runs, so it comes from Release itself and not from a
    // collision. It must lie between 2 and 5 degrees.
    float tilt = f.Find("Light Over Boss")->GetTransform().EulerAngles().x;
    EXPECT_GE(tilt, 2 - 1e-3);
    EXPECT_LE(tilt, 5 + 1e-3);
    f.StepSeconds(4);

    auto* boss = Get<BaseCharacter>(f, "Patroclaus");
    // One hit takes 10 from 50. A light that counted its contact twice would leave 30.
    EXPECT_EQ(boss->Health, 40);
    EXPECT_FALSE(Get<Patroclaus>(f, "Patroclaus")->IsInvisible);
    EXPECT_FALSE(spot->Enabled());
    EXPECT_FALSE(Get<Light>(f, "Light Over Floor/Spot")->Enabled());
    ASSERT_TRUE(overBoss->explosion && overFloor->explosion);
    EXPECT_EQ(overBoss->explosion->GetTransform().Parent(), f.Find("Light Over Boss"));
    EXPECT_TRUE(overBoss->explosion->IsPlaying());
    EXPECT_TRUE(overFloor->explosion->IsPlaying());
    // The floor's top is at 0 and the light's box is 0.6 high, so a fallen light rests with its
    // centre well under 1.
    EXPECT_LT(f.Find("Light Over Floor")->GetTransform().Position().y, 1);
}

// The raised pose is not the authored one: a field placed at height 0 stands at -10, and its
// lowered pose is 70 further down, at -80.
TEST(ForceFields, ALoweredFieldRestsSeventyBelowItsRaisedPoseAndAReversalTurnsBackFromWhereItIs) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(
        f.LoadText(R"([{"name": "Field", "position": [3, 0, 4], "components": [{"type": "ForceField"}]}])"));
    f.Step();
    auto* field = Get<ForceField>(f, "Field");
    Transform& t = f.Find("Field")->GetTransform();
    EXPECT_EQ(field->startPosition, Vec3(3, -10, 4));
    f.Step(3);
    EXPECT_FALSE(field->updateCheck) << "raised already";
    field->Lower();
    // The sink must end between 4.5 and 4.8 seconds, which is about 15 units a second over the 70.
    f.StepSeconds(4.5f);
    EXPECT_GT(t.Position().y, -80);
    f.StepSeconds(0.3f);
    // Compared exactly, so the field has to finish on its end pose and not part of a frame beyond
    // it.
    EXPECT_EQ(t.Position(), Vec3(3, -80, 4));
    EXPECT_FALSE(field->updateCheck);

    field->Raise();
    // Rising is slower than sinking: five seconds cover only 30 of the 70 units, from -80 to -50.
    f.StepSeconds(5);
    float halfway = t.Position().y;
    EXPECT_NEAR(halfway, -50, 0.2f);
    // Turned round in mid-rise, the field may move less than one unit in the next frame. A jump to
    // either end would show at once, as they are 30 and 40 units away.
    field->Toggle();
    f.Step();
    EXPECT_LT(t.Position().y, halfway);
    EXPECT_GT(t.Position().y, halfway - 1);
}

// The obstacle follows the field's state: enabled while raised and still, disabled from the start
// of the sinking until the rise is over.
TEST(ForceFields, ARaisedFieldBarsPathsAcrossItUntilItStartsToSinkAndAgainOnceRisenAndStill) {
    vovo::test::SceneFixture f;
    // The field is authored at height 10 so that its raised pose, 10 lower, meets the floor's top
    // at 0. Its obstacle is 40 wide on a floor of 30, which leaves no way round the end.
    ASSERT_TRUE(f.LoadText(R"([
      {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "Size": [30, 1, 30]}]},
      {"name": "Field", "position": [0, 10, 0],
       "components": [{"type": "NavObstacle", "Size": [40, 4, 0.4]}, {"type": "ForceField", "sinkHeight": 8}]}
    ])"));
    // Both ends are first snapped to the mesh within one unit. Only a Complete path counts, so one
    // that stops at the barrier reads as barred.
    auto across = [] {
        Vec3 a, b;
        std::vector<Vec3> corners;
        return Navigation::SamplePosition({0, 0, -8}, 1, a) && Navigation::SamplePosition({0, 0, 8}, 1, b) &&
               Navigation::CalculatePath(a, b, &corners) == PathStatus::Complete;
    };
    f.Step(3);
    auto* field = Get<ForceField>(f, "Field");
    auto* obstacle = f.Find("Field")->GetComponent<NavObstacle>();
    EXPECT_FALSE(across()) << "the raised field bars the floor";

    field->broken = true;  // the way the zone 6 script lowers it
    // Writing the two flags goes round Lower(), so the field's own update has to notice the
    // sinking and disable the obstacle.
    field->updateCheck = true;
    f.Step(2);
    EXPECT_TRUE(field->updateCheck) << "still sinking";
    EXPECT_FALSE(obstacle->Enabled());
    EXPECT_TRUE(across());

    field->Raise();
    f.Step(2);
    EXPECT_FALSE(obstacle->Enabled()) << "no hole while it rises";
    // The field had sunk for only two frames, so three seconds are ample for it to come back up
    // and stop.
    f.StepSeconds(3);
    EXPECT_FALSE(field->updateCheck);
    EXPECT_TRUE(obstacle->Enabled());
    f.Step();
    EXPECT_FALSE(across());
}

// The hero enters, leaves and enters again before the delay is over, and the field must still go
// up just once.
TEST(ForceFields, TheTriggerLowersTheFieldAtStartAndRaisesItWithTheWallAfterItsDelayOnTheHerosFirstEntry) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(R"([
      {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "Size": [40, 1, 40]}]},
      {"name": "Vovo", "position": [0, 0, -10],
       "components": [{"type": "CapsuleCollider", "Center": [0, 1, 0]}, {"type": "BaseCharacter", "IsPlayerControlled": true},
                      {"type": "Vovo"}]},
      {"name": "Field", "position": [0, 0, 10], "components": [{"type": "ForceField"}]},
      {"name": "surface-wall: Force_Field", "components": [{"type": "MeshRenderer", "enabled": false}]},
      {"name": "Shield Trigger", "position": [0, 1, 0],
       "components": [{"type": "BoxCollider", "IsTrigger": true, "Size": [4, 2, 4]}, {"type": "ForceFieldTrigger", "Delay": 1}]},
      {"name": "Game", "components": [{"type": "GameManager"}]}
    ])"));
    f.Step();
    auto* field = Get<ForceField>(f, "Field");
    EXPECT_TRUE(field->broken);
    EventLog events;
    Transform& hero = f.Find("Vovo")->GetTransform();
    // The trigger reaches two units from the origin along x and z, so the hero is inside it at z 0
    // and well outside at z -10.
    hero.SetPosition({0, 0, 0});
    f.Step(2);
    hero.SetPosition({0, 0, -10});
    f.Step(2);
    hero.SetPosition({0, 0, 0});
    // At 60 frames a second the four frames since the first entry add about 0.07, so roughly 0.97
    // of the one-second delay has passed. The 0.2 that follows carries it over.
    f.StepSeconds(0.9f);
    EXPECT_TRUE(Get<ForceFieldTrigger>(f, "Shield Trigger")->Triggered);
    EXPECT_TRUE(field->broken);
    f.StepSeconds(0.2f);
    EXPECT_FALSE(field->broken);
    EXPECT_TRUE(Get<MeshRenderer>(f, "surface-wall: Force_Field")->Enabled());
    // Leaves time for a second raise to show itself, had the second entry started one.
    f.StepSeconds(3);
    EXPECT_EQ(events.Count(GameEvents::EnvironmentShieldGoingUp), 1u);
}

TEST(ForceFields, ABeamScrollsItsTextureAndOnceLiftedFliesUpToTenThousand) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(
        R"([{"name": "Beam", "components": [{"type": "MeshRenderer"}, {"type": "ForceFieldBeam"}]}])"));
    f.StepSeconds(2);
    auto* r = Get<MeshRenderer>(f, "Beam");
    // Half a texture in two seconds is a scroll of 0.25 a second, downwards in y.
    EXPECT_NEAR(r->TextureOffset().y, -0.5f, 0.02f);
    EXPECT_EQ(f.Find("Beam")->GetTransform().Position().y, 0);
    Get<ForceFieldBeam>(f, "Beam")->Lift();
    f.StepSeconds(1);
    EXPECT_NEAR(f.Find("Beam")->GetTransform().Position().y, 50, 1);
    // At 50 units a second the climb to 10000 takes 200 seconds, and 201 have now passed. Without
    // a stop the beam would be near 10050. The upper limit of 10001 leaves room for one frame's
    // overshoot, about 0.83 at 60 fps.
    f.StepSeconds(200);
    float top = f.Find("Beam")->GetTransform().Position().y;
    EXPECT_GE(top, 10000);
    EXPECT_LT(top, 10001);
}

}  // namespace
