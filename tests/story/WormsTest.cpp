// The Vovede worms' lair off zone 2's west hall, come back to with the slingshot from zone 3: the
// cherry bombs by its doorway picked up, the kind chosen on the ammunition wheel, a long draw let go
// at the large worm, whose blast kills it, and its riders jumping down to the floor. The bot plays it
// through the scripted input only.
#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "characters/creatures/VovedeLarge.h"
#include "characters/weapons/RangedAmmo.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameUtils.h"
#include "interface/inventory/AmmoInventoryItem.h"
#include "interface/inventory/Inventory.h"
#include "platform/core/Object.h"
#include "tests/story/SideTrips.h"
#include "tests/story/StoryRun.h"
#include "tests/story/levels/Checks.h"
#include "tests/story/levels/Levels.h"

using platform::Vec3;

namespace vovo::story {
namespace {

const std::string kLair = "area-room: Zone2_Scenery_Store/";
const char* const kWorm = "Scenery Store Worms/Large Worm";
const char* const kRiders[] = {"Worm Rider Scout", "Worm Rider Surveyor"};
const char* const kBombs = "Ranged Ammo Instances/CherryBombs";
constexpr float kFloor = -20;
// Before the worm's head, which lies toward the doorway, farther off than a blast reaches.
const Vec3 kBeforeTheHead(180, kFloor, -79);

VovedeLarge* Worm(PlayerBot& bot) {
    platform::Object* o = bot.Find(kWorm);
    return o ? o->GetComponent<VovedeLarge>() : nullptr;
}

bool WormDying(PlayerBot& bot) {
    VovedeLarge* worm = Worm(bot);
    return worm && worm->dying;
}

// Both riders off the worm's back, their jumps ended on the floor.
bool RidersDown(PlayerBot& bot) {
    for (const char* name : kRiders) {
        platform::Object* o = bot.Find(name);
        BaseCharacter* rider = o ? o->GetComponent<BaseCharacter>() : nullptr;
        if (!rider || o->GetTransform().Parent() || rider->IsJumping ||
            std::abs(o->GetTransform().Position().y - kFloor) > 0.3f)
            return false;
    }
    return true;
}

int BombsHeld(PlayerBot& bot) {
    BaseCharacter* hero = bot.Hero();
    Inventory* inventory = hero ? hero->Inventory.Get() : nullptr;
    if (!inventory) return 0;
    for (const auto& entry : inventory->GetAmmoInventoryItems())
        if (entry && entry->RangedAmmo && entry->RangedAmmo->Type == RangedAmmoType::CherryBombs)
            return entry->Count;
    return 0;
}

Goal PickUp(int n) {
    const std::string path = kLair + "Cherry Bombs " + std::to_string(n);
    return TapObject("the cherry bombs by the doorway, " + std::to_string(n), 40, path, ObjectGone(path));
}

// Zone 3 up to the slingshot on room 31's desk, back down to zone 2 and into the worms' lair: three
// handfuls of bombs, and one shot at the large worm.
TEST(StorySideTrips, ACherryBombFromTheSlingshotKillsTheLargeWormAndItsRidersJumpDown) {
    StoryRun run;
    ASSERT_TRUE(ContinueAt(run, kZone3Level, "HighSchool_Zone3"));
    const size_t slingshotTaken = 7;
    ASSERT_TRUE(run.PlayLevel(Zone3(), 0, slingshotTaken));
    ASSERT_TRUE(Play(run, "back to zone 2",
                     {WalkUntil("south through the hall's doorway to zone 2", 60, Vec3(200, kFloor, -4),
                                InScene("HighSchool_Zone2")),
                      WaitFor("zone 2 hands over the controls", 60, CanMove)}));

    size_t pickedUp = 0;
    GameUtils::EventObserver.Add(&pickedUp, [&pickedUp](std::string_view name, float) {
        pickedUp += name == GameEvents::WeaponBombsPickUp;
    });
    const bool played =
        Play(run, "the worms' lair",
             {WalkTo("west along the north hall", 40, Vec3(172, kFloor, -11), 1),
              // Down the hall's west side, clear of the auditorium's doorway and its talk.
              WalkTo("down the west hall to the lair's doorway", 40, Vec3(172, kFloor, -72), 1), PickUp(1),
              PickUp(2), PickUp(3), WalkTo("before the large worm's head", 20, kBeforeTheHead, 0.5f),
              // The wheel's draw throws the bomb (a weak one would drop it at his feet, out of the worm's
              // reach): its blast is what kills the worm.
              ShootKind("a cherry bomb at the large worm", 30, kBombs, Vec3(0, 0, -1)),
              WaitFor("the bomb's blast kills the large worm", 5, WormDying),
              WaitFor("its riders jump down to the floor", 5, RidersDown)});
    GameUtils::EventObserver.Remove(&pickedUp);
    ASSERT_TRUE(played);
    EXPECT_EQ(pickedUp, 3u);
    EXPECT_EQ(BombsHeld(run.Bot()), 8) << "three handfuls of three, one shot";
    BaseCharacter* hero = run.Bot().Hero();
    ASSERT_NE(hero, nullptr);
    EXPECT_FALSE(hero->Dead);
    for (const char* name : kRiders)
        EXPECT_FALSE(Character(run.Bot(), name)->Dead) << name << " lives through the blast and fights on";
    EXPECT_EQ(run.FirstError(), "");
}

}  // namespace
}  // namespace vovo::story
