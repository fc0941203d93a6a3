// The world the levels hold besides the story's route, on the real level scenes: what lies in them
// and is wired, the light switches, vases, soda machine and store, stage lights, the gym's force
// field, the kids' touch, the props' shadows and the sounds the events play.
#include <gtest/gtest.h>

#include <set>

#include "characters/base/BaseCharacter.h"
#include "characters/creatures/VovedeLarge.h"
#include "characters/hero/Vovo.h"
#include "characters/targeting/TargetableObject.h"
#include "characters/weapons/Bat.h"
#include "characters/weapons/DamageInflicter.h"
#include "characters/weapons/RangedAmmo.h"
#include "characters/weapons/Scepter.h"
#include "characters/weapons/Slingshot.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "core/flow/GameUtils.h"
#include "core/save/InventoryState.h"
#include "core/save/SceneState.h"
#include "interface/hud/DuveruRecticle.h"
#include "interface/inventory/Inventory.h"
#include "interface/items/ConsumableItem.h"
#include "interface/items/ConsumableItemContainer.h"
#include "interface/screens/Notebook.h"
#include "interface/store/StorePanel.h"
#include "interface/store/VendingMachine.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Button.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"
#include "tests/world/LevelScene.h"
#include "tests/world/LevelScenes.h"
#include "world/areas/Area.h"
#include "world/doors/Door.h"
#include "world/doors/DoorBarricade.h"
#include "world/doors/DoorOpener.h"
#include "world/levels/HighSchoolBasementLevel.h"
#include "world/lights/LightSwitch.h"
#include "world/lights/StageLight.h"
#include "world/props/BossBook.h"
#include "world/props/Prop.h"
#include "world/props/Vase.h"

using namespace platform;

