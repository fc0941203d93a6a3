#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "characters/targeting/TargetableObject.h"
#include "interface/items/ConsumableItem.h"
#include "platform/navigation/NavAgent.h"
#include "platform/render/Light.h"
#include "platform/ui/Button.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"
#include "world/cages/Crystal.h"
#include "world/lights/LightSwitch.h"
#include "world/props/Beaker.h"
#include "world/props/Vase.h"

using namespace platform;
using vovo::test::Get;

namespace {

void Click(vovo::test::SceneFixture& f, const std::string& button) {
    f.Find("Canvas/" + button)->GetComponent<Button>()->Click();
}

// The props test scene plays through: vases keep their items until broken, the switches dim their
// lamps, the beaker button sets off the chain into the crystal, the bomb button drops the big worm's
// rider, the pod hatches when the hero walks up, and the squirrels find him in the garden.
TEST(PropsTestScene, EverythingOnShowAnswersTheHeroAndTheDeveloperButtons) {
    vovo::test::SceneFixture f;
    std::string error;
    ASSERT_TRUE(f.World().LoadScene("PropsTestScene", &error)) << error;
    f.StepSeconds(1);
    auto* coin = Get<ConsumableItem>(f, "Props/Vase Coin");
    EXPECT_EQ(Get<Vase>(f, "Props/Vase Blue")->Item.Get(), coin);
    EXPECT_FALSE(coin->IsVisible);
    Get<Vase>(f, "Props/Vase Blue")->Break();
    f.StepSeconds(0.3f);
    EXPECT_TRUE(coin->IsVisible);

    Get<LightSwitch>(f, "Lights/Switch West")->Toggle();
    EXPECT_FLOAT_EQ(Get<Light>(f, "Lights/Lamp West")->Intensity, 0.05f);

    Click(f, "Beaker Button");
    f.StepSeconds(0.8f);
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(Get<Beaker>(f, "Props/Beaker " + std::to_string(i))->Broken) << i;
    EXPECT_TRUE(Get<Crystal>(f, "Props/Crystal")->Broken);

    Click(f, "Bomb Button");
    f.StepSeconds(1.5f);
    Object* rider = f.Find("Rider");
    ASSERT_TRUE(rider);
    EXPECT_LT(rider->GetTransform().Position().y, 0.3f);

    f.Find("Vovo")->GetTransform().SetPosition({-14, 0, -10});
    f.StepSeconds(2.5f);
    EXPECT_LT(f.Find("Worms/Egg Pod/Hatchling 0")->GetTransform().Position().y, 10);

    f.Find("Vovo")->GetTransform().SetPosition({20, 0, 4});
    f.StepSeconds(1);
    EXPECT_TRUE(Get<BaseCharacter>(f, "Garden/Squirrel 1")->CombatTarget);
}

}  // namespace
