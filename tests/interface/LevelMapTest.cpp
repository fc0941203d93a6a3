// The level map and vent travel between two zone scenes that share their vents: keys, markers of
// the discovered vents, taps that discover them, and trips within a zone and to the other zone.
#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "core/flow/BlackOutScreen.h"
#include "core/flow/GameManager.h"
#include "core/save/InventoryState.h"
#include "interface/hud/OkPrompt.h"
#include "interface/map/LevelMap.h"
#include "platform/navigation/NavAgent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tests/support/ContentFolder.h"
#include "tests/support/SceneFixture.h"
#include "world/doors/Door.h"

using namespace platform;
using vovo::test::ContentFolder;

namespace {

// Keys are built from a vent's distance, so moving this vent in the zone scenes changes its key
// and this text must follow.
const std::string kZone1Vent = "Vent Marker(Clone)63";  // (60, 0, 18): 62.64 from the origin
// The distance is exactly 50, since 30² + 40² = 2500, so no rounding is involved.
const std::string kZone2Vent = "Vent Marker(Clone)50";  // (-30, 0, 40)

// Hands the same folder back, so that it can be filled inside the member initializer that passes
// its path on.
ContentFolder& WithZones(ContentFolder& c) {
    c.AddFixture("HighSchool_Zone1", "flow-zone1");
    c.AddFixture("HighSchool_Zone2", "flow-zone2");
    return c;
}

struct Vents {
    // Must stay declared before the fixture: members are built in declaration order, and the
    // fixture's initializer fills this folder and reads its path.
    ContentFolder content;
    vovo::test::SceneFixture f{1.0f / 60, WithZones(content).Path()};

    // The default of 3 s runs past the 1.5 s at which markers take their discovered state. A
    // failed assertion here leaves this method alone; the calling test goes on.
    void Load(const std::string& scene, float settle = 3) {
        std::string error;
        ASSERT_TRUE(f.World().LoadScene(scene, &error)) << error;
        f.StepSeconds(settle);
    }
    // Looked up at each call, so it still finds the right map after a trip has replaced the scene.
    // A scene with a LevelMap must be loaded.
    LevelMap& Map() { return *FindObjectOfType<LevelMap>(); }
    Door& Vent(const std::string& name) { return *f.Find("Vents/" + name)->GetComponent<Door>(); }
    // Gives the first marker with the key, or null. When two vents share a key, the second one
    // cannot be reached this way.
    Object* Marker(const std::string& key) {
        for (auto& [k, marker] : Map().ventMarkers)
            if (k == key) return marker.Get();
        return nullptr;
    }
    BaseCharacter& Hero() { return *GameManager::CurrentPlayerCharacter.Get(); }
    BlackOutScreen& Screen() { return *FindObjectOfType<BlackOutScreen>(); }
    // Call it before Load, so that the record is there when the map places its markers. Hearts and
    // money differ from a new game's, which shows whether a later save overwrote them.
    void Discover(const std::vector<std::string>& keys) {
        InventoryState record;
        record.NumberOfHearts = 4;
        record.MoneyBalance = 12.5f;
        record.EnabledVents = keys;
        InventoryState::SaveInventoryState(record);
    }
    // The player's way: the vent's marker button, then the enter button.
    void Enter(const std::string& key) {
        Map().Show();
        Map().ShowVentUI();
        Object* marker = Marker(key);
        ASSERT_NE(marker, nullptr) << key;
        // The marker's click selects the vent, and the enter button then acts on that selection,
        // so the order matters.
        marker->GetComponent<Button>()->Click();
        Map().EnterVentButton->Click();
    }
};

// Height is left out; the checks concern where on the floor the hero stands.
void ExpectNearXZ(const Vec3& got, const Vec3& want) {
    EXPECT_NEAR(got.x, want.x, 0.05f);
    EXPECT_NEAR(got.z, want.z, 0.05f);
}

TEST(LevelMap, AVentsKeyIsTheMarkersNameAndItsDistanceRoundedHalvesToEven) {
    struct Case {
        Vec3 at;
        const char* key;
    };
    vovo::test::SceneFixture f;
    f.LoadText(
        R"([{"name": "Map", "components": [{"type": "LevelMap"}]}, {"name": "Vent", "components": [{"type": "Door"}]}])");
    auto* map = FindObjectOfType<LevelMap>();
    auto* door = FindObjectOfType<Door>();
    // 62.5 is the telling case: rounding halves up would give 63, while halves to even give 62.
    // For 63.5 both ways give 64. A distance of 0.4 still yields a key, with the number 0.
    for (const Case& c : std::vector<Case>{{{60, 0, 18}, "Vent Marker(Clone)63"},
                                           {{62.5f, 0, 0}, "Vent Marker(Clone)62"},
                                           {{0, 0, 63.5f}, "Vent Marker(Clone)64"},
                                           {{0, 0.4f, 0}, "Vent Marker(Clone)0"}}) {
        door->GetTransform().SetPosition(c.at);
        EXPECT_EQ(map->VentKey(*door), c.key);
    }
}

TEST(LevelMap, MarkersAppearForTheVentsTheInventoryRecordListsAndNoneWithoutARecord) {
    for (bool withRecord : {false, true}) {
        SCOPED_TRACE(withRecord ? "with a record" : "without one");
        Vents v;
        if (withRecord) v.Discover({kZone2Vent});
        // 0.45 s falls just before the markers are placed; the next 0.1 s reaches 0.55 s, and 1.05
        // s more reach 1.6 s, past the moment the discovered state is set.
        v.Load("HighSchool_Zone1", 0.45f);
        EXPECT_TRUE(v.Map().ventMarkers.empty());
        v.f.StepSeconds(0.1f);  // placed at 0.5 s, one per vent door, named by its key
        ASSERT_EQ(v.Map().ventMarkers.size(), 3u);
        Object* marker = v.Marker(kZone2Vent);
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->Name(), kZone2Vent);
        EXPECT_TRUE(marker->GetComponent<Image>()->Enabled());
        EXPECT_FALSE(v.Map().VentMarker->Enabled());  // the template stays hidden
        v.f.StepSeconds(1.05f);                       // the discovered state from 1.5 s on
        EXPECT_EQ(marker->ActiveSelf(), withRecord);
        // This vent is in neither run's record, so its marker stays off even when another vent is
        // known.
        EXPECT_FALSE(v.Marker(kZone1Vent)->ActiveSelf());
    }
}