namespace vovo::test {
namespace {

using T = ConsumableItemType;

// The walk starts at the object itself and goes up to the root, so a match on its own name counts
// as much as one on a distant ancestor. Names are compared whole: an item under "Vovo" is the
// hero's, one under "Vovo 2" would count as lying in the level. An object with no parent gets one
// check and then false.
bool InTemplates(Object& o) {
    for (Object* at = &o; at; at = at->GetTransform().Parent()) {
        const std::string& name = at->Name();
        if (name == "Consumable Templates" || name == "Vovo" || name == "Store Templates") return true;
    }
    return false;
}

// The items lying in the level (not the templates, not what the hero carries), including those
// hidden in containers and vases.
std::vector<ConsumableItem*> LyingItems(SceneFixture& f) {
    // The true flag asks for inactive objects too, which keeps items that wait switched off in the
    // result. The order is that of the search, so callers count or collect the items and never
    // rely on their position in the list.
    std::vector<ConsumableItem*> out;
    for (ConsumableItem* item : f.World().FindObjectsOfType<ConsumableItem>(true))
        if (!InTemplates(item->GetObject())) out.push_back(item);
    return out;
}

// The search begins at the parent, so an Area on the object itself is not taken for the area it
// lies in. The result is null for a root object or one with no Area above it; callers check for
// null before they read the area.
Area* AreaOf(Object& o) {
    Object* parent = o.GetTransform().Parent();
    return parent ? parent->GetComponentInParent<Area>() : nullptr;
}

// Puts the item straight into the hero's inventory, with no walk or tap, so a level must be loaded
// and have its player character first. The assertion leaves only this helper: when the path finds
// no item, the calling test goes on and fails at its next check of the balance.
void Pick(SceneFixture& f, const std::string& path) {
    auto* item = Get<ConsumableItem>(f, path);
    ASSERT_NE(item, nullptr);
    GameManager::CurrentPlayerCharacter->Inventory->AddInventoryItem(item, true);
}

// Each level gets a fresh fixture, so nothing carries over from one to the next except the set of
// item kinds, which is judged after the last level. A failed ASSERT in the loop ends the test, and
// the levels after it go unchecked; a failed EXPECT lets them run.
TEST(LevelWorld, EveryLevelHoldsItsItemsSwitchesAndCharactersWiredAsThePlayerMeetsThem) {
    std::set<T> kinds;
    for (const char* scene : kLevelScenes) {
        SCOPED_TRACE(scene);
        SceneFixture f;
        LoadLevel(f, scene);
        f.StepSeconds(1.5f);  // containers and vases have found their items
        ExpectNoErrors(f);

        // A light switch on its room's layer, with a solid collider of its own, lighting that room.
        auto switches = f.World().FindObjectsOfType<LightSwitch>();
        // Without this a level with no switch would pass, since the loop below would have nothing
        // to check.
        ASSERT_FALSE(switches.empty());
        for (LightSwitch* sw : switches) {
            // The area is found once from the switch's parents and then serves as the measure for
            // the layer and for every light the switch controls.
            Area* area = AreaOf(sw->GetObject());
            ASSERT_NE(area, nullptr) << sw->GetObject().Name();
            EXPECT_EQ(sw->GetObject().Layer(), area->GetObject().Layer());
            auto* collider = sw->GetComponent<Collider>();
            ASSERT_NE(collider, nullptr);
            EXPECT_FALSE(collider->IsTrigger());
            ASSERT_FALSE(sw->lights.empty());
            for (auto& light : sw->lights) {
                ASSERT_TRUE(light);
                EXPECT_EQ(AreaOf(light->GetObject()), area);
                // No light wired to a switch may belong to this one area, so a switch placed in
                // the cabin stairwell fails here even when its wiring is right.
                EXPECT_NE(area->GetObject().Name(), "area-room: Cabin Stairwell");
            }
        }

        for (ConsumableItem* item : LyingItems(f))
            kinds.insert(item->Type);
        // Each container and vase found the item standing inside it, not one lying near it.
        auto inside = [](Object& holder, ConsumableItem* item) {
            // An empty holder counts as a failure here instead of being dereferenced below.
            if (!item) return false;
            // Height is left out, so an item may stand at any level within its holder. An item
            // 0.05 aside and 1 unit up is at distance 0.05 and passes; one 0.2 aside fails.
            Vec3 a = holder.GetTransform().Position(), b = item->GetTransform().Position();
            return math::Distance(Vec3(a.x, 0, a.z), Vec3(b.x, 0, b.z)) < 0.1f;
        };
        for (auto* container : f.World().FindObjectsOfType<ConsumableItemContainer>())
            EXPECT_TRUE(inside(container->GetObject(), container->Item.Get()))
                << container->GetObject().Name();
        for (auto* vase : f.World().FindObjectsOfType<Vase>())
            EXPECT_TRUE(inside(vase->GetObject(), vase->Item.Get())) << vase->GetObject().Name();
        // The renderer must sit on the same object as the Prop, not on a child. The shadow test at
        // the end of the file looks for the pair on one object in the same way.
        for (auto* prop : f.World().FindObjectsOfType<Prop>())
            EXPECT_NE(prop->GetComponent<MeshRenderer>(), nullptr) << prop->GetObject().Name();

        // Bodies that the push beam moves; none on those a jump or a kid's run must not touch.
        for (BaseCharacter* c : f.World().FindObjectsOfType<BaseCharacter>(true)) {
            const Object& o = c->GetObject();
            // The flag is raised when any component's type name equals one on the list. The
            // comparison is by exact name, so a new character class that the beam should push has
            // to be added to the list, or the branch below will demand that it has no body.
            bool pushed = false;
            for (const char* type :
                 {"DaredevOperator", "DaredevScout", "DaredevSurveyor", "DaredevTunneler", "CoachBrackett",
                  "Patroclaus", "TelemonianAias", "Agamemnon", "Meneleaus"})
                for (const auto& comp : o.Components())
                    pushed = pushed || comp->TypeName() == type;
            auto* body = o.GetComponent<Rigidbody>();
            // The rule is checked both ways: a listed character must have a body, and any other
            // must have none. The body has to be kinematic so that the physics simulation does not
            // move the character by gravity or collisions while other code places it.
            if (pushed) {
                ASSERT_NE(body, nullptr) << o.Name();
                EXPECT_TRUE(body->IsKinematic()) << o.Name();
            } else {
                EXPECT_EQ(body, nullptr) << o.Name();
            }
        }
        for (Bat* bat : f.World().FindObjectsOfType<Bat>(true))
            EXPECT_TRUE(bat->SwingEffect) << "the bat's trail";
        for (Scepter* scepter : f.World().FindObjectsOfType<Scepter>(true))
            EXPECT_TRUE(scepter->SwingEffect) << "the scepter's trail";
        EXPECT_TRUE(Get<Vovo>(f, "Vovo")->ThunderEffect);
        // A level may lack a slingshot, so its band is checked only where one is found. The hero's
        // own effect above is required in every level.
        if (auto* sling = f.World().FindObjectOfType<Slingshot>(true)) {
            EXPECT_TRUE(sling->BandTarget);
        }
    }
    // A kind passes when at least one of the levels holds it, which is why this runs after the
    // loop. The list is written out by hand, so a new item kind is not covered until it is added
    // here. The cast lets the message print the enum as a number.
    for (T kind :
         {T::SynthadeDrink, T::Banana, T::Apple, T::Pear, T::Orange, T::DaredevStimpack, T::Cupcakes,
          T::ChocolateBar, T::PortugueseBreadLoaf, T::Chips, T::GreenBatteryBug, T::RedBatteryBug,
          T::YellowBatteryBug, T::Bandage, T::Money, T::Ammo, T::DuveruMindControl, T::DuveruPushPull})
        EXPECT_TRUE(kinds.count(kind)) << "no level holds an item of kind " << static_cast<int>(kind);
}

TEST(LevelWorld, BeforeTheBasementsStoreTheHeroPassesMoneyForAPowerAndBothChipsAndBombsOnlyByTheLargeWorm) {
    // The total is the worth of the items lying in the three levels, not the hero's balance, so it
    // adds up across fixtures that share nothing. Money hidden in containers and vases counts too.
    float money = 0;
    std::set<T> chips;
    for (const char* scene : {"PetesHouse", "HighSchool_Zone1", "HighSchool_Zone2"}) {
        SceneFixture f;
        LoadLevel(f, scene);
        f.Step();
        for (ConsumableItem* item : LyingItems(f)) {
            if (item->Type == T::Money) money += item->MoneyAmount;
            if (item->Type == T::DuveruMindControl || item->Type == T::DuveruPushPull)
                chips.insert(item->Type);
        }
    }
    EXPECT_GE(money, 20.0f);  // the push-pull power's price
    // The set drops duplicates, so two chips of the same power give a size of 1 and fail; only one
    // of each gives 2.
    EXPECT_EQ(chips.size(), 2u);
    // A bomb's blast hurts every character: they lie in the large worm's lair alone, the one thing
    // only a blast kills.
    int bombs = 0;
    for (const char* scene : kLevelScenes) {
        SceneFixture f;
        LoadLevel(f, scene);
        f.Step();
        for (ConsumableItem* item : LyingItems(f)) {
            // The order of the conditions matters: the ammo reference is tested before its
            // object's name is read. Other ammunition is skipped and may lie in any level.
            if (item->Type != T::Ammo || !item->RangedAmmo ||
                item->RangedAmmo->GetObject().Name() != "CherryBombs")
                continue;
            ++bombs;
            auto* worm = f.World().FindObjectOfType<VovedeLarge>();
            // The worm has to be in the same level as the bomb, so a bomb put in a level without
            // one fails at once and its distance is never worked out.
            ASSERT_NE(worm, nullptr) << scene << ": " << item->GetObject().Name();
            Area* area = AreaOf(item->GetObject());
            ASSERT_NE(area, nullptr);
            EXPECT_EQ(area->GetObject().Name(), "area-room: Zone2_Scenery_Store") << scene;
            Vec3 a = item->GetTransform().Position(), b = worm->GetTransform().Position();
            EXPECT_LT(math::Distance(Vec3(a.x, 0, a.z), Vec3(b.x, 0, b.z)), 15) << item->GetObject().Name();
        }
    }
    // With no bombs at all the checks in the loop would never run and the rule would seem to hold,
    // so at least one must have been seen.
    EXPECT_GT(bombs, 0);
}

TEST(LevelWorld, ARoomsSwitchDimsItsLightAtTheFirstTapAndBrightensItAtTheSecond) {
    SceneFixture f;
    LoadLevel(f, "HighSchool_Zone1");
    f.StepSeconds(18);  // the opening hands over the controls
    EventLog events;
    // TapAt projects the world point through the main camera and does not check that it falls on
    // the screen. The hero is therefore put near the switch first, and the second that follows
    // gives the view time to settle on him.
    PutHeroAt(f, {131, -20, -66});
    f.StepSeconds(1);
    Object* sw = f.Find("area-room: Room_8/Room 8 Light Switch");
    ASSERT_NE(sw, nullptr);
    auto* lamp = Get<Light>(f, "area-room: Room_8/Light Room_8");
    EXPECT_FLOAT_EQ(lamp->Intensity, 0.6f);
    TapAt(f, sw->GetTransform().Position());
    // TapAt runs only two frames, one down and one up, so the new brightness has to be reached by
    // the end of the tap. A slow fade would fail here and at the second tap.
    EXPECT_FLOAT_EQ(lamp->Intensity, 0.05f);
    EXPECT_EQ(events.Count(GameEvents::EnvironmentLightsOff), 1u);
    f.StepSeconds(1);
    TapAt(f, sw->GetTransform().Position());
    EXPECT_FLOAT_EQ(lamp->Intensity, 0.6f);
    EXPECT_EQ(events.Count(GameEvents::EnvironmentLightsOn), 1u);
}

TEST(LevelWorld, AVaseHidesItsItemUntilItBreaksAndTheItemStaysListedMeanwhile) {
    SceneFixture f;
    LoadLevel(f, "HighSchool_Zone1");
    f.StepSeconds(18);
    auto* vase = Get<Vase>(f, "area-room: Girls_Locker_Room/Girls Locker Room Vase");
    auto* money = Get<ConsumableItem>(f, "area-room: Girls_Locker_Room/Girls Locker Room Money");
    // Nobody hands the item to the vase in this test; the vase must have found it during the wait
    // above. The rest of the test relies on the two being a pair.
    ASSERT_EQ(vase->Item.Get(), money);
    EXPECT_FALSE(money->GetComponent<MeshRenderer>()->Enabled());
    // Every call gathers the scene record anew and looks the item up by its object name, so
    // renaming the item in the scene means changing this text as well as the paths.
    auto listed = [&] {
        std::vector<std::string> items = SceneState::GatherCurrentSceneState().EnabledConsumableItems;
        return std::find(items.begin(), items.end(), "Girls Locker Room Money") != items.end();
    };
    EXPECT_TRUE(listed());  // the scene record keeps it while the vase stands

    // A tap makes the vase the hero's target; the strike that follows breaks it.
    PutHeroAt(f, {107, -20, -36});
    f.StepSeconds(1);
    TapAt(f, vase->GetTransform().Position() + Vec3(0, 0.6f, 0));
    EXPECT_EQ(GameManager::CurrentPlayerCharacter->CombatTarget.Get(),
              vase->GetComponent<TargetableObject>());
    // The break is called directly, so the test does not depend on how long the hero takes to walk
    // up and strike. The tap above has only shown that the vase becomes his target.
    vase->Break();
    f.StepSeconds(0.5f);
    EXPECT_TRUE(money->GetComponent<MeshRenderer>()->Enabled());
    // The balance is static and may hold money from an earlier test, so the gain of 5 is measured
    // against the value just before the pickup.
    float before = Inventory::MoneyBalance;
    Pick(f, "area-room: Girls_Locker_Room/Girls Locker Room Money");
    EXPECT_FLOAT_EQ(Inventory::MoneyBalance, before + 5);
}

TEST(LevelWorld, TheSchoolsSodaMachineSellsASodaForMoneyFoundInTheLevel) {
    SceneFixture f;
    LoadLevel(f, "HighSchool_Zone1");
    f.StepSeconds(18);
    EventLog events;
    // The balance is static and outlives the fixture, so it is cleared before exact sums are
    // checked: 0 plus the 5 from the gym makes 5, and a soda at 1 leaves 4.
    Inventory::MoneyBalance = 0;
    Pick(f, "area-room: Gym/Gym Money");
    EXPECT_FLOAT_EQ(Inventory::MoneyBalance, 5);
    auto* machine = Get<VendingMachine>(f, "area-room: Zone1_Hall/Soda Machine");
    Area* hall = AreaOf(machine->GetObject());
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(machine->GetObject().Layer(), hall->GetObject().Layer());
    PutHeroAt(f, {161, -20, -60});
    f.StepSeconds(1);
    TapAt(f, machine->GetTransform().Position());
    EXPECT_EQ(events.Count(GameEvents::ConsumablesVendingMachineSoda), 1u);
    EXPECT_FLOAT_EQ(Inventory::MoneyBalance, 4);
}

// One fixture runs through three levels in the story's order. The inventory is saved before each
// following load, so that the money and the chip picked up earlier are still there in the store.
TEST(LevelWorld, TheStoreInstallsThePushPullPowerBoughtWithMoneyFoundOnTheWayThere) {
    SceneFixture f;
    Inventory::MoneyBalance = 0;
    LoadLevel(f, "HighSchool_Zone1");
    f.StepSeconds(2);
    for (const char* path : {"area-room: Gym/Gym Money", "area-room: Room_9/Room 9 Money",
                             "area-room: Girls_Locker_Room/Girls Locker Room Money",
                             "area-room: Zone1_Hall/Hall Push Pull Chip"})
        Pick(f, path);
    InventoryState::SaveCurrentInventoryState();
    LoadLevel(f, "HighSchool_Zone2");
    f.StepSeconds(2);
    Pick(f, "area-room: Zone2_West_Hall/West Hall Money");
    // The sum proves that the first level's money came across. Other tests here show 5 each for
    // the gym and the locker room, so the Room 9 and West Hall items bring the other 10.
    EXPECT_FLOAT_EQ(Inventory::MoneyBalance, 20);
    InventoryState::SaveCurrentInventoryState();

    LoadLevel(f, "HighSchool_Basement");
    f.StepSeconds(2);
    auto* level = Get<HighSchoolBasementLevel>(f, "Basement Level");
    level->HandleConversationStart("Gil Varnum Store");  // as the store talk starts
    StorePanel* store = level->StorePanel.Get();
    ASSERT_NE(store, nullptr);
    // The purchase below is called on the panel and not through the button, so this line is what
    // shows that a player could press it with this chip and this money.
    ASSERT_TRUE(store->InstallPushPullButton->IsInteractable());
    store->EnablePushPullPower();
    auto* selector = f.World().FindObjectOfType<DuveruRecticle>(true);
    ASSERT_NE(selector, nullptr);
    EXPECT_TRUE(selector->PushPullPowerUnlocked);
    // The power costs 20 and the hero had exactly 20, so nothing may be left.
    EXPECT_FLOAT_EQ(Inventory::MoneyBalance, 0);
}

TEST(LevelWorld, EachStageLightLightsTheStageLayerAndItsSpotFallsOnTheStageRug) {
    SceneFixture f;
    LoadLevel(f, "HighSchool_Zone2");
    f.StepSeconds(1);
    auto* rug = Get<MeshRenderer>(f, "area-room: Auditorium/prop: stage rug");
    EXPECT_EQ(rug->GetObject().Layer(), 11);
    EXPECT_TRUE(rug->IsActiveAndEnabled());
    // The rug is a unit box scaled to its size.
    Vec3 centre = rug->GetTransform().Position();
    // Half the scale is half the size only while the rug is not rotated and its parents are not
    // scaled. The edge checks below compare world positions with it.
    Vec3 half = rug->GetTransform().LocalScale() * 0.5f;
    auto lights = f.World().FindObjectsOfType<StageLight>();
    ASSERT_EQ(lights.size(), 12u);
    for (StageLight* stage : lights) {
        auto* spot = stage->GetObject().GetComponentInChildren<Light>();
        ASSERT_NE(spot, nullptr);
        // The mask has the single bit 11 set, so the spot lights the rug's layer and no other.
        EXPECT_EQ(spot->CullingMask, LayerMask(1u << 11));
        // Straight down from the light, within its range, the rug lies in the cone's axis.
        Vec3 at = spot->GetTransform().Position();
        Vec3 down = spot->GetTransform().Forward();
        // This is where the spot's axis meets the height of the rug's centre. With the light at
        // height 10, the rug at 0 and a tilted direction whose y is -0.8, t is -10 / -0.8 = 12.5.
        // The direction has length 1, so t is also the distance, which can be compared with the
        // range. A negative t would mean that the light points away from the rug.
        float t = (centre.y - at.y) / down.y;
        Vec3 hit = at + down * t;
        EXPECT_GT(t, 0) << stage->GetObject().Name();
        EXPECT_LT(t, spot->Range);
        EXPECT_LE(std::abs(hit.x - centre.x), half.x) << stage->GetObject().Name();
        EXPECT_LE(std::abs(hit.z - centre.z), half.z) << stage->GetObject().Name();
    }
}

TEST(LevelWorld, TheGymsForceFieldWallShowsOnceAsTheHeroFirstWalksUpToItAfterTheCoachsDeath) {
    SceneFixture f;
    LoadLevel(f, "HighSchool_Zone1");
    f.StepSeconds(1);
    EventLog events;
    auto* wall = Get<MeshRenderer>(f, "area-room: Zone1_Hall/surface-wall: Force_Field");
    PutHeroAt(f, {160, -20, -30});
    f.StepSeconds(1);
    // The hero stands at the wall while the coach still lives, which shows that coming near is not
    // enough by itself.
    EXPECT_FALSE(wall->Enabled());
    // The hero is moved off before the coach dies, so the next checks can tell the death from the
    // hero's return to the wall.
    PutHeroAt(f, {134, -20, -53});
    auto* coach = Get<BaseCharacter>(f, "Gym Characters/Coach Brackett");
    coach->Health = 0;
    // Health is set to zero first, and the hit then lets the character's own code carry out the
    // death. The alien test below starts the same way.
    coach->SetHit(Vec3(134, -20, -53), false, false, false);
    f.StepSeconds(10);
    EXPECT_FALSE(wall->Enabled());
    EXPECT_EQ(events.Count(GameEvents::EnvironmentShieldGoingUp), 0u);
    PutHeroAt(f, {160, -20, -30});
    f.StepSeconds(2);
    EXPECT_TRUE(wall->Enabled());
    // Stepping away and coming back must not raise the shield a second time, so the count stays at
    // 1.
    PutHeroAt(f, {160, -20, -40});
    f.StepSeconds(1);
    PutHeroAt(f, {160, -20, -30});
    f.StepSeconds(1);
    EXPECT_EQ(events.Count(GameEvents::EnvironmentShieldGoingUp), 1u);
}

TEST(LevelWorld, APushedAlienSlidesAcrossTheGymAndWalksAgainSoonAfter) {
    SceneFixture f;
    LoadLevel(f, "HighSchool_Zone1");
    f.StepSeconds(1);
    auto* coach = Get<BaseCharacter>(f, "Gym Characters/Coach Brackett");
    coach->Health = 0;
    coach->SetHit(Vec3(134, -20, -53), false, false, false);
    f.StepSeconds(8);  // the squads are let loose
    auto* scout = Get<BaseCharacter>(f, "Gym Characters/Scout 1");
    // Waits in half-second steps, 40 at most, which gives the scout 20 seconds to arrive. The loop
    // ends early once he is past z = -40, and the assertion after it tells an arrival from a
    // timeout.
    for (int i = 0; i < 40 && scout->GetTransform().Position().z > -40; ++i)
        f.StepSeconds(0.5f);
    ASSERT_LT(scout->GetTransform().Position().z, -40) << "the scout came into the gym";
    Vec3 start = scout->GetTransform().Position();
    scout->ForceSlide({1, 0, 0});
    auto* agent = scout->GetComponent<NavAgent>();
    // -1 stands for not yet, because 0 is a real result: the agent could already be moving in the
    // first frame.
    float walkedAgainAfter = -1;
    for (float t = 0; t < 1.5f; t += f.Dt()) {
        f.Step();
        // Only the first frame in which the agent is both enabled and moving is kept. The loop
        // still runs its full 1.5 seconds, so the distance below covers the slide and any steps
        // walked after it.
        if (walkedAgainAfter < 0 && agent->Enabled() && math::Magnitude(agent->Velocity()) > 0)
            walkedAgainAfter = t;
    }
    EXPECT_GE(math::Distance(Vec3(start.x, 0, start.z),
                             Vec3(scout->GetTransform().Position().x, 0, scout->GetTransform().Position().z)),
              5.0f);
    EXPECT_GE(walkedAgainAfter, 0) << "the agent walks it again within 1.5 s";
}

TEST(LevelWorld, EachGymDoorOpenerReachesOneDoorOfTheGymAndNeverAVentOrAGate) {
    SceneFixture f;
    LoadLevel(f, "HighSchool_Zone1");
    f.Step();
    std::set<std::string> reached;
    auto openers = f.World().FindObjectsOfType<DoorOpener>();
    ASSERT_EQ(openers.size(), 12u);
    for (DoorOpener* opener : openers) {
        std::vector<Door*> doors;
        // The reach the opener takes its doors from: 3 units around its box's centre.
        for (Collider* c : Physics::OverlapSphere(opener->GetComponent<Collider>()->Bounds().Center, 3))
            if (auto* door = c->GetObject().GetComponent<Door>()) doors.push_back(door);
        // Doors are collected once for each collider, so a second door in reach fails this, and so
        // does a second collider on the same door object.
        ASSERT_EQ(doors.size(), 1u) << opener->GetObject().Name();
        EXPECT_FALSE(doors[0]->Teleport) << opener->GetObject().Name();
        EXPECT_EQ(doors[0]->GetComponent<DoorBarricade>(), nullptr);
        // rfind from position 0 can match only at the start, so "door: A" gives 0 and "vent: A"
        // gives npos.
        EXPECT_EQ(doors[0]->GetObject().Name().rfind("door: ", 0), 0u);
        reached.insert(doors[0]->GetObject().Name());
    }
    // Each of the 12 openers reached exactly one door, so 12 different names mean that no two
    // share a door. This needs the doors' names to be unique.
    EXPECT_EQ(reached.size(), 12u);  // the gym's twelve doors, one each
}

TEST(LevelWorld, TheLibrarysBooksLieByOdysseussCornersAndLeaveEveryCornerWithinReach) {
    SceneFixture f;
    LoadLevel(f, "HighSchool_Zone4");
    f.Step(2);
    auto books = f.World().FindObjectsOfType<BossBook>();
    ASSERT_FALSE(books.empty());
    Object* library = f.Find("area-room: Library");
    ASSERT_NE(library, nullptr);
    for (BossBook* book : books) {
        EXPECT_TRUE(book->GetTransform().IsChildOf(*library)) << book->GetObject().Name();
        // Near one of the corners he leaps to, where he throws at a hero who waits for him.
        float nearest = 1e9f;
        for (int i = 0; i < 4; ++i)
            nearest = std::min(
                nearest,
                math::Distance(
                    f.Find("Odysseus Jump Points/Jump " + std::to_string(i))->GetTransform().Position(),
                    book->GetTransform().Position()));
        EXPECT_LT(nearest, 5.0f) << book->GetObject().Name();
    }
    for (int i = 0; i < 4; ++i) {
        Vec3 corner = f.Find("Odysseus Jump Points/Jump " + std::to_string(i))->GetTransform().Position();
        // The path is worked out with the books in place, from one fixed point of the level.
        // Walkable accepts a path that ends less than 1.5 units from the corner, so the corner
        // itself need not lie on the mesh.
        EXPECT_TRUE(Walkable({200, -20, 170}, corner)) << "corner " << i;
    }
}

TEST(LevelWorld, AGymKidHurtsTheHeroWhoRunsIntoHim) {
    SceneFixture f;
    LoadLevel(f, "HighSchool_Zone1");
    f.StepSeconds(18);
    auto* kid = f.Find("Gym Characters/Gym Kid 1");
    Object* damage = kid->GetTransform().Find("Damage");
    ASSERT_NE(damage, nullptr);
    auto* inflicter = damage->GetComponent<DamageInflicter>();
    ASSERT_NE(inflicter, nullptr);
    EXPECT_EQ(inflicter->DamageAmount, 5);
    EXPECT_TRUE(inflicter->OnlyAffectsPlayer);
    auto* hero = Get<BaseCharacter>(f, "Vovo");
    int health = hero->Health;
    PutHeroAt(f, kid->GetTransform().Position());
    f.Step(3);
    // The hero overlaps the kid for three frames, yet the loss must be exactly 5: one touch counts
    // once, where a hit in every frame would take 15.
    EXPECT_EQ(hero->Health, health - 5);
}

TEST(LevelWorld, TheShadowSettingChangesALevelsProps) {
    SceneFixture f;
    LoadLevel(f, "HighSchool_Zone1");
    f.StepSeconds(1);
    auto* bleachers = Get<MeshRenderer>(f, "area-room: Gym/prop: bleachers/Mesh");
    ASSERT_NE(bleachers->GetComponent<Prop>(), nullptr);
    auto* notebook = f.World().FindObjectOfType<Notebook>(true);
    ASSERT_NE(notebook, nullptr);
    // The handler is called on the notebook directly, so the menu need not be open. Switching on
    // and then off means that at least one of the calls must really change the renderer, whatever
    // mode it started in.
    notebook->OnShadowsEnabledChanged(true);
    EXPECT_EQ(bleachers->ShadowMode, ShadowCastingMode::On);
    notebook->OnShadowsEnabledChanged(false);
    EXPECT_EQ(bleachers->ShadowMode, ShadowCastingMode::Off);
}

TEST(LevelWorld, EachEventOfASwingAHitAPickupOrADoorPlaysItsPlaceholderClip) {
    // Clips lists alternatives: one of them in the log is enough, as for the damage and death
    // events, which may play either "hit" or "click".
    struct Row {
        std::string_view Event;
        std::vector<std::string> Clips;
    } rows[] = {
        {GameEvents::WeaponKatanaSlice, {"swing"}},
        {GameEvents::WeaponBatSwing, {"swing"}},
        {GameEvents::WeaponScepterSlam, {"swing"}},
        {GameEvents::DaredevDaredevSword, {"swing"}},
        {GameEvents::DaredevDaredevTakesDamage, {"hit", "click"}},
        {GameEvents::DaredevDaredevDeath, {"hit", "click"}},
        {GameEvents::PlayerDeath, {"hit", "click"}},
        {GameEvents::InventoryPickUpItem, {"pickup"}},
        {GameEvents::ConsumablesPickupMoney, {"pickup"}},
        {GameEvents::EnvironmentHsDoorOpen, {"click"}},
        {GameEvents::EnvironmentDoorClose, {"click"}},
        {GameEvents::EnvironmentGateOpening, {"click"}},
        {GameEvents::GameLoadingScreenShow, {"click"}},
    };
    for (const char* scene : kLevelScenes) {
        SCOPED_TRACE(scene);
        SceneFixture f;
        LoadLevel(f, scene);
        f.StepSeconds(2.5f);  // sound effects play from 2 s on
        for (const Row& row : rows) {
            // Only lines written after this point count for the row. With 120 lines in the log the
            // scan starts at index 120, so a clip played for an earlier row cannot pass for this
            // one.
            size_t before = f.Log().Lines().size();
            GameUtils::TriggerEvent(std::string(row.Event));
            f.Step(2);
            bool played = false;
            const auto& lines = f.Log().Lines();
            // The whole line must equal the expected text, so a change in how the audio code words
            // its log breaks every row at once.
            for (size_t i = before; i < lines.size(); ++i)
                for (const std::string& clip : row.Clips)
                    played = played || lines[i].Text == "PLAYING AUDIO CLIP " + clip;
            EXPECT_TRUE(played) << row.Event;
        }
    }
}

}  // namespace
}  // namespace vovo::test
