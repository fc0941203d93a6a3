/*
 * Exercises Animator through loaded scenes: parameters are set, frames of 1/60 s are stepped, and
 * the tests read back values, blends and the rotation of a posed bone. Most tests share one
 * fixture scene, whose defaults and pose timings the expected numbers depend on. Changes to a pose
 * show only after a step, because blending happens as frames advance.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/core/Services.h"
#include "tests/support/SceneFixture.h"

using namespace platform;
using vovo::test::SceneFixture;

namespace {
// Dereferences the found object unchecked, so call it only after the ASSERT on the load, which
// leaves the test on failure.
Animator* CoachAnimator(SceneFixture& f) {
    return f.Find("Coach")->GetComponent<Animator>();
}
}  // namespace

TEST(Animator, ParametersKeepTheLastValueSetAndNamesItDoesNotHaveAreIgnored) {
    SceneFixture f;
    ASSERT_TRUE(f.LoadFixture("anim-greybox"));
    Animator* a = CoachAnimator(f);
    // Scene defaults first.
    EXPECT_FALSE(a->GetBool("SwordSwing"));
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0.25f);
    EXPECT_EQ(a->GetInteger("Combo"), 2);

    a->SetBool("SwordSwing", true);
    a->SetFloat("Speed", 0.8f);
    a->SetFloat("Speed", 1.5f);
    a->SetInteger("Combo", 4);
    // Unknown names, and known names through the wrong kind, change nothing and read as zero.
    a->SetBool("Death", true);
    a->SetFloat("SpeedX", 3);
    // Speed is a float and Combo an integer, so neither of these two calls may disturb the values
    // checked below.
    a->SetInteger("Speed", 9);
    a->SetBool("Combo", false);
    f.Step(3);
    EXPECT_TRUE(a->GetBool("SwordSwing"));
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 1.5f);
    EXPECT_EQ(a->GetInteger("Combo"), 4);
    EXPECT_FALSE(a->GetBool("Death"));
    EXPECT_FLOAT_EQ(a->GetFloat("SpeedX"), 0.0f);
    EXPECT_FALSE(a->HasParameter("Death"));
    EXPECT_TRUE(a->HasParameter("Jump"));
}

TEST(Animator, TriggerIsSeenByTheNextAnimationPassAndThenConsumed) {
    SceneFixture f;
    ASSERT_TRUE(f.LoadFixture("anim-greybox"));
    Animator* a = CoachAnimator(f);
    a->SetTrigger("Jump");
    EXPECT_TRUE(a->GetTrigger("Jump"));
    // One frame is enough to use up the trigger, even though nobody reset it.
    f.Step();
    EXPECT_FALSE(a->GetTrigger("Jump"));
    a->SetTrigger("Jump");
    a->ResetTrigger("Jump");
    EXPECT_FALSE(a->GetTrigger("Jump"));
}

TEST(Animator, LayerWeightsAreKeptForIndexesZeroToEightOnly) {
    SceneFixture f;
    ASSERT_TRUE(f.LoadFixture("anim-greybox"));
    Animator* a = CoachAnimator(f);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(0), 1.0f);
    for (int layer = 1; layer <= 8; ++layer)
        EXPECT_FLOAT_EQ(a->GetLayerWeight(layer), 0.0f) << layer;
    struct Case {
        int Layer;
        float Set, Read;
    } cases[] = {{1, 1, 1}, {8, 0.5f, 0.5f}, {5, 2, 1}, {3, -1, 0}, {9, 1, 0}, {-1, 1, 0}};
    // Layers 5 and 3 show clamping to the range 0 to 1: 2 reads back as 1, -1 as 0. Layers 9 and
    // -1 are out of range, so their writes are dropped and they read 0.
    for (const Case& c : cases) {
        a->SetLayerWeight(c.Layer, c.Set);
        EXPECT_FLOAT_EQ(a->GetLayerWeight(c.Layer), c.Read) << "layer " << c.Layer;
    }
    EXPECT_FLOAT_EQ(a->GetLayerWeight(0), 1.0f);
}

TEST(Animator, StrikeFlagSwingsTheWeaponBoneOnItsLayerAtThePlaybackSpeedAndBackWhenOff) {
    SceneFixture f;
    ASSERT_TRUE(f.LoadFixture("anim-greybox"));
    Animator* a = CoachAnimator(f);
    Transform& arm = f.Find("Coach/Body/RightArm")->GetTransform();
    Quat rest = arm.LocalRotation();
    // Multiplied on the right, so the swing of 90 degrees is relative to the arm's own rest pose.
    Quat swung = rest * math::Euler({-90, 0, 0});

    // The flag alone does nothing while layer 2 has no weight.
    a->SetBool("SwordSwing", true);
    // 12 frames are 0.2 s, twice the blend time, so a swing that wrongly ignored the weight would
    // show in full.
    f.Step(12);
    EXPECT_LT(math::Angle(arm.LocalRotation(), rest), 0.01f);
    a->SetBool("SwordSwing", false);
    f.Step(12);

    // A strike: flag and layer weight together.
    a->SetBool("SwordSwing", true);
    a->SetLayerWeight(2, 1);
    f.Step(3);  // 0.05 s of a 0.1 s blend
    EXPECT_NEAR(a->PoseBlend(0), 0.5f, 1e-3);
    // Half the blend is half of the 90 degree swing.
    EXPECT_NEAR(math::Angle(arm.LocalRotation(), rest), 45.0f, 0.5f);
    f.Step(3);
    EXPECT_LT(math::Angle(arm.LocalRotation(), swung), 0.01f);

    // A hit-stop speed of 0.1 slows the way back tenfold.
    a->SetSpeed(0.1f);
    a->SetBool("SwordSwing", false);
    // 0.05 s at speed 0.1 counts as 0.005 s, a twentieth of the 0.1 s blend, so the blend falls
    // from 1 to 0.95.
    f.Step(3);
    EXPECT_NEAR(a->PoseBlend(0), 0.95f, 1e-3);
    a->SetSpeed(1);
    // The remaining 0.95 needs 0.095 s; 6 frames give 0.1 s, and the blend must stop at exactly 0.
    f.Step(6);
    EXPECT_FLOAT_EQ(a->PoseBlend(0), 0.0f);
    EXPECT_LT(math::Angle(arm.LocalRotation(), rest), 0.01f);
    // Play time follows the animator's speed: 36 frames at full speed are 0.6 s and 3 at a tenth
    // add 0.005 s, 0.605 s in all.
    EXPECT_NEAR(a->PlayTime(), (12 + 12 + 6 + 6) / 60.0 + 0.1 * 3 / 60, 1e-4);
}

TEST(Animator, AdvancesOnScaledGameTimeOnlyWhileEnabled) {
    SceneFixture f;
    ASSERT_TRUE(f.LoadFixture("anim-greybox"));
    Animator* a = CoachAnimator(f);
    Time::SetTimeScale(0.5f);
    f.Step(60);
    // 60 frames are 1 s of real time, halved by the time scale. The second stretch adds nothing
    // because the component is off.
    EXPECT_NEAR(a->PlayTime(), 0.5, 1e-4);
    a->SetEnabled(false);
    f.Step(60);
    EXPECT_NEAR(a->PlayTime(), 0.5, 1e-4);
}

TEST(Animator, UnknownParameterKindsAndBonesAreReported) {
    SceneFixture f;
    std::string error;
    EXPECT_FALSE(f.World().LoadSceneFromText(
        R"({"objects": [{"name": "A", "components": [{"type": "Animator", "Parameters": [{"Name": "X", "Type": "Vector"}]}]}]})",
        "Bad", &error));
    EXPECT_NE(error.find("Type"), std::string::npos) << error;
    EXPECT_NE(error.find("Trigger"), std::string::npos) << error;  // lists the kinds there are

    ASSERT_TRUE(f.LoadText(
        R"([{"name": "B", "components": [{"type": "Animator", "Poses": [{"Parameter": "P", "Bone": "Missing"}]}]}])"));
    // A missing bone is only a warning and the scene still loads, unlike an unknown parameter
    // kind, which fails the load.
    EXPECT_TRUE(f.Log().Contains("no bone \"Missing\"", LogLevel::Warning));
    f.Step(2);  // a pose without its bone is skipped
}