// The tap changes only the discovered vents of the stored record: money and hearts gained since the
// last save are not written there.
TEST(LevelMap, ATapDiscoversAVentInTheStoredRecordOnlyAndATapOnAKnownVentOpensTheMap) {
    Vents v;
    v.Discover({kZone2Vent});
    v.Load("HighSchool_Zone1");
    auto* prompt = FindObjectOfType<OkPrompt>();
    GameManager::Current()->TapVent(v.Vent("Vent Zone1"));
    EXPECT_TRUE(prompt->isShowing);
    // Closed by hand, so that the later check can tell whether the second tap opens it again.
    prompt->HideAll(false);
    std::optional<InventoryState> record = InventoryState::LoadInventoryState();
    ASSERT_TRUE(record);
    // The new key goes behind the known ones, and the order of discovery is kept.
    EXPECT_EQ(record->EnabledVents, (std::vector<std::string>{kZone2Vent, kZone1Vent}));
    EXPECT_EQ(record->NumberOfHearts, 4);
    EXPECT_EQ(record->MoneyBalance, 12.5f);

    v.Map().ShowFromNotebook();  // the map alone, without its vent screen
    EXPECT_FALSE(v.Map().EnterVentButton->GetObject().ActiveSelf());
    GameManager::Current()->TapVent(v.Vent("Vent Zone1"));
    EXPECT_FALSE(prompt->isShowing) << "a known vent skips the prompt";
    // Still two entries: tapping a known vent adds no duplicate.
    EXPECT_EQ(InventoryState::LoadInventoryState()->EnabledVents.size(), 2u);
    EXPECT_TRUE(v.Map().EnterVentButton->GetObject().ActiveSelf());  // the vent screen is open
    EXPECT_TRUE(v.Marker(kZone1Vent)->ActiveSelf());
}

TEST(LevelMap, TheFirstVentTapOfAGameWritesTheWholeRecordFirst) {
    Vents v;
    v.Load("HighSchool_Zone1");
    ASSERT_FALSE(InventoryState::LoadInventoryState());
    GameManager::Current()->TapVent(v.Vent("Vent Zone2"));
    std::optional<InventoryState> record = InventoryState::LoadInventoryState();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->EnabledVents, std::vector<std::string>{kZone2Vent});
    // Three hearts come from the running game, not from the tap, which shows that the rest of the
    // record was written along with the vent.
    EXPECT_EQ(record->NumberOfHearts, 3);
}

