/*
 * Plays through the developer store by touch and checks the money, the carried items and the
 * unlocked powers after the purchases. SetUp loads the scene, lets it run for a second and takes
 * the hero from the game manager. The tests add money and chips directly but buy only by pressing
 * buttons on the screen. In the buying test, whatever is added from outside is followed by a press
 * on the open button, because that press brings the balance text and the buttons up to date.
 */
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "interface/hud/DuveruRecticle.h"
#include "interface/inventory/Inventory.h"
#include "interface/items/ConsumableItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"

using namespace platform;

namespace vovo::test {
namespace {

using T = ConsumableItemType;

// The developer store: the store panel's three buttons, the button that opens the store (it
// refreshes the balance and the buttons), two power chips and some money to take.
class StoreScene : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(f.World().LoadScene("StoreTestScene", &error)) << error;
        f.StepSeconds(1);
        hero = GameManager::CurrentPlayerCharacter.Get();
        ASSERT_NE(hero, nullptr);
        // The balance is static, so a sum left by an earlier test could carry over; the $26.00
        // expected below counts on starting from zero.
        Inventory::MoneyBalance = 0;
    }
    // A press and release on the screen over the element, as a finger does it.
    void Press(const std::string& path) {
        Object* element = f.Find(path);
        // A fatal assertion leaves only this helper: the calling test runs on after a press that
        // found nothing.
        ASSERT_NE(element, nullptr) << path;
        std::array<Vec3, 4> c = element->GetComponent<RectTransform>()->WorldCorners();
        // Corners 0 and 2 are diagonal opposites, so their mean is the centre of the element.
        Vec2 at = {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
        f.Input().TouchDown(0, at);
        f.Step();
        f.Input().TouchUp(0);
        f.StepSeconds(0.3f);
    }
    void Take(const char* name) {
        hero->Inventory->AddInventoryItem(Get<ConsumableItem>(f, std::string("Items/") + name), false);
    }
    bool Enabled(const char* button) {
        return Get<Button>(f, std::string("Canvas/Store/") + button)->Interactable;
    }
    std::vector<T> Carried() {
        std::vector<T> out;
        for (const auto& entry : hero->Inventory->GetInventoryItems())
            out.push_back(entry.ConsumableItem->Type);
        return out;
    }

    SceneFixture f;
    EventLog events;
    BaseCharacter* hero = nullptr;
};

// Fifty dollars is ten times the price of a stimpack, so lack of money cannot explain the refusal.
TEST_F(StoreScene, NothingCanBeBoughtBeforeTheStoreOpens) {
    Inventory::MoneyBalance = 50;
    Press("Canvas/Store/Stimpack Button");
    EXPECT_EQ(Inventory::MoneyBalance, 50);
    EXPECT_TRUE(Carried().empty());
}

// The balance runs 20 + 6 = 26, less 5 for a stimpack is 21, less 20 for push-pull is 1; mind
// control leaves it at 1.
TEST_F(StoreScene, TheButtonsBuyAStimpackAndThePowersAndRefuseWhatCannotBePaid) {
    Take("Money 20");
    Inventory::MoneyBalance += 6;
    Press("Canvas/Open Store Button");
    EXPECT_EQ(Get<Text>(f, "Canvas/Store/Balance")->GetText(), "You have $26.00");
    EXPECT_FALSE(Enabled("Mind Control Button"));
    EXPECT_FALSE(Enabled("Push Pull Button"));
    ASSERT_TRUE(Enabled("Stimpack Button"));

    Press("Canvas/Store/Stimpack Button");
    EXPECT_NEAR(Inventory::MoneyBalance, 21, 1e-4f);
    EXPECT_EQ(Carried(), (std::vector<T>{T::DaredevStimpack}));
    EXPECT_EQ(Get<Text>(f, "Canvas/Store/Balance")->GetText(), "You have $21.00");

    // The power buttons were off with 26 dollars and come on with 21 once the chips are carried,
    // so the chips decide here, not the money.
    Take("Chip MindControl");
    Take("Chip PushPull");
    Press("Canvas/Open Store Button");
    ASSERT_TRUE(Enabled("Push Pull Button"));
    Press("Canvas/Store/Push Pull Button");
    auto* modes = Get<DuveruRecticle>(f, "Gadget Modes");
    EXPECT_TRUE(modes->PushPullPowerUnlocked);
    EXPECT_NEAR(Inventory::MoneyBalance, 1, 1e-4f);
    EXPECT_FALSE(Enabled("Push Pull Button")) << "the chip is used up";
    EXPECT_EQ(Get<Text>(f, "Canvas/Money Text/Label")->GetText(), "-$20.00");

    ASSERT_TRUE(Enabled("Mind Control Button"));
    Press("Canvas/Store/Mind Control Button");
    EXPECT_TRUE(modes->MindControlPowerUnlocked);
    EXPECT_NEAR(Inventory::MoneyBalance, 1, 1e-4f) << "the mind-control power is free";
    // One event for each power; the stimpack bought before them adds none.
    EXPECT_EQ(events.Count(GameEvents::DuveruDuveruNewPower), 2u);
    EXPECT_EQ(Carried(), (std::vector<T>{T::DaredevStimpack}));

    // A dollar still buys a stimpack and leaves nothing; then the button is off.
    Press("Canvas/Store/Stimpack Button");
    EXPECT_EQ(Inventory::MoneyBalance, 0);
    EXPECT_FALSE(Enabled("Stimpack Button"));
    Press("Canvas/Store/Stimpack Button");
    // Still two: the press on the switched-off button added no third.
    EXPECT_EQ(Carried(), (std::vector<T>{T::DaredevStimpack, T::DaredevStimpack}));
}

}  // namespace
}  // namespace vovo::test
