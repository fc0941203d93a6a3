// The developer combat arena, played through its touch controls.
#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "core/save/InventoryState.h"
#include "interface/controls/ButtonPad.h"
#include "interface/controls/CustomButton.h"
#include "interface/controls/GamePanel.h"
#include "interface/controls/UIManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"
#include "world/props/Vase.h"

using namespace platform;

namespace {

// An empty slot becomes an empty string instead of being skipped, so a comparison also checks how
// many slots there are and where each weapon sits.
std::vector<std::string> Carousel(ButtonPad& pad) {
    std::vector<std::string> names;
    for (const auto& b : pad.ActiveWeaponButtons)
        names.push_back(b ? b->GetObject().Name() : "");
    return names;
}

// Plays a whole fight through input: pick the sword, call the coach, then walk and tap until one
// of the two is dead. The health, event and death record checks at the end depend on that fight
// having run.
TEST(DaredevCombat, TheHeroWithTheSeededSwordWalksUpToTheCalledCoachAndFellsHimWithTheSwordButton) {
    vovo::test::SceneFixture f;
    std::string error;
    ASSERT_TRUE(f.World().LoadScene("DaredevCombat", &error)) << error;
    vovo::test::EventLog events;
    f.StepSeconds(1);
    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    ASSERT_NE(hero, nullptr);
    ButtonPad& pad = *UIManager::Current()->GamePanel->ButtonPad;
    EXPECT_EQ(Carousel(pad), (std::vector<std::string>{"Sprint", "Slingshot", "Sword", "Scepter"}));
    // One press moves the carousel on, and four presses are enough to go round its four slots. The
    // bound keeps a pad that never reaches the sword from looping forever.
    for (int i = 0; i < 4 && pad.ActiveButton->GetObject().Name() != "Sword"; ++i)
        pad.ChangeWeapon();

    BaseCharacter& coach = *vovo::test::Get<BaseCharacter>(f, "Characters/Coach Brackett");
    f.Find("Canvas/Coach Fight Button")->GetComponent<Button>()->Click();
    hero->Health = 180;  // a fair fight: the coach's bat hurts twice as much as the sword
    f.StepSeconds(6);    // he turns on the hero and comes over
    ASSERT_TRUE(coach.IsEnemy);
    // The button's world position is used directly as the touch point below, so the tap goes
    // through the pad instead of calling the attack.
    Vec3 button =
        f.Find("Canvas/GamePanel/ButtonPad/Sword")->GetComponent<RectTransform>()->PivotWorldPosition();
    // Each round is up to 60 frames of walking, then a tap held for 0.2 s and a 0.9 s wait for the
    // swing to play out. Twenty rounds bound the fight if neither side falls.
    for (int swing = 0; swing < 20 && !coach.Dead && !hero->Dead; ++swing) {
        Vec3 to = coach.GetTransform().Position() - hero->GetTransform().Position();
        // The direction is measured again after each step because the coach moves too. The body
        // runs only while the distance is above 1.7, so dividing by the length never meets zero.
        for (int frame = 0; frame < 60 && glm::length(to) > 1.7f; ++frame) {
            f.Input().SetAxis("Horizontal", to.x / glm::length(to));
            f.Input().SetAxis("Vertical", to.z / glm::length(to));
            f.Step();
            to = coach.GetTransform().Position() - hero->GetTransform().Position();
        }
        // The axes keep their last value until they are set again, so they go back to zero before
        // the tap and the hero swings standing still.
        f.Input().SetAxis("Horizontal", 0);
        f.Input().SetAxis("Vertical", 0);
        f.Input().TouchDown(0, {button.x, button.y});
        f.StepSeconds(0.2f);
        f.Input().TouchUp(0);
        f.StepSeconds(0.9f);
    }
    EXPECT_TRUE(coach.Dead);
    EXPECT_FALSE(hero->Dead);
    EXPECT_LT(hero->Health, 180) << "the coach's bat landed too";
    EXPECT_TRUE(vovo::test::Get<Vase>(f, "Props/Vase")) << "the sword has a vase to break";
    EXPECT_EQ(events.Count(GameEvents::DaredevDaredevDeath), 1u);
    // The record of the dead is read only after another 0.2 s, a little later than the death flag
    // and event checked above.
    f.StepSeconds(0.2f);
    ASSERT_EQ(GameManager::DeadCharacterStates.size(), 1u);
    EXPECT_EQ(GameManager::DeadCharacterStates[0].CharacterName, "Coach Brackett");
}

// The record is saved before the scene loads, because loading is the moment at which a starting
// inventory could replace it. With only the slingshot unlocked, the carousel has two entries,
// without the sword and scepter of the fight above.
TEST(DaredevCombat, AnInventoryRecordAlreadyThereIsLeftAsItWas) {
    vovo::test::SceneFixture f;
    InventoryState saved;
    saved.NumberOfHearts = 5;
    saved.UnlockedSlingshot = true;
    InventoryState::SaveInventoryState(saved);
    std::string error;
    ASSERT_TRUE(f.World().LoadScene("DaredevCombat", &error)) << error;
    f.StepSeconds(1);
    EXPECT_EQ(InventoryState::LoadInventoryState(), saved);
    EXPECT_EQ(Carousel(*UIManager::Current()->GamePanel->ButtonPad),
              (std::vector<std::string>{"Sprint", "Slingshot"}));
}

}  // namespace

namespace {

// The bench scene measures what it says: every fighter swings every second and lands on the one
// facing him.
TEST(CombatBench, SixteenFightersStrikeTheOneFacingThemEverySecond) {
    vovo::test::SceneFixture f;
    std::string error;
    ASSERT_TRUE(f.World().LoadScene("CombatBench", &error)) << error;
    vovo::test::EventLog events;
    // Stopping at 4.8 s leaves a margin after the fourth swing and well before a fifth at 5.5 s.
    f.StepSeconds(4.8f);  // swings at 1.5, 2.5, 3.5 and 4.5 s
    std::vector<BaseCharacter*> fighters;
    for (const auto& o : f.Find("Fighters")->GetTransform().Children())
        fighters.push_back(o->GetComponent<BaseCharacter>());
    ASSERT_EQ(fighters.size(), 16u);
    // Four hits of 5 leave 999980 from a million, a pool so large that no fighter dies and drops
    // out. Sixteen fighters with four swings each give the 64 sword events checked next.
    for (BaseCharacter* c : fighters)
        EXPECT_EQ(c->Health, 1000000 - 4 * 5) << c->GetObject().Name();
    EXPECT_EQ(events.Count(GameEvents::DaredevDaredevSword), 4u * 16u);
    for (const auto& line : f.Log().Lines())
        EXPECT_NE(line.Level, LogLevel::Error) << line.Text;
}

}  // namespace