TEST(LevelMap, AVentOfTheSameZoneMovesTheHeroBehindAFadeWithoutALoad) {
    Vents v;
    v.Discover({kZone1Vent});
    v.Load("HighSchool_Zone1");
    v.Enter(kZone1Vent);
    EXPECT_EQ(LevelMap::currentSelectedVentName, "Vent Zone1");
    Door& vent = v.Vent("Vent Zone1");
    // The hero comes out two units along the vent's right axis, clear of the door itself.
    Vec3 arrival = vent.GetTransform().Position() + vent.GetTransform().Right() * 2.0f;
    EXPECT_EQ(v.Screen().targetAlpha, 1);
    EXPECT_EQ(v.Screen().nextScene, "");
    // At 0.95 s the hero must still be at the starting point, since the move waits for the fade.
    v.f.StepSeconds(0.95f);
    ExpectNearXZ(v.Hero().GetTransform().Position(), {2, 0, 3});
    v.f.StepSeconds(0.1f);  // 1 s: moved, the agent off
    ExpectNearXZ(v.Hero().GetTransform().Position(), arrival);
    EXPECT_FALSE(v.Hero().GetComponent<NavAgent>()->Enabled());
    v.f.StepSeconds(1);  // 2 s: the agent back and the screen clearing
    EXPECT_TRUE(v.Hero().GetComponent<NavAgent>()->Enabled());
    EXPECT_EQ(v.Screen().targetAlpha, 0);
    // A further second with the agent back on shows that it does not pull the hero away from the
    // vent.
    v.f.StepSeconds(1);
    ExpectNearXZ(v.Hero().GetTransform().Position(), arrival);
    EXPECT_EQ(v.f.World().ActiveSceneName(), "HighSchool_Zone1");
}

TEST(LevelMap, AVentOfAnotherZoneLoadsItsSceneWithTheHeroAtTheVentAndTheVentsStillKnown) {
    Vents v;
    v.Discover({kZone1Vent, kZone2Vent});
    v.Load("HighSchool_Zone1");
    v.Enter(kZone2Vent);
    Door& vent = v.Vent("Vent Zone2");
    // Worked out before the trip, because the door belongs to the scene that the load replaces.
    // Both zones share their vents, so the place holds in the next scene too.
    Vec3 arrival = vent.GetTransform().Position() + vent.GetTransform().Right() * 2.0f;
    v.f.StepSeconds(1.1f);
    ASSERT_EQ(v.f.World().ActiveSceneName(), "HighSchool_Zone2");
    v.f.Step();
    ExpectNearXZ(v.Hero().GetTransform().Position(), arrival);
    // Gives the new scene's map time to place its markers and set their state, which starts over
    // after the load.
    v.f.StepSeconds(2);
    EXPECT_TRUE(v.Marker(kZone1Vent)->ActiveSelf());
    EXPECT_TRUE(v.Marker(kZone2Vent)->ActiveSelf());
    EXPECT_EQ(InventoryState::LoadInventoryState()->EnabledVents,
              (std::vector<std::string>{kZone1Vent, kZone2Vent}));
}

TEST(LevelMap, AVentWithoutAKnownZoneIsReportedAndGoesNowhere) {
    Vents v;
    // This is the key of "Vent Nowhere". It is recorded as discovered so that its marker can be
    // used and the trip fails at the zone, not earlier.
    v.Discover({"Vent Marker(Clone)28"});
    v.Load("HighSchool_Zone1");
    v.Enter("Vent Marker(Clone)28");
    EXPECT_TRUE(v.f.Log().Contains("AIR VENT Vent Nowhere DOES NOT HAVE ZONE SET", LogLevel::Error));
    v.f.StepSeconds(3);
    EXPECT_EQ(v.f.World().ActiveSceneName(), "HighSchool_Zone1");
    ExpectNearXZ(v.Hero().GetTransform().Position(), {2, 0, 3});
}

TEST(LevelMap, ASelectionLeftFromAnotherSceneThatNamesNoVentHereDoesNothing) {
    Vents v;
    // The selection is static and outlives a scene, so setting it before the load stands for a
    // choice made elsewhere.
    LevelMap::currentSelectedVentName = "Vovo";  // an object here, but no vent
    v.Load("HighSchool_Zone1");
    EXPECT_TRUE(v.Map().EnterVentButton->Interactable);
    // Called directly, as the button would do, without picking a marker first; the old selection
    // is what it finds.
    v.Map().EnterVent();
    v.f.StepSeconds(3);
    EXPECT_EQ(v.Screen().targetAlpha, 0);
    ExpectNearXZ(v.Hero().GetTransform().Position(), {2, 0, 3});
}

TEST(LevelMap, TwoVentsThatShareAKeyAreReportedAndKeepAMarkerEach) {
    Vents v;
    v.Load("HighSchool_Zone1", 0.1f);
    // Moved at 0.1 s, before keys are read at 0.5 s. (0, 0, 50) and (-30, 0, 40) both lie 50 from
    // the origin, so both vents get the same key.
    v.Vent("Vent Nowhere").GetTransform().SetPosition({0, 0, 50});  // as far out as the zone-2 vent
    v.f.StepSeconds(0.5f);
    EXPECT_TRUE(v.f.Log().Contains("VENT KEY " + kZone2Vent + " IS SHARED BY Vent Zone2 AND Vent Nowhere",
                                   LogLevel::Warning));
    int markers = 0;
    // Each match adds 1 and an empty marker adds 0. The list must therefore allow a key twice; a
    // map with unique keys would lose a vent.
    for (auto& [key, marker] : v.Map().ventMarkers)
        markers += key == kZone2Vent && marker;
    EXPECT_EQ(markers, 2);
}

}  // namespace
