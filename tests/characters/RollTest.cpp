/*
 * Rolls the hero once per table row, each time in a freshly loaded scene, and checks cost, event,
 * duration and clean-up. An observer collects event names as they are raised. Stamina and
 * direction are written straight onto the component just before Roll, so each row decides its own
 * outcome. Time is then stepped to either side of the half-second end.
 */
#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameUtils.h"
#include "tests/support/SceneFixture.h"

using namespace platform;

namespace {

TEST(Roll, ADodgeCostsHalfTheStaminaRaisesItsEventByDirectionAndEndsAfterHalfASecond) {
    // The rows fence in the choice of event by the size of the z part: 0.7071 and -1 still count
    // as front and back, 0.4848 as left and right, so the switch lies somewhere between 0.4848 and
    // 0.7071.
    struct Case {
        float Stamina;
        Vec3 Direction;
        bool Rolls;
        std::string_view Event;
    } cases[] = {
        {1, {0, 0, 1}, true, GameEvents::PlayerDodgeFrontAndBack},
        {1, {1, 0, 0}, true, GameEvents::PlayerDodgeLeftAndRight},
        {0.2f, {0, 0, 1}, false, {}},                                    // not above 0.2: no roll
        {0.21f, {0, 0, -1}, true, GameEvents::PlayerDodgeFrontAndBack},  // leaves -0.29 until the refill
        {1, {0.7071f, 0, 0.7071f}, true, GameEvents::PlayerDodgeFrontAndBack},
        {1, {0.8746f, 0, 0.4848f}, true, GameEvents::PlayerDodgeLeftAndRight},  // 61 degrees off the axis
        {1, {0, 0, 0}, true, GameEvents::PlayerDodgeLeftAndRight},  // no direction: no forward part
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "stamina " << c.Stamina << " direction " << c.Direction.x << "," << c.Direction.z);
        vovo::test::SceneFixture f;
        ASSERT_TRUE(f.LoadFixture("char-hero"));
        std::vector<std::string> events;
        GameUtils::EventObserver.Add(&events, [&](std::string_view e, float) { events.emplace_back(e); });
        f.Step();
        auto* hero = f.Find("Vovo")->GetComponent<BaseCharacter>();
        hero->Stamina = c.Stamina;
        hero->RollDirection = c.Direction;
        hero->Roll();
        EXPECT_EQ(hero->Rolling, c.Rolls);
        if (!c.Rolls) {
            // A refused roll drops its direction too, so nothing is left over for a later one.
            EXPECT_EQ(hero->RollDirection, Vec3(0));
            continue;
        }
        EXPECT_FLOAT_EQ(hero->Stamina, c.Stamina - 0.5f);
        EXPECT_NE(std::find(events.begin(), events.end(), std::string(c.Event)), events.end());
        // 0.45 s is still inside the roll; 0.55 s in total is past it.
        f.StepSeconds(0.45f);
        EXPECT_TRUE(hero->Rolling);
        f.StepSeconds(0.1f);
        EXPECT_FALSE(hero->Rolling);
        EXPECT_EQ(hero->RollDirection, Vec3(0));
    }
}

}  // namespace
