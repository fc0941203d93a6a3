// The auto shop as the game ships it: the zone loads clean, its navigation mesh joins the way in to
// the students, the vent and the way back, and the finale plays from a saved game with both bosses
// beaten: the hero takes the scepter, strikes the beam, the final path's events run in order and
// the credits hand over to the title screen.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "characters/weapons/Scepter.h"
#include "core/flow/GameManager.h"
#include "core/save/InventoryState.h"
#include "interface/controls/ButtonPad.h"
#include "interface/controls/CustomButton.h"
#include "interface/controls/GamePanel.h"
#include "interface/controls/UIManager.h"
#include "interface/items/ConsumableItem.h"
#include "interface/overlays/CreditsPanel.h"
#include "interface/screens/QuestLog.h"
#include "platform/core/Services.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/RectTransform.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"
#include "world/conversations/ConversationManager.h"
#include "world/doors/Door.h"
#include "world/doors/DoorBarricade.h"
#include "world/doors/GarageDoor.h"
#include "world/levels/HighSchoolZone6Level.h"
#include "world/lights/ForceField.h"
#include "world/lights/ForceFieldBeam.h"
#include "world/triggers/CameraPathTrigger.h"

using namespace platform;
using vovo::test::Get;
using vovo::test::SceneFixture;

namespace {

constexpr const char* kCast = "Auto Shop Characters/";
const Vec3 kArrival{76, -20, 165};

void Load(SceneFixture& f) {
    std::string error;
    ASSERT_TRUE(f.World().LoadScene("HighSchool_Zone6", &error)) << error;
}

void ExpectNoWarningsOrErrors(SceneFixture& f) {
    for (const auto& l : f.Log().Lines())
        EXPECT_TRUE(l.Level != LogLevel::Error && l.Level != LogLevel::Warning) << l.Text;
}

HighSchoolZone6Level& Level(SceneFixture& f) {
    return *Get<HighSchoolZone6Level>(f, "Zone 6 Level");
}

Vec3 At(SceneFixture& f, const std::string& path) {
    Object* o = f.Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->GetTransform().Position() : Vec3(0);
}

PathStatus Walk(SceneFixture& f, const Vec3& from, const Vec3& to) {
    return f.World().GetModule<NavigationWorld>()->CalculatePath(from, to, nullptr);
}

void PutHeroAt(SceneFixture& f, const Vec3& p) {
    Object* hero = f.Find("Vovo");
    hero->GetComponent<NavAgent>()->Warp(p);
    hero->GetTransform().SetPosition(p);
}

void Kill(SceneFixture& f, const std::string& name) {
    auto* boss = Get<BaseCharacter>(f, kCast + name);
    boss->Health = 0;
    boss->SetHit(boss->GetTransform().Position() + Vec3(0, 0, -1), false, false, false);
    f.Step();
}

// The first visit, played to its end: the cut scene at the shop doorway, the students' talk and the
// change, both bosses beaten and turned back (each turn-back saves the game).
void BeatBothBosses(SceneFixture& f) {
    InventoryState carried;  // what the hero brings from the earlier zones
    carried.WearingBackpack = true;
    carried.UnlockedSword = true;
    InventoryState::SaveInventoryState(carried);
    Load(f);
    f.StepSeconds(3);
    PutHeroAt(f, {56, -20, 171.5f});  // into the cut scene at the shop doorway
    auto* agamemnon = Get<BaseCharacter>(f, std::string(kCast) + "Agamemnon");
    for (int i = 0; i < 120 && agamemnon->GetTransform().Position().x > 1000; ++i)
        f.StepSeconds(0.5f);
    ASSERT_LT(agamemnon->GetTransform().Position().x, 1000) << "the talk never changed the students";
    f.StepSeconds(3);
    Kill(f, "Agamemnon");
    Kill(f, "Meneleaus");
    f.StepSeconds(5);
    ASSERT_TRUE(Level(f).GarageDoor->isOpen);
    // The talk gave both quest entries and each turn-back completed its own.
    int done = 0;
    for (const auto& [text, complete] : QuestLog::questItems)
        done += complete && (text == "Stop Agamemnon in Auto Shop" || text == "Stop Meneleaus in Auto Shop");
    EXPECT_EQ(done, 2);
}

bool TemporaryGatesDown(SceneFixture& f) {
    for (const char* gate : {"Gates/Temporary Gate: Garage", "Gates/Temporary Gate: Yard Door",
                             "Gates/Temporary Gate: Office"}) {
        Object* o = f.Find(gate);
        if (o && !o->GetComponent<DoorBarricade>()->IsBroken()) return false;
    }
    return true;
}

TEST(Zone6Scene, TheZoneLoadsCleanJoinsTheWayInToTheStudentsVentAndWayBackAndRunsAMinute) {
    SceneFixture f;
    Load(f);
    ASSERT_TRUE(f.World().GetModule<NavigationWorld>()->HasMesh());
    f.StepSeconds(2.5f);
    EXPECT_NEAR(glm::distance(At(f, "Vovo"), kArrival), 0, 0.5f);
    for (const char* goal : {"Auto Shop Characters/Tobias Ostrand", "Auto Shop Characters/Wren Holloway",
                             "Vents/vent: Auto Shop", "Scene Triggers/Scene Trigger To Zone 5",
                             "area-room: Dark_Room_MediaWing/Light Dark_Room_MediaWing"})
        EXPECT_EQ(Walk(f, kArrival, At(f, goal) * Vec3(1, 0, 1) + Vec3(0, -20, 0)), PathStatus::Complete)
            << goal;
    // Before the fight the yard and its beam lie behind the closed garage and its gate.
    EXPECT_FALSE(Level(f).GarageDoor->isOpen);
    EXPECT_NE(Walk(f, kArrival, At(f, "outside: Auto_Shop_Yard/Force Field Beam") + Vec3(0, -3, -1.5f)),
              PathStatus::Complete);
    EXPECT_TRUE(Get<Door>(f, "Doors/door: Auto_Office_03")->Locked);
    EXPECT_TRUE(Get<Door>(f, "Doors/door: Auto_Shop_Main_Garage")->Locked);
    EXPECT_EQ(Get<Light>(f, "area-room: Dark_Room_MediaWing/Light Dark_Room_MediaWing")->LightColor,
              (Color{0.25f, 0.1f, 0.4f, 1}));

    f.StepSeconds(58);
    ExpectNoWarningsOrErrors(f);
    EXPECT_FALSE(Get<CameraPathTrigger>(f, "Camera Path Triggers/Boss Trigger")->Triggered())
        << "the hero stood at the way in";
}

TEST(Zone6Scene, ReEnteredWithBothBossesBeatenTheGarageStaysOpenTheGatesDownAndTheBeamWithinReach) {
    SceneFixture f;
    BeatBothBosses(f);
    Load(f);
    f.StepSeconds(3);  // past LockDoors and BossCheck, due at the same instant
    EXPECT_TRUE(Level(f).GarageDoor->isOpen);
    EXPECT_TRUE(TemporaryGatesDown(f));
    EXPECT_FALSE(Get<Door>(f, "Doors/door: Auto_Office_03")->Locked);
    EXPECT_FALSE(Get<Door>(f, "Doors/door: Auto_Shop_Main_Garage")->Locked);
    EXPECT_FALSE(f.Find(std::string(kCast) + "Agamemnon"));
    EXPECT_FALSE(f.Find(std::string(kCast) + "Meneleaus"));
    EXPECT_EQ(Walk(f, At(f, "Vovo"), At(f, "outside: Auto_Shop_Yard/Force Field Beam") + Vec3(0, -3, -1.5f)),
              PathStatus::Complete);
    f.StepSeconds(10);
    EXPECT_TRUE(Level(f).GarageDoor->isOpen);
    ExpectNoWarningsOrErrors(f);
}

// The scepter Agamemnon holds, wherever it is now; none when it is gone from the scene.
Scepter* AgamemnonsScepter(SceneFixture& f) {
    for (Scepter* s : f.World().FindObjectsOfType<Scepter>(true))
        if (s->GetObject().GetComponent<ConsumableItem>()) return s;
    return nullptr;
}

TEST(Zone6Scene, AGameSavedWithOnlyMeneleausBeatenKeepsAgamemnonsScepterForTheNextVisitsFight) {
    SceneFixture f;
    InventoryState carried;
    carried.WearingBackpack = true;
    carried.UnlockedSword = true;
    InventoryState::SaveInventoryState(carried);
    Load(f);
    f.StepSeconds(3);
    PutHeroAt(f, {56, -20, 171.5f});
    auto* agamemnon = Get<BaseCharacter>(f, std::string(kCast) + "Agamemnon");
    for (int i = 0; i < 120 && agamemnon->GetTransform().Position().x > 1000; ++i)
        f.StepSeconds(0.5f);
    f.StepSeconds(3);
    Kill(f, "Meneleaus");
    f.StepSeconds(3);  // his turn-back saves the game, Agamemnon's scepter still in his hand

    Load(f);
    f.StepSeconds(3);  // the encounter is armed again
    Scepter* held = AgamemnonsScepter(f);
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(held->GetObject().ActiveInHierarchy()) << "the visit took the boss's scepter away";
    EXPECT_FALSE(held->GetObject().GetComponent<ConsumableItem>()->IsVisible)
        << "it cannot be picked up while he holds it";

    PutHeroAt(f, {56, -20, 171.5f});
    agamemnon = Get<BaseCharacter>(f, std::string(kCast) + "Agamemnon");
    for (int i = 0; i < 120 && agamemnon->GetTransform().Position().x > 1000; ++i)
        f.StepSeconds(0.5f);
    f.StepSeconds(3);
    Kill(f, "Agamemnon");
    Kill(f, "Meneleaus");
    f.StepSeconds(5);
    Scepter* dropped = AgamemnonsScepter(f);
    ASSERT_NE(dropped, nullptr);
    EXPECT_TRUE(dropped->GetObject().ActiveInHierarchy());
    EXPECT_EQ(dropped->GetTransform().Parent(), nullptr) << "beaten, he drops it";
    EXPECT_TRUE(dropped->GetObject().GetComponent<ConsumableItem>()->IsVisible);
    EXPECT_TRUE(Level(f).GarageDoor->isOpen);
}

struct Beat {
    const char* What;
    float At = -1;
};

TEST(Zone6Scene, TheScepterStruckOnTheBeamPlaysTheFinalPathInOrderAndTheCreditsReturnToTheTitle) {
    SceneFixture f;
    BeatBothBosses(f);
    Load(f);
    f.StepSeconds(3);

    // The scepter lies beside Tobias; the hero walks up and taps it.
    Object* scepter = nullptr;
    for (Scepter* s : f.World().FindObjectsOfType<Scepter>())
        if (!s->GetTransform().Parent()) scepter = &s->GetObject();
    ASSERT_NE(scepter, nullptr) << "the scepter left the boss";
    EXPECT_NEAR(scepter->GetTransform().Position().x, At(f, std::string(kCast) + "Tobias Ostrand").x + 2,
                0.5f);
    ButtonPad& pad = *UIManager::Current()->GamePanel->ButtonPad;
    PutHeroAt(f, scepter->GetTransform().Position() * Vec3(1, 0, 1) + Vec3(3, -20, -2));
    f.StepSeconds(1);
    for (int attempt = 0; attempt < 4 && !pad.CanUseScepter(); ++attempt) {
        Vec3 p = Camera::Main()->WorldToScreenPoint(scepter->GetTransform().Position());
        f.Input().TouchDown(0, {p.x, p.y});
        f.Step();
        f.Input().TouchUp(0);
        f.StepSeconds(0.3f);
    }
    ASSERT_TRUE(pad.CanUseScepter());

    // Up to the beam, facing it, with the scepter in hand; one press of its button swings it.
    Vec3 beam = At(f, "outside: Auto_Shop_Yard/Force Field Beam");
    PutHeroAt(f, {beam.x + 0.2f, -20, beam.z - 1.5f});
    f.Find("Vovo")->GetTransform().SetRotation(math::Euler({0, 0, 0}));
    for (int i = 0; i < 6 && pad.ActiveButton->GetObject().Name() != "Scepter"; ++i)
        pad.ChangeWeapon();
    ASSERT_EQ(pad.ActiveButton->GetObject().Name(), "Scepter");
    f.StepSeconds(0.5f);
    Vec3 button =
        f.Find("Canvas/GamePanel/ButtonPad/Scepter")->GetComponent<RectTransform>()->PivotWorldPosition();
    f.Input().TouchDown(0, {button.x, button.y});
    f.StepSeconds(0.2f);
    f.Input().TouchUp(0);
    f.StepSeconds(1.2f);
    HighSchoolZone6Level& level = Level(f);
    ASSERT_TRUE(level.FinalPathTrigger->Triggered()) << "the swing never reached the beam";

    // The final path, frame by frame: when each of its beats is first seen.
    auto* field = f.World().FindObjectOfType<ForceField>();
    auto* beamPart = f.World().FindObjectOfType<ForceFieldBeam>();
    auto* leader = Get<NavAgent>(f, std::string(kCast) + "Dr Zadara");
    auto* henchman = Get<NavAgent>(f, std::string(kCast) + "Pressure Suit Guy 1");
    auto* kid = Get<NavAgent>(f, std::string(kCast) + "Auto Shop Kid 1");
    Vec3 kidStart = kid->GetTransform().Position();
    Vec3 leaderStart = leader->GetTransform().Position();
    Vec3 henchmanStart = henchman->GetTransform().Position();
    // Fleeing is along world forward, the kids run along world right.
    auto movedBy = [](NavAgent* a, const Vec3& from, const Vec3& way) {
        return glm::dot(a->GetTransform().Position() - from, way) > 1;
    };
    Beat beats[] = {{"field lowered"},
                    {"beam lifted"},
                    {"garage swung"},
                    {"leader and henchmen flee"},
                    {"kids run into the last talk"},
                    {"the game ends"},
                    {"credits shown"}};
    CreditsPanel* credits = level.CreditsPanel.Get();
    float t = 0;
    for (; t < 40 && f.World().ActiveSceneName() == "HighSchool_Zone6"; t += f.Dt()) {
        bool seen[] = {field->broken,
                       beamPart->lift,
                       !level.GarageDoor->isOpen,
                       movedBy(leader, leaderStart, {0, 0, 1}) && movedBy(henchman, henchmanStart, {0, 0, 1}),
                       movedBy(kid, kidStart, {1, 0, 0}) && ConversationManager::ConversationRunning,
                       level.IsScheduled(&HighSchoolZone6Level::EndGame1),
                       credits && credits->Showing};
        for (size_t i = 0; i < std::size(beats); ++i)
            if (seen[i] && beats[i].At < 0) beats[i].At = t;
        f.Step();
    }
    for (size_t i = 0; i < std::size(beats); ++i) {
        EXPECT_GE(beats[i].At, 0) << beats[i].What << " never happened";
        if (i > 0) {
            EXPECT_GT(beats[i].At, beats[i - 1].At) << beats[i].What << " came too early";
        }
    }
    EXPECT_NEAR(beats[6].At - beats[5].At, 2, 0.1f) << "the credits come 2 s after the end";
    EXPECT_EQ(f.World().ActiveSceneName(), "StartScreen");
    EXPECT_GT(t, beats[6].At + 10) << "the credits show for 10 s";
    EXPECT_LT(t, beats[6].At + 14);
}

}  // namespace
