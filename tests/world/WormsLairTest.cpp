// The Vovede worms in their lair off zone 2's west hall, on the real level scene: the egg pod keeps
// its clutch out of sight until the hero walks into its trigger, then its worms drop beside it and
// hunt him; a cherry bomb's blast kills the large worm and its riders jump down to the floor; the
// scene record brings the dead back dead, and the rest as the record keeps them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "characters/base/BaseCharacter.h"
#include "characters/creatures/VovedeEggPod.h"
#include "characters/creatures/VovedeHatchling.h"
#include "characters/creatures/VovedeLarge.h"
#include "characters/targeting/TargetableObject.h"
#include "characters/weapons/RangedAmmo.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/world/LevelScene.h"
#include "world/areas/Area.h"

using namespace platform;

namespace vovo::test {
namespace {

constexpr float kFloor = -20;
const char* const kLevel = "HighSchool_Zone2";
const char* const kLair = "area-room: Zone2_Scenery_Store";
const char* const kPod = "Scenery Store Worms/Egg Pod";
const char* const kWorm = "Scenery Store Worms/Large Worm";
const char* const kRiders[] = {"Worm Rider Scout", "Worm Rider Surveyor"};
const Vec3 kDoorway(174, kFloor, -77);

BaseCharacter& Hero() {
    return *GameManager::CurrentPlayerCharacter;
}

float Flat(const Vec3& a, const Vec3& b) {
    return math::Distance(Vec3(a.x, 0, a.z), Vec3(b.x, 0, b.z));
}

std::vector<VovedeHatchling*> Hatched(VovedeEggPod& pod) {
    std::vector<VovedeHatchling*> out;
    for (auto& worm : pod.Hatchlings)
        if (worm && worm->GetTransform().Position().y < kFloor + 10) out.push_back(worm.Get());
    return out;
}

// He walks from the doorway toward a point a stride a frame, until the event is raised or he is there.
void WalkHeroUntil(SceneFixture& f, const Vec3& to, EventLog& events, std::string_view event) {
    const Vec3 from = kDoorway;
    const int strides = static_cast<int>(Flat(from, to) / (4 * f.Dt()));
    for (int i = 0; i <= strides && events.Count(event) == 0; ++i) {
        PutHeroAt(f, from + (to - from) * (static_cast<float>(i) / strides));
        f.Step();
    }
}

TEST(WormsLair, ThePodKeepsItsClutchOutOfSightUntilTheHeroWalksIntoItsTriggerThenItsWormsDropAndHuntHim) {
    SceneFixture f;
    LoadLevel(f, kLevel);
    f.StepSeconds(1);
    ExpectNoErrors(f);
    auto* pod = Get<VovedeEggPod>(f, kPod);
    ASSERT_EQ(pod->Hatchlings.size(), 4u);
    EXPECT_TRUE(Hatched(*pod).empty()) << "parked out of sight";
    const Vec3 centre = pod->GetTransform().Position();
    const int layer = f.Find(kLair)->Layer();

    EventLog events;
    WalkHeroUntil(f, centre + Vec3(3, 0, 4), events, GameEvents::WormsSmallWormHatch);
    ASSERT_EQ(events.Count(GameEvents::WormsSmallWormHatch), 1u);
    EXPECT_GT(Flat(Hero().GetTransform().Position(), centre), 3.5f) << "at the trigger's edge, not the pod";
    f.StepSeconds(2.1f);
    EXPECT_FALSE(Get<MeshRenderer>(f, kPod)->Enabled());
    EXPECT_FALSE(Get<Collider>(f, kPod)->Enabled());
    EXPECT_FALSE(Get<NavObstacle>(f, kPod)->Enabled());
    EXPECT_TRUE(Get<ParticleEffect>(f, std::string(kPod) + "/Egg Pod Goo")->IsPlaying());
    std::vector<VovedeHatchling*> out = Hatched(*pod);
    ASSERT_GE(out.size(), 2u);
    for (VovedeHatchling* worm : out) {
        SCOPED_TRACE(worm->GetObject().Name());
        Vec3 at = worm->GetTransform().Position(), onMesh;
        EXPECT_NEAR(at.y, kFloor, 0.3f) << "on the floor";
        EXPECT_TRUE(Navigation::SamplePosition(at, 0.5f, onMesh)) << "on the walkable mesh";
        EXPECT_LE(Flat(at, centre), 1.5f) << "beside the pod";
    }

    f.StepSeconds(1);  // the first sweep, half a second after they come out
    const int health = Hero().Health;
    for (VovedeHatchling* worm : out) {
        EXPECT_EQ(worm->BaseCharacter->CombatTarget.Get(), Hero().TargetableObject.Get());
        EXPECT_EQ(worm->GetObject().Layer(), layer) << "the floor's area";
    }
    f.StepSeconds(3);
    EXPECT_GT(events.Count(GameEvents::WormsSmallWormBite) + events.Count(GameEvents::WormsSmallWormTail),
              0u);
    EXPECT_LT(Hero().Health, health);
    for (VovedeHatchling* worm : out) {
        EXPECT_LT(Flat(worm->GetTransform().Position(), Hero().GetTransform().Position()), 4.5f)
            << worm->GetObject().Name() << " closed in";
    }
    EXPECT_EQ(events.Count(GameEvents::WormsSmallWormHatch), 1u) << "the pod breaks once";
    ExpectNoErrors(f);
}

// The riders' sweeps reach well into the west hall, but they take only a hero who stands on their
// own floor: the story's way through the hall is never under their fire.
TEST(WormsLair, TheRidersTakeTheHeroOnlyOnceHeStandsInTheLair) {
    SceneFixture f;
    LoadLevel(f, kLevel);
    f.StepSeconds(1);
    auto riders = {Get<BaseCharacter>(f, kRiders[0]), Get<BaseCharacter>(f, kRiders[1])};
    const Vec3 hall(174, kFloor, -72);
    for (BaseCharacter* rider : riders)
        ASSERT_LT(Flat(hall, rider->GetTransform().Position()), 25) << "within the scout's sweep";
    PutHeroAt(f, hall);
    f.StepSeconds(3);
    EXPECT_EQ(Hero().GetObject().Layer(), f.Find("area-room: Zone2_West_Hall")->Layer());
    for (BaseCharacter* rider : riders)
        EXPECT_FALSE(rider->CombatTarget) << rider->GetObject().Name();
    PutHeroAt(f, kDoorway + Vec3(0, 0, -2));
    f.StepSeconds(1.5f);
    for (BaseCharacter* rider : riders)
        EXPECT_EQ(rider->CombatTarget.Get(), Hero().TargetableObject.Get()) << rider->GetObject().Name();
}

// The hero's slingshot drawn with a cherry bomb and let go at once, as the controls do after a long
// draw: a force of 2 a second of draw, from 2.
void ShootABomb(SceneFixture& f, float drawSeconds) {
    auto* bombs = Get<RangedAmmo>(f, "Ranged Ammo Instances/CherryBombs");
    for (float held = 0; held < drawSeconds; held += f.Dt()) {
        Hero().PullBackSlingshot(f.Dt(), bombs);
        f.Step();
    }
    Hero().ClearSlingshot();
}

TEST(WormsLair, ACherryBombKillsTheLargeWormWhoseRidersJumpToTheFloorAndAReloadKeepsTheDeadDead) {
    SceneFixture f;
    LoadLevel(f, kLevel);
    f.StepSeconds(1);
    auto* worm = Get<VovedeLarge>(f, kWorm);
    const Vec3 skull = worm->Skull->GetTransform().Position();
    const float top = worm->GetTransform().Position().y;
    const int layer = f.Find(kLair)->Layer();
    for (const char* rider : kRiders) {
        EXPECT_EQ(f.Find(rider)->GetTransform().Parent(), &worm->GetObject()) << rider << " rides it";
        EXPECT_EQ(f.Find(rider)->Layer(), layer) << rider << " sweeps the lair alone";
    }

    // He stands beyond the blast before the worm's head, facing it, and shoots.
    PutHeroAt(f, skull + Vec3(0, kFloor - skull.y, 8));
    Hero().GetTransform().SetEulerAngles({0, 180, 0});
    EventLog events;
    ShootABomb(f, 0.5f);
    f.StepSeconds(3.7f);  // the fuse
    ASSERT_EQ(events.Count(GameEvents::WeaponBombExplosion), 1u);
    EXPECT_TRUE(worm->dying);
    EXPECT_GE(events.Count(GameEvents::WormsBigWormDeath), 1u);
    EXPECT_FALSE(Hero().Dead);
    auto landed = [&] {
        for (const char* rider : kRiders) {
            Object* o = f.Find(rider);
            if (!o || o->GetTransform().Parent() || o->GetComponent<BaseCharacter>()->IsJumping) return false;
        }
        return true;
    };
    for (float waited = 0; waited < 3 && !landed(); waited += f.Dt())
        f.Step();
    for (const char* rider : kRiders) {
        SCOPED_TRACE(rider);
        Object* o = f.Find(rider);
        ASSERT_NE(o, nullptr);
        auto* c = o->GetComponent<BaseCharacter>();
        EXPECT_EQ(o->GetTransform().Parent(), nullptr) << "off the worm";
        EXPECT_FALSE(c->Dead) << "the blast's 20 leave it standing";
        EXPECT_FALSE(c->IsJumping);
        Vec3 at = o->GetTransform().Position(), onMesh;
        EXPECT_NEAR(at.y, kFloor, 0.2f);
        EXPECT_NEAR(Flat(at, skull), 1, 0.3f) << "a stride beside the worm's head";
        EXPECT_TRUE(Navigation::SamplePosition(at, 0.5f, onMesh));
        EXPECT_TRUE(o->GetComponent<NavAgent>()->Enabled()) << "it walks after the fight on the floor";
    }
    f.StepSeconds(1);
    EXPECT_LT(worm->GetTransform().Position().y, top - 10) << "it sinks out of the way";

    // The scout falls and the scene is saved; entering it again keeps the dead dead, the surveyor
    // where it stood, and the pod and the worm as the scene builds them, which the record does not keep.
    auto* scout = Get<BaseCharacter>(f, kRiders[0]);
    scout->Health = 0;
    scout->Die();
    const Vec3 surveyorAt = f.Find(kRiders[1])->GetTransform().Position();
    GameManager::SaveGameState();
    LoadLevel(f, kLevel);
    f.StepSeconds(1);
    ExpectNoErrors(f);
    EXPECT_TRUE(Get<BaseCharacter>(f, kRiders[0])->Dead);
    EXPECT_FALSE(Get<BaseCharacter>(f, kRiders[1])->Dead);
    EXPECT_LT(Flat(f.Find(kRiders[1])->GetTransform().Position(), surveyorAt), 0.1f);
    auto* again = Get<VovedeLarge>(f, kWorm);
    EXPECT_FALSE(again->dying) << "the large worm is no character: no record keeps its death";
    EXPECT_NEAR(again->GetTransform().Position().y, top, 0.01f);
    EXPECT_TRUE(Hatched(*Get<VovedeEggPod>(f, kPod)).empty());
}

// The record keeps the parked worms where they hang; parking them again on the next entry must not
// lift them further, or their saved height grows with every save until the record is refused.
TEST(WormsLair, ParkedWormsHangAtTheSameHeightThroughEverySaveAndEntry) {
    SceneFixture f;
    LoadLevel(f, kLevel);
    f.StepSeconds(1);
    auto heights = [&f] {
        std::vector<float> out;
        for (auto& worm : Get<VovedeEggPod>(f, kPod)->Hatchlings)
            if (worm) out.push_back(worm->GetTransform().Position().y);
        return out;
    };
    const std::vector<float> first = heights();
    ASSERT_EQ(first.size(), 4u);
    for (int entry = 0; entry < 2; ++entry) {
        GameManager::SaveGameState();
        LoadLevel(f, kLevel);
        f.StepSeconds(1);
        ExpectNoErrors(f);
        const std::vector<float> now = heights();
        ASSERT_EQ(now.size(), first.size());
        for (size_t i = 0; i < now.size(); ++i)
            EXPECT_NEAR(now[i], first[i], 0.01f) << "worm " << i << ", entry " << entry;
    }
}

}  // namespace
}  // namespace vovo::test
