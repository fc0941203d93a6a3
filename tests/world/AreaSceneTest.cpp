#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "characters/targeting/TargetableObject.h"
#include "core/flow/GameManager.h"
#include "platform/core/Layers.h"
#include "platform/navigation/NavAgent.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"
#include "world/areas/Area.h"
#include "world/areas/AreaManager.h"

using namespace platform;

namespace vovo::test {
namespace {

// The developer scene end to end: rooms light up as the hero walks in, the upper storey shows from
// the head of the stairs, and a tap on an alien picks him as the hero's target.
TEST(AreaTestScene, RoomsLightAsTheHeroWalksInAndATapPicksAnAlien) {
    SceneFixture f;
    std::string error;
    ASSERT_TRUE(f.World().LoadScene("AreaTestScene", &error)) << error;
    f.StepSeconds(1);
    BaseCharacter* hero = GameManager::CurrentPlayerCharacter.Get();
    ASSERT_NE(hero, nullptr);
    auto lampOn = [&](const std::string& area) {
        return f.Find("Level/" + area + "/Lamp")->GetComponent<Light>()->Enabled();
    };
    auto walkTo = [&](Vec3 at) {
        hero->GetComponent<NavAgent>()->Warp(at);
        f.StepSeconds(0.2f);
    };
    EXPECT_EQ(AreaManager::Current()->CurrentArea->GetObject().Name(), "area-room: Hall");
    EXPECT_EQ(hero->GetObject().Layer(), Layers::NameToLayer("Area 1"));

    walkTo({12, 0, 0});
    EXPECT_EQ(hero->GetObject().Layer(), Layers::NameToLayer("Area 2"));
    EXPECT_TRUE(lampOn("area-room: Kitchen"));
    EXPECT_FALSE(f.Find("Level/area-room: Kitchen/surface-ceiling: Kitchen"));

    // Up the stairs: the bedroom, lit with the stairwell as its linked area, then the storey shows.
    walkTo({0, 0, 8});
    EXPECT_TRUE(lampOn("area-room: Stairwell"));
    EXPECT_TRUE(lampOn("building-floor: Second Floor/area-room: Bedroom"));
    walkTo({0, 3.9f, 17.5f});
    walkTo({0, 4, 24});
    EXPECT_EQ(hero->GetObject().Layer(), Layers::NameToLayer("Area 4"));
    EXPECT_TRUE(f.Find("Level/outside: Second Floor Exterior"));

    BaseCharacter* alien = Get<BaseCharacter>(f, "Bedroom Alien");
    Vec3 p = Camera::Main()->WorldToScreenPoint(alien->GetTransform().Position() + Vec3(0, 1, 0));
    f.Input().TouchDown(0, {p.x, p.y});
    f.Step(1);
    f.Input().TouchUp(0);
    f.Step(1);
    ASSERT_TRUE(hero->CombatTarget);
    EXPECT_EQ(hero->CombatTarget.Get(), alien->TargetableObject.Get());
}

}  // namespace
}  // namespace vovo::test
