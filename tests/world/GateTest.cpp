/*
 * Plays door gates through their whole life, first in a small scene built from JSON text and then
 * in the dark room of a full level. A gate shuts and locks the doors near it about a second after
 * the scene starts. Breaking it frees the way at once, while the sinking and the unlocking follow
 * over later frames, so the tests step the simulation by measured times between checks. Key
 * counts, scene records, the save file and the starting position outlive a single scene, so the
 * tests set or clear them around each load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "core/flow/GameUtils.h"
#include "core/save/SaveState.h"
#include "core/save/SceneState.h"
#include "interface/inventory/Inventory.h"
#include "platform/core/Files.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"
#include "tests/world/LevelScene.h"
#include "world/doors/Door.h"
#include "world/doors/DoorBarricade.h"

using namespace platform;
using vovo::test::EventLog;
using vovo::test::Get;

namespace {

// A hall with two classroom doors behind a green gate, one far door behind a temporary gate, and the
// hero.
std::string GateScene(bool breakOnStart = false) {
    // The raw literal is closed and reopened around breakOnStart because JSON needs the bare word
    // true or false there. Green Gate spans x -3 to 3 with the classroom doors 1 m behind it; the
    // far door is about 14 m from its centre and 2 m from Boss Gate, so each gate has its own
    // doors.
    return std::string(R"({
  "settings": {"navigation": {"walkableLayers": ["Default"]}},
  "objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "Size": [40, 1, 40]}]},
    {"name": "door: room 1", "layer": "Props", "position": [-1, 1, 1],
     "components": [{"type": "BoxCollider", "Size": [1.5, 2, 0.1]}, {"type": "Door"}]},
    {"name": "door: room 2", "layer": "Props", "position": [1, 1, 1],
     "components": [{"type": "BoxCollider", "Size": [1.5, 2, 0.1]}, {"type": "Door"}]},
    {"name": "door: far", "layer": "Props", "position": [10, 1, 10],
     "components": [{"type": "BoxCollider", "Size": [1.5, 2, 0.1]}, {"type": "Door"}]},
    {"name": "Green Gate", "layer": "Props", "position": [0, 1, 0],
     "components": [{"type": "BoxCollider", "Size": [6, 2, 0.5]},
                    {"type": "NavObstacle", "Size": [6, 2, 0.5]},
                    {"type": "MeshRenderer", "Mesh": "Box"},
                    {"type": "DoorBarricade", "KeyColor": "Green", "BreakOnStart": )") +
           (breakOnStart ? "true" : "false") + R"(}],
     "children": [{"name": "Bars", "components": [{"type": "MeshRenderer", "Mesh": "Box"}]}]},
    {"name": "Boss Gate", "layer": "Props", "position": [10, 1, 8],
     "components": [{"type": "BoxCollider", "Size": [3, 2, 0.5]},
                    {"type": "DoorBarricade", "Temporary": true, "BreakOnStart": true}]},
    {"name": "Vovo", "layer": "Characters", "position": [0, 0, -8],
     "components": [{"type": "CapsuleCollider", "Center": [0, 1, 0], "Radius": 0.4, "Height": 2},
                    {"type": "NavAgent", "Speed": 4}, {"type": "BaseCharacter", "IsPlayerControlled": true},
                    {"type": "Vovo"}]},
    {"name": "Walker", "layer": "Characters", "position": [-15, 0, -15],
     "components": [{"type": "CapsuleCollider", "Center": [0, 1, 0], "Radius": 0.4, "Height": 2},
                    {"type": "NavAgent", "Speed": 3.5}, {"type": "BaseCharacter"}]},
    {"name": "Game", "components": [{"type": "GameManager"}]}
  ]
})";
}

class Gates : public ::testing::Test {
protected:
    // KeyCounts is static and outlasts a scene. Clearing it before and after keeps one test's
    // pieces from breaking the next one's gate.
    void SetUp() override { Inventory::KeyCounts.clear(); }
    void TearDown() override { Inventory::KeyCounts.clear(); }
    Door* DoorNamed(const std::string& name) { return Get<Door>(f, name); }
    DoorBarricade* Gate() { return Get<DoorBarricade>(f, "Green Gate"); }
    vovo::test::SceneFixture f;
};

TEST_F(Gates, AGateLocksTheDoorsAroundItAndClosesAnOpenOneWithItsSound) {
    ASSERT_TRUE(f.LoadText(GateScene(), "HighSchool_Zone1"));
    f.Step();
    // Opened before the log exists, so the single close event counted below comes from the gate
    // shutting this door; room 1 is shut already and adds none.
    DoorNamed("door: room 2")->OpenClockwise(false);
    EventLog events;
    // With the first frame included, the two waits straddle one second: at about 0.92 s nothing is
    // locked yet, at about 1.07 s both doors are.
    f.StepSeconds(0.9f);
    EXPECT_FALSE(DoorNamed("door: room 1")->Locked);
    f.StepSeconds(0.15f);
    for (const char* name : {"door: room 1", "door: room 2"}) {
        EXPECT_TRUE(DoorNamed(name)->Locked) << name;
        EXPECT_FALSE(DoorNamed(name)->IsOpen()) << name;
    }
    EXPECT_EQ(Gate()->Doors.size(), 2u);
    // Boss Gate breaks on start, and such a gate frees its doors a tenth of a second after the
    // first second, so by about 1.27 s the far door has to be unlocked.
    f.StepSeconds(0.2f);
    EXPECT_FALSE(DoorNamed("door: far")->Locked);  // its own gate lies sunk
    EXPECT_EQ(events.Count(GameEvents::EnvironmentHsDoorClose), 1u);
    // Looking again lists each door once.
    Gate()->FindDoors();
    EXPECT_EQ(Gate()->Doors.size(), 2u);
}

TEST_F(Gates, ThreePiecesOfItsColourBreakItItSinksAndItsDoorsUnlockATenthLater) {
    ASSERT_TRUE(f.LoadText(GateScene(), "HighSchool_Zone1"));
    // Passes the second after which the gate locks its doors, so the log started next holds only
    // what BreakDown causes.
    f.StepSeconds(1.2f);
    EventLog events;
    // Two of its own colour are one short, and five red ones do not make up for it: the call
    // writes its log line, raises no event and leaves the collider on.
    Inventory::KeyCounts[KeyColor::Green] = 2;
    Inventory::KeyCounts[KeyColor::Red] = 5;
    Gate()->BreakDown();
    EXPECT_TRUE(f.Log().Contains("Not enough Green keys", LogLevel::Debug));
    EXPECT_EQ(events.names.size(), 0u);
    EXPECT_TRUE(f.Find("Green Gate")->GetComponent<BoxCollider>()->Enabled());

    Inventory::KeyCounts[KeyColor::Green] = 3;
    Gate()->BreakDown();
    EXPECT_EQ(events.Count(GameEvents::EnvironmentGateOpening), 1u);
    EXPECT_EQ(Inventory::KeyCounts[KeyColor::Green], 3);  // the pieces are kept
    // Collider and obstacle go off within the call, before a frame has run, so the way is free
    // while the gate is still sinking. The doors alone wait for the tenth of a second.
    EXPECT_FALSE(f.Find("Green Gate")->GetComponent<BoxCollider>()->Enabled());
    EXPECT_FALSE(f.Find("Green Gate")->GetComponent<NavObstacle>()->Enabled());
    EXPECT_TRUE(DoorNamed("door: room 1")->Locked);
    f.StepSeconds(0.12f);
    EXPECT_FALSE(DoorNamed("door: room 1")->Locked);
    EXPECT_FALSE(DoorNamed("door: room 2")->Locked);
    EXPECT_FALSE(DoorNamed("door: room 1")->IsOpen());  // unlocked, still shut
    f.StepSeconds(1.2f);
    // The gate's centre starts at y 1 and drops by 7, so it rests at -6, which it has reached 1.32
    // s after breaking.
    EXPECT_FLOAT_EQ(f.Find("Green Gate")->GetTransform().Position().y, 1 - 7);
    Gate()->BreakDown();  // already down: no second event
    EXPECT_EQ(events.Count(GameEvents::EnvironmentGateOpening), 1u);
}

TEST_F(Gates, AGateSetToBreakOnStartIsInvisibleForASecondThenLiesSunkAndItsDoorsUnlock) {
    ASSERT_TRUE(f.LoadText(GateScene(true), "HighSchool_Zone1"));
    f.Step();
    // The renderer checked belongs to the child, which shows that hiding the gate reaches the
    // objects under it.
    auto* bars = f.Find("Green Gate/Bars")->GetComponent<MeshRenderer>();
    EXPECT_FALSE(bars->Enabled());
    EXPECT_FALSE(f.Find("Green Gate")->GetComponent<BoxCollider>()->Enabled());
    // SetUp emptied the key counts, so breaking on start asks for no pieces. When the renderers
    // come back the gate is already at its lowest, yet its doors stay locked for a further tenth.
    f.StepSeconds(1.02f);
    EXPECT_TRUE(bars->Enabled());
    EXPECT_FLOAT_EQ(f.Find("Green Gate")->GetTransform().Position().y, 1 - 7);
    EXPECT_TRUE(DoorNamed("door: room 1")->Locked);
    f.StepSeconds(0.12f);
    EXPECT_FALSE(DoorNamed("door: room 1")->Locked);
}

TEST_F(Gates, APathGoesAroundAStandingGateAndThroughItsPlaceOnceItIsDown) {
    ASSERT_TRUE(f.LoadText(GateScene(), "HighSchool_Zone1"));
    f.StepSeconds(1.2f);
    auto* agent = Get<NavAgent>(f, "Walker");
    // Warping to the same spot makes the readings comparable, the straight line being 10 m each
    // time. The length is read after three frames, so that a changed obstacle and the new path
    // have taken effect.
    auto pathLength = [&] {
        agent->Warp({0, 0, -5});
        agent->SetDestination({0, 0, 5});
        f.Step(3);
        return agent->RemainingDistance();
    };
    float around = pathLength();
    // The 3.4 is half the gate's 6 m plus the walker's 0.4 m radius. Each leg is then about 6.05 m
    // and the whole way about 12.1 m, well above the limit of 11.
    EXPECT_GT(around, 11);  // about 2 x sqrt(3.4^2 + 5^2)
    Inventory::KeyCounts[KeyColor::Green] = 3;
    Gate()->BreakDown();
    float through = pathLength();
    EXPECT_LT(through, 10.5f);
    // SetUp raises the broken gate again in the running scene, and the route has to lengthen
    // without a reload.
    Gate()->SetUp();
    EXPECT_GT(pathLength(), 11);
}

TEST_F(Gates, AWalkerAlreadyOnHisWayTurnsAsideWhenTheGateRisesInFrontOfHim) {
    ASSERT_TRUE(f.LoadText(GateScene(), "HighSchool_Zone1"));
    f.StepSeconds(1.2f);
    Inventory::KeyCounts[KeyColor::Green] = 3;
    Gate()->BreakDown();
    f.StepSeconds(1.5f);
    auto* agent = Get<NavAgent>(f, "Walker");
    agent->Warp({0, 0, -6});
    ASSERT_TRUE(agent->SetDestination({0, 0, 6}));
    // At speed 3.5 he covers at most 1.75 m in this half second, so he is no nearer than z -4.25
    // when the gate rises and still has room to turn.
    f.StepSeconds(0.5f);
    Gate()->SetUp();
    // Only frames in which he crosses the gate's line count: z within 0.3 of 0, the gate's half
    // thickness being 0.25. An x beyond 3 means he cleared its end; if he never crossed, widest
    // would stay 0 and the check would fail as well.
    float widest = 0;
    for (int i = 0; i < 60 * 6; ++i) {
        f.Step();
        Vec3 p = f.Find("Walker")->GetTransform().Position();
        if (std::abs(p.z) < 0.3f) widest = std::max(widest, std::abs(p.x));
    }
    EXPECT_GT(widest, 3);  // around the gate's end, not through it
    EXPECT_GT(f.Find("Walker")->GetTransform().Position().z, 5);
}

TEST_F(Gates, OnEntryAGateNearTheArrivalIsRemovedWithItsDoorsOpenAndAFartherOneStands) {
    struct Case {
        // The gate stands at the origin, so the arrivals are 3 m and 8 m from it, one on each side
        // of the distance that decides its removal.
        Vec3 Arrival;
        bool Stands;
    } cases[] = {{{0, 0, -3}, false}, {{0, 0, -8}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stands ? "far" : "near");
        vovo::test::SceneFixture g;
        SceneState record;
        record.SceneName = "HighSchool_Zone1";
        record.EnabledBarricades = {"Green Gate"};
        record.ClosedDoors = {"door: room 1", "door: room 2", "door: far"};
        record.LockedDoors = {"door: room 1", "door: room 2", "door: far"};
        // Record and arrival have to be in place before LoadText, because the scene takes them up
        // as it starts. The record lists the gate as standing while the scene text says
        // BreakOnStart, so the farther case shows that the record wins.
        SceneState::Save(record);
        GameManager::StartingCharacterPosition = c.Arrival;
        ASSERT_TRUE(g.LoadText(GateScene(true), "HighSchool_Zone1"));
        g.StepSeconds(1.5f);
        // Inactive objects are included because the removed gate is switched off, not destroyed.
        // The scene holds two barricades, and the checks need the one found to be Green Gate,
        // which is listed first.
        Object* gate = &g.World().FindObjectOfType<DoorBarricade>(true)->GetObject();
        EXPECT_EQ(gate->ActiveSelf(), c.Stands);
        EXPECT_EQ(g.Find("door: room 1")->GetComponent<Door>()->Locked, c.Stands);
        EXPECT_EQ(g.Find("door: room 2")->GetComponent<Door>()->Locked, c.Stands);
        if (c.Stands) {
            EXPECT_FALSE(gate->GetComponent<DoorBarricade>()->BreakOnStart);
            EXPECT_FLOAT_EQ(gate->GetTransform().Position().y, 1);
        }
        EXPECT_TRUE(g.Find("Boss Gate"));  // temporary gates keep their scene setting
    }
}

TEST_F(Gates, TheSceneRecordListsStandingGatesAndTheDoorsByState) {
    ASSERT_TRUE(f.LoadText(GateScene(), "HighSchool_Zone1"));
    f.StepSeconds(1.2f);
    // Boss Gate has sunk by now and freed this door, which gives the record an open door beside
    // the closed ones.
    DoorNamed("door: far")->OpenClockwise(false);
    SceneState record;
    GameManager::SaveDoorsState(record);
    EXPECT_EQ(record.EnabledBarricades, std::vector<std::string>{"Green Gate"});  // never the temporary one
    EXPECT_EQ(record.OpenDoors, std::vector<std::string>{"door: far"});
    // A door is listed as either open or closed, while locked is a list of its own, so the two
    // room doors appear twice. Comparing vectors checks the order too.
    EXPECT_EQ(record.ClosedDoors, (std::vector<std::string>{"door: room 1", "door: room 2"}));
    EXPECT_EQ(record.LockedDoors, (std::vector<std::string>{"door: room 1", "door: room 2"}));
}

// Zone 6's dark room as the game ships it: its blue gate lies sunk until the hero first walks into
// the room, then rises behind him, locks the door and the game is saved 3 s later. He holds the blue
// pieces that broke zone 5's gate, so the gate never shuts him in.
class DarkRoomGate : public ::testing::Test {
protected:
    static constexpr const char* kGate = "area-room: Dark_Room_MediaWing/gate: Dark Room";
    static constexpr const char* kDoor = "Doors/door: Dark_Room_MediaWing";
    static inline const Vec3 kInside{44, -20, 164.5f};
    static inline const Vec3 kHall{60, -20, 164.5f};

    void SetUp() override {
        Inventory::KeyCounts.clear();
        Load();
        // Given here and not in Load, so that a test calling Load a second time sees only the
        // pieces the save brings back.
        Inventory::KeyCounts[KeyColor::Blue] = 3;  // zone 5's gate took three
    }
    void TearDown() override { Inventory::KeyCounts.clear(); }
    void Load() {
        vovo::test::LoadLevel(f, "HighSchool_Zone6");
        f.StepSeconds(2.5f);
    }
    DoorBarricade* Gate() { return Get<DoorBarricade>(f, kGate); }
    Door* TheDoor() { return Get<Door>(f, kDoor); }
    // Judged by the collider, which switches at once, so the answer is right even while the gate
    // is still moving; Height follows the movement itself.
    bool Stands() { return f.Find(kGate)->GetComponent<BoxCollider>()->Enabled(); }
    float Height() { return f.Find(kGate)->GetTransform().Position().y; }
    void Walk(const Vec3& to) {
        // He is placed at the spot without travelling there; the two frames after it give the room
        // time to notice him.
        vovo::test::PutHeroAt(f, to);
        f.Step(2);
    }
    vovo::test::SceneFixture f;
};

TEST_F(DarkRoomGate, ItRisesBehindTheHerosFirstEntryLocksTheDoorAndTheGameIsSavedThreeSecondsLater) {
    EXPECT_FALSE(Stands());
    EXPECT_FALSE(TheDoor()->Locked);
    const float sunk = Height();
    // With any earlier file gone, one found later must have been written after this entry.
    Files::Delete(SaveState::FilePath());
    EventLog events;
    Walk(kInside);
    EXPECT_EQ(events.Count(GameEvents::EnvironmentGateOpening), 1u);
    EXPECT_TRUE(f.Log().Contains("Setting up barricade gate: Dark Room", LogLevel::Debug));
    EXPECT_TRUE(Stands());
    f.StepSeconds(0.15f);
    EXPECT_TRUE(TheDoor()->Locked);
    EXPECT_FALSE(TheDoor()->IsOpen());
    f.StepSeconds(1.5f);
    EXPECT_FLOAT_EQ(Height(), sunk + 7);  // risen to where it stands
    // Walking out and in again raises nothing more.
    Walk(kHall);
    Walk(kInside);
    EXPECT_EQ(events.Count(GameEvents::EnvironmentGateOpening), 1u);
    // About 1.75 s have passed since he entered, too early for the save. The next 1.5 s bring it
    // to about 3.25 s, just past the delay.
    EXPECT_FALSE(Files::Exists(SaveState::FilePath()));
    f.StepSeconds(1.5f);
    EXPECT_TRUE(Files::Exists(SaveState::FilePath()));

    // The fight's temporary gates fall without keys when its bosses are beaten; the key gate stands.
    GameUtils::BreakDownTemporaryBarricades();
    // One event from the gate's rise and one from each of the three temporary gates make four; the
    // key gate falling too would make five.
    EXPECT_EQ(events.Count(GameEvents::EnvironmentGateOpening), 4u);
    for (const char* name :
         {"Gates/Temporary Gate: Garage", "Gates/Temporary Gate: Yard Door", "Gates/Temporary Gate: Office"})
        EXPECT_TRUE(Get<DoorBarricade>(f, name)->IsBroken()) << name;
    f.StepSeconds(0.15f);
    EXPECT_TRUE(Stands());
    EXPECT_TRUE(TheDoor()->Locked);
}

TEST_F(DarkRoomGate, AGameContinuedFromTheSaveInsideTheRoomStillOpensTheWayOut) {
    Walk(kInside);
    f.StepSeconds(3.5f);
    ASSERT_TRUE(Files::Exists(SaveState::FilePath()));
    // Emptied so that the three blue pieces expected after loading can only come from the save.
    // Without them the tap on the gate further down could not break it.
    Inventory::KeyCounts.clear();

    // Continued from the title: the hero is put where the save found him, and the records apply.
    GameManager::StartingCharacterPosition = SaveState::LoadSaveState()->LastPosition.ToVector3();
    Load();
    EXPECT_EQ(Inventory::KeyCounts[KeyColor::Blue], 3) << "the pieces come back with the game";
    EXPECT_TRUE(Stands());
    EXPECT_TRUE(TheDoor()->Locked);
    Vec3 hero = f.Find("Vovo")->GetTransform().Position();
    EXPECT_LT(hero.x, 48) << "the game goes on inside the room";

    f.StepSeconds(1);  // the camera has come round behind him
    EXPECT_FALSE(vovo::test::Walkable(hero, kHall)) << "shut in until he breaks the gate";
    vovo::test::TapAt(f, f.Find(kGate)->GetTransform().Position());
    EXPECT_FALSE(Stands());
    f.StepSeconds(0.5f);
    EXPECT_FALSE(TheDoor()->Locked);
    vovo::test::TapAt(f, TheDoor()->GetTransform().Position() + Vec3(0, 0.6f, -0.6f));
    f.StepSeconds(1);
    EXPECT_TRUE(TheDoor()->IsOpen());
    // His position is read afresh because hero still holds where he stood before the taps.
    EXPECT_TRUE(vovo::test::Walkable(f.Find("Vovo")->GetTransform().Position(), kHall));
}

}  // namespace
