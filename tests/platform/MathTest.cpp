/*
 * Pins down the conventions of the math helpers: rotation order, turning direction, angle ranges,
 * and what zero-length input gives.
 */
#include <gtest/gtest.h>

#include "platform/core/Math.h"

using namespace platform;

TEST(Math, EulerAnglesRoundTripInZxyOrder) {
    struct Case {
        Vec3 In;
    } cases[] = {{{0, 0, 0}}, {{10, 20, 30}}, {{350, 90.5f, 1}}, {{45, 270, 180}}, {{300, 10, 200}}};
    for (const auto& c : cases) {
        Vec3 back = math::ToEuler(math::Euler(c.In));
        // The rotations are compared rather than the angles, because different angle triples can
        // describe the same rotation.
        Quat a = math::Euler(c.In), b = math::Euler(back);
        EXPECT_LT(math::Angle(a, b), 0.05f)
            << math::ToString(c.In) << " came back as " << math::ToString(back);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
}

TEST(Math, PositiveYawTurnsForwardTowardRightAndPitchTiltsDown) {
    Vec3 f = math::Euler({0, 90, 0}) * Vec3(0, 0, 1);
    EXPECT_NEAR(f.x, 1, 1e-5);
    EXPECT_NEAR(f.z, 0, 1e-5);
    Vec3 down = math::Euler({90, 0, 0}) * Vec3(0, 0, 1);
    EXPECT_NEAR(down.y, -1, 1e-5);
    // z is applied first, then x, then y.
    Quat q = math::Euler({30, 40, 50});
    Quat expected =
        math::AngleAxis(40, {0, 1, 0}) * math::AngleAxis(30, {1, 0, 0}) * math::AngleAxis(50, {0, 0, 1});
    EXPECT_LT(math::Angle(q, expected), 1e-3f);
}

TEST(Math, SafeHelpersGiveZeroInsteadOfNaN) {
    // A zero vector has no direction, and dividing by its length would give NaN.
    EXPECT_EQ(math::Normalized(Vec3(0)), Vec3(0));
    EXPECT_EQ(math::Angle(Vec3(0), Vec3(1, 0, 0)), 0.0f);
    Quat q = math::LookRotation(Vec3(0));
    EXPECT_EQ(q, math::Identity());
    // The shortest signed turn: from 350 to 10 is 20 forward across zero, and back is -20. An
    // exact half turn comes out positive.
    EXPECT_FLOAT_EQ(math::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(math::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(math::DeltaAngle(0, 180), 180);
    EXPECT_FLOAT_EQ(math::WrapAngle(-90), 270);
}

TEST(Math, ClampMagnitudeShortensOnlyLongerVectorsAndKeepsTheirDirection) {
    EXPECT_EQ(math::ClampMagnitude(Vec2(3, 4), 10), Vec2(3, 4));
    EXPECT_EQ(math::ClampMagnitude(Vec2(0), 1), Vec2(0));
    // The length is 50 and the limit 5, so both parts shrink to a tenth: (3, -4).
    Vec2 flat = math::ClampMagnitude(Vec2(30, -40), 5);
    EXPECT_NEAR(flat.x, 3, 1e-5);
    EXPECT_NEAR(flat.y, -4, 1e-5);
    Vec3 deep = math::ClampMagnitude(Vec3(0, 0, -9), 2);
    EXPECT_NEAR(deep.z, -2, 1e-5);
    // Length 1 is under the limit of 2, so the vector comes back exactly.
    EXPECT_EQ(math::ClampMagnitude(Vec3(1, 0, 0), 2), Vec3(1, 0, 0));
}
