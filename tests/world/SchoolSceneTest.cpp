/*
 * Plays the school test scene in one continuous run, so each stage starts from the state the last
 * one left. The door is unlocked by breaking its gate, the cage by the hero's gadget and the
 * crystal by a button, and at the end the whole log is searched for errors.
 */
#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "characters/kids/GymKid.h"
#include "characters/weapons/Duveru.h"
#include "interface/inventory/Inventory.h"
#include "platform/ui/Button.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"
#include "world/cages/Cage.h"
#include "world/cages/Crystal.h"
#include "world/doors/Door.h"
#include "world/doors/DoorBarricade.h"

using namespace platform;
using vovo::test::Get;

namespace {

// The school test scene plays through: the gate shuts its door until three pieces break it, the
// gadget frees the caged kid, the developer button breaks the crystal, the formations fill.
TEST(SchoolTestScene, TheHeroBreaksTheGateOpensTheDoorAndFreesTheKidsOfTheCageAndTheCrystal) {
    vovo::test::SceneFixture f;
    std::string error;
    ASSERT_TRUE(f.World().LoadScene("SchoolTestScene", &error)) << error;
    // The key counts are static and outlive the fixture, so they are cleared here and again at the
    // end to keep tests independent.
    Inventory::KeyCounts.clear();
    f.StepSeconds(1.5f);
    auto* roomC = Get<Door>(f, "Doors/door: room c");
    EXPECT_TRUE(roomC->Locked);
    EXPECT_FALSE(Get<Door>(f, "Doors/door: room a")->Locked);
    for (GymKid* kid : f.World().FindObjectsOfType<GymKid>())
        EXPECT_TRUE(kid->Target) << kid->GetObject().Name();

    // The three pieces have to be counted before the gate is told to break, and the door can be
    // toggled open only after that.
    Inventory::KeyCounts[KeyColor::Green] = 3;
    Get<DoorBarricade>(f, "Gates/Green Gate")->BreakDown();
    f.StepSeconds(0.2f);
    roomC->Toggle({0, 0, 0});
    EXPECT_TRUE(roomC->IsOpen());

    Object* hero = f.Find("Vovo");
    hero->GetTransform().SetPosition({9, 0, -3.5f});
    f.Step(2);
    auto* character = hero->GetComponent<BaseCharacter>();
    character->ReleaseDuveru(DuveruMode::Unlock);
    f.StepSeconds(0.5f);
    // The gadget is put away after half a second; the cage is already opening by then and finishes
    // without it.
    character->ClearDuveru();
    auto* cage = Get<Cage>(f, "Prisoners/Cage");
    EXPECT_TRUE(cage->IsOpening());
    f.StepSeconds(2.6f);
    EXPECT_TRUE(Get<BaseCharacter>(f, "Caged Kid")->CanMove);

    f.Find("Canvas/Break Crystal Button")->GetComponent<Button>()->Click();
    EXPECT_TRUE(Get<Crystal>(f, "Prisoners/Crystal")->Broken);
    f.StepSeconds(1.6f);
    EXPECT_FALSE(Get<Crystal>(f, "Prisoners/Crystal")->Prisoner);
    for (const auto& line : f.Log().Lines())
        EXPECT_NE(line.Level, LogLevel::Error) << line.Text;
    Inventory::KeyCounts.clear();
}

}  // namespace
