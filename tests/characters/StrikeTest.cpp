/*
 * Checks the characters' weapon moves: strikes, wind-ups, the slingshot, the gadget and the
 * shield. Six strikes share one table of member pointers and callbacks, and one test walks it
 * through strike, clear step and cool-down; details that do not fit a row have tests of their own.
 * The characters, the stepped scene and the event record come from the Combat fixture. Immediate
 * effects are checked right after the call, delayed ones by stepping to just before and just after
 * they are due.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "characters/base/AnimParams.h"
#include "characters/targeting/TargetableObject.h"
#include "characters/weapons/Bat.h"
#include "characters/weapons/Duveru.h"
#include "characters/weapons/Javelin.h"
#include "characters/weapons/Projectile.h"
#include "characters/weapons/RangedAmmo.h"
#include "characters/weapons/Scepter.h"
#include "characters/weapons/Sling.h"
#include "characters/weapons/Slingshot.h"
#include "characters/weapons/Spear.h"
#include "characters/weapons/Sword.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameUtils.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/characters/CombatFixture.h"

using namespace platform;
using vovo::test::Combat;

namespace {

// Slowed means SlowMove on with CanMove still true; Frozen means CanMove off with SlowMove false.
// The strike test checks both flags against this one value.
enum class BodyEffect { Slowed, Frozen };

// One strike, described through pointers to BaseCharacter members so that the same test body can
// run all of them. A strike fits the table only if its clear step undoes the animator flag, the
// busy state and the movement change.
struct StrikeRow {
    const char* Name;
    void (BaseCharacter::*Strike)();
    void (BaseCharacter::*WindUp)(float);
    bool BaseCharacter::*WindUpFlag;
    const char* Flag;
    std::vector<int> Layers;  // one of them gets weight 1; none for the spear
    // Seconds from the strike to its clear step. The test looks 0.05 s to either side, so a clear
    // that is further off than that fails.
    float ClearAfter;
    bool BaseCharacter::*Busy;
    BodyEffect Body;
    // Gives the length of the cool-down; the weapon's own CoolDown is set from it by the strike
    // and is what runs down.
    float BaseCharacter::*CoolDownField;
    // A callback, since the value sits on a different weapon object in each row. The lambdas spell
    // out float& because they would otherwise return a copy, which cannot bind to this return
    // type.
    std::function<float&(BaseCharacter&)> WeaponCoolDown;
    std::function<bool(vovo::test::EventLog&, BaseCharacter&)> Started;  // the weapon's start step ran
};

bool Raised(vovo::test::EventLog& e, std::string_view name) {
    return e.Count(name) > 0;
}

// Built on the first call and kept for the whole run, so the returned reference stays valid.
// Javelin and sling share the JavelinThrow flag and the Throw layer, so the sling's row means
// something only because the javelin's row ends with both cleared.
const std::vector<StrikeRow>& StrikeTable() {
    static const std::vector<StrikeRow> rows = {
        {"sword",
         &BaseCharacter::SwordSwing,
         &BaseCharacter::PullBackSword,
         &BaseCharacter::IsPullingBackSword,
         AnimParams::SwordSwing,
         {AnimLayers::SwordSwing},
         0.8f,
         &BaseCharacter::SwingingSword,
         BodyEffect::Slowed,
         &BaseCharacter::SwordCoolDown,
         [](BaseCharacter& c) -> float& { return c.Sword->CoolDown; },
         [](auto& e, auto&) { return Raised(e, GameEvents::DaredevDaredevSword); }},
        {"bat",
         &BaseCharacter::BatSwing,
         &BaseCharacter::PullBackBat,
         &BaseCharacter::IsPullingBackBat,
         AnimParams::BatSwing,
         {AnimLayers::BatSwing, AnimLayers::BatSwingAlternate},
         1.4f,
         &BaseCharacter::SwingingBat,
         BodyEffect::Slowed,
         &BaseCharacter::BatCoolDown,
         [](BaseCharacter& c) -> float& { return c.Bat->CoolDown; },
         [](auto& e, auto&) { return Raised(e, GameEvents::WeaponBatSwing); }},
        {"scepter",
         &BaseCharacter::ScepterSwing,
         &BaseCharacter::PullBackScepter,
         &BaseCharacter::IsPullingBackScepter,
         AnimParams::Scepter,
         {AnimLayers::Scepter},
         1.4f,
         &BaseCharacter::SwingingScepter,
         BodyEffect::Slowed,
         &BaseCharacter::ScepterCoolDown,
         [](BaseCharacter& c) -> float& { return c.Scepter->CoolDown; },
         [](auto& e, auto&) { return Raised(e, GameEvents::WeaponScepterSlam); }},
        {"javelin",
         &BaseCharacter::JavelinThrow,
         &BaseCharacter::PullBackJavelin,
         &BaseCharacter::IsPullingBackJavelin,
         AnimParams::JavelinThrow,
         {AnimLayers::Throw},
         2,
         &BaseCharacter::ThrowingJavelin,
         BodyEffect::Slowed,
         &BaseCharacter::JavelinCoolDown,
         [](BaseCharacter& c) -> float& { return c.Javelin->CoolDown; },
         [](auto&, BaseCharacter& c) { return c.Javelin->IsScheduled(&Javelin::LaunchJavelin); }},
        {"sling",
         &BaseCharacter::SlingShot,
         &BaseCharacter::PullBackSling,
         &BaseCharacter::IsPullingBackSling,
         AnimParams::JavelinThrow,
         {AnimLayers::Throw},
         0.5f,
         &BaseCharacter::ShootingSling,
         BodyEffect::Frozen,
         &BaseCharacter::SlingCoolDown,
         [](BaseCharacter& c) -> float& { return c.Sling->CoolDown; },
         [](auto&, BaseCharacter& c) { return c.Sling->IsScheduled(&Sling::LaunchProjectile); }},
        {"spear",
         &BaseCharacter::SpearThrust,
         &BaseCharacter::PullBackSpear,
         &BaseCharacter::IsPullingBackSpear,
         AnimParams::SpearThrust,
         {},
         1.08f,
         &BaseCharacter::ThrustingSpear,
         BodyEffect::Frozen,
         &BaseCharacter::SpearCoolDown,
         [](BaseCharacter& c) -> float& { return c.Spear->CoolDown; },
         // the spear's event follows half a second into the thrust
         [](auto&, auto&) { return true; }},
    };
    return rows;
}

// Highest weight among the layers, and 0 for an empty list. The spear therefore passes the check
// for 0 after the clear but has to be left out of the check for 1. The bat needs the maximum
// because a swing raises just one of its two layers.
float MaxWeight(Animator& a, const std::vector<int>& layers) {
    float w = 0;
    for (int l : layers)
        w = std::max(w, a.GetLayerWeight(l));
    return w;
}

TEST_F(Combat, EachStrikeRunsItsRowOfTheStrikeTableAndItsClearStepUndoesIt) {
    for (const StrikeRow& row : StrikeTable()) {
        SCOPED_TRACE(row.Name);
        // The same character runs every row, so each row has to leave it idle for the next.
        BaseCharacter& c = *armoury;
        Animator& a = AnimatorOf(c);
        // For the sword this is 1.8 s: the clear comes at 0.8 and the last look at 0.85, so about
        // 0.95 s is left when the second strike is tried. The remainder is the same in every row.
        float coolDown = row.ClearAfter + 1;  // outlasts the clear step
        c.*row.CoolDownField = coolDown;
        // The wind-up state is set by hand, so finding it false and 0 after the strike shows that
        // the strike reset it.
        c.*row.WindUpFlag = true;
        c.WindUp = 1.5f;
        f.Log().Clear();
        // Started looks for events by name, so whatever an earlier row left in the record must not
        // count.
        events.Clear();

        (c.*row.Strike)();
        EXPECT_TRUE(a.GetBool(row.Flag));
        if (!row.Layers.empty()) {
            EXPECT_EQ(MaxWeight(a, row.Layers), 1);
        }
        EXPECT_TRUE(c.*row.Busy);
        // One comparison covers both effects: a slowed body has SlowMove and CanMove both true, a
        // frozen one has both false.
        EXPECT_EQ(c.SlowMove, row.Body == BodyEffect::Slowed);
        EXPECT_EQ(c.CanMove, row.Body == BodyEffect::Slowed);
        // Compared exactly: no time has been stepped since the strike, so nothing has been counted
        // off yet.
        EXPECT_EQ(row.WeaponCoolDown(c), coolDown);
        EXPECT_FALSE(c.*row.WindUpFlag);
        EXPECT_EQ(c.WindUp, 0);
        EXPECT_TRUE(row.Started(events, c));

        f.StepSeconds(row.ClearAfter - 0.05f);
        EXPECT_TRUE(c.*row.Busy) << "busy until the clear step";
        f.StepSeconds(0.1f);
        EXPECT_FALSE(c.*row.Busy);
        EXPECT_FALSE(a.GetBool(row.Flag));
        EXPECT_FALSE(c.SlowMove);
        EXPECT_TRUE(c.CanMove);
        // The scepter's layer drops only half a second after its clear, so here, 0.05 s past it,
        // the weight is not yet 0. A test further down follows it to the end.
        if (row.Layers != std::vector<int>{AnimLayers::Scepter}) {
            EXPECT_EQ(MaxWeight(a, row.Layers), 0);
        }

        // Still cooling down: neither a strike nor a wind-up does anything.
        ASSERT_GT(row.WeaponCoolDown(c), 0);
        (c.*row.Strike)();
        (c.*row.WindUp)(0.1f);
        EXPECT_FALSE(c.*row.Busy);
        EXPECT_FALSE(c.*row.WindUpFlag);
        EXPECT_FALSE(a.GetBool(row.Flag));
        EXPECT_EQ(c.WindUp, 0);
        // Longer than the 0.95 s left, so a counter without a floor would end below 0. It also
        // takes the scepter's layer past its fade before the next row.
        f.StepSeconds(2);
        EXPECT_EQ(row.WeaponCoolDown(c), 0) << "counts down to exactly 0";
    }
}

TEST_F(Combat, StrikesWriteTheirDebugLinesAndTheSpearRaisesItsAttackHalfASecondIn) {
    // 1.25 is exact in binary, so its log line can be matched as text.
    armoury->SwordCoolDown = 1.25f;
    armoury->SwordSwing();
    armoury->JavelinThrow();
    armoury->SlingShot();
    // Level and whole text must both match; a search for part of a line could hit a longer one.
    bool coolDownLine = std::any_of(f.Log().Lines().begin(), f.Log().Lines().end(), [](const LogLine& l) {
        return l.Level == LogLevel::Debug && l.Text == "1.25";
    });
    EXPECT_TRUE(coolDownLine) << "the sword's new cool-down";
    EXPECT_TRUE(f.Log().Contains("JAVELIN THROW", LogLevel::Debug));
    EXPECT_TRUE(f.Log().Contains("SLING SHOT", LogLevel::Debug));

    armoury->SpearThrust();
    f.StepSeconds(0.45f);
    EXPECT_EQ(events.Count(GameEvents::DaredevDaredevSpearAttack), 0u);
    f.StepSeconds(0.1f);
    EXPECT_EQ(events.Count(GameEvents::DaredevDaredevSpearAttack), 1u);
    EXPECT_EQ(events.Count(GameEvents::OdysseusOdysseusSpear), 0u) << "only Odysseus's thrust";
}

TEST_F(Combat, OdysseusThrustRaisesHisSpearEventAtHisDistanceFromTheHero) {
    // Stays at -1 unless the event arrives.
    float volume = -1;
    GameUtils::EventObserver.Add(&volume, [&](std::string_view e, float v) {
        if (e == GameEvents::OdysseusOdysseusSpear) volume = v;
    });
    BaseCharacter* odysseus = Character("Odysseus");
    // His event is raised within the call itself: no step is taken before volume is read, unlike
    // the general spear event, which follows half a second in.
    odysseus->SpearThrust();
    float distance = math::Distance(odysseus->GetTransform().Position(), hero->GetTransform().Position());
    EXPECT_NEAR(volume, GameUtils::VolumeForDistance(distance), 1e-4f);
    EXPECT_LT(volume, 1);
    // The callback writes to a local by reference and is registered under its address, so it has
    // to go before the local does.
    GameUtils::EventObserver.Remove(&volume);
}

TEST_F(Combat, TheBatPlaysEitherOfItsTwoLayersAndTheScepterLayerFadesHalfASecondAfterItsClear) {
    bool sawLayer[2] = {false, false};
    // Which layer a swing uses varies, so swings repeat until both have been seen, at most 40
    // times.
    for (int i = 0; i < 40 && !(sawLayer[0] && sawLayer[1]); ++i) {
        armoury->BatSwing();
        Animator& a = AnimatorOf(*armoury);
        sawLayer[0] |= a.GetLayerWeight(AnimLayers::BatSwing) == 1;
        sawLayer[1] |= a.GetLayerWeight(AnimLayers::BatSwingAlternate) == 1;
        // Goes past the bat's clear at 1.4 s, so the weight seen in the next round belongs to the
        // next swing alone.
        f.StepSeconds(1.5f);
    }
    EXPECT_TRUE(sawLayer[0] && sawLayer[1]);

    armoury->ScepterSwing();
    // The clear comes at 1.4 s and the fade is over half a second later, at 1.9 s: 1.45 s still
    // shows full weight, 1.95 s shows none.
    f.StepSeconds(1.45f);
    EXPECT_EQ(AnimatorOf(*armoury).GetLayerWeight(AnimLayers::Scepter), 1) << "cleared, still fading";
    f.StepSeconds(0.5f);
    EXPECT_EQ(AnimatorOf(*armoury).GetLayerWeight(AnimLayers::Scepter), 0);
}

TEST_F(Combat, AWindUpLiftsWindUpToOneAtOnceAndHoldsItAtTwo) {
    hero->PullBackSword(0.016f);
    EXPECT_TRUE(hero->IsPullingBackSword);
    EXPECT_FLOAT_EQ(hero->WindUp, 1);
    // The first call jumped to 1 although only 0.016 s was passed in. These 90 calls of 1/60 s add
    // 1.5 s, which would give 2.5 without the ceiling.
    for (int i = 0; i < 90; ++i)
        hero->PullBackSword(1.0f / 60);
    EXPECT_FLOAT_EQ(hero->WindUp, 2);

    BaseCharacter* grunt = Character("Grunt");
    grunt->PullBackBat(0.1f);  // he has no bat
    grunt->BatSwing();
    EXPECT_FALSE(grunt->IsPullingBackBat);
    EXPECT_FALSE(grunt->SwingingBat);
    EXPECT_EQ(grunt->WindUp, 0);
}

TEST_F(Combat, TheSlingshotDrawLoadsTheBandAndItsEndShootsAlongTheAimWithTwiceTheWindUp) {
    Slingshot& slingshot = *hero->Slingshot;
    Animator& a = AnimatorOf(*hero);
    RangedAmmo* marbles = f.Find("Marble Shot")->GetComponent<RangedAmmo>();
    // The launch speed of a shot: its impulse over the marble's mass.
    auto speedOf = [](RangedAmmo& shot) {
        // Velocity times mass gives back the impulse, so the expected 2 and 4 further on do not
        // depend on the marble's mass.
        return shot.Projectiles[0]->GetComponent<Rigidbody>()->Velocity() *
               shot.Projectiles[0]->GetComponent<Rigidbody>()->Mass();
    };
    hero->PullBackSlingshot(0.2f, marbles);
    EXPECT_TRUE(a.GetBool(AnimParams::Slingshot));
    EXPECT_EQ(a.GetLayerWeight(AnimLayers::Slingshot), 1);
    EXPECT_TRUE(hero->SlowMove);
    EXPECT_TRUE(hero->IsPullingBackSlingshot);
    EXPECT_FALSE(slingshot.LooseBand);
    // Kept because the shot empties the slingshot's slot, and the launch is read from this ammo
    // afterwards.
    Ref<RangedAmmo> first = slingshot.LoadedRangedAmmo;
    ASSERT_TRUE(first);

    // A short draw without a target: the shot leaves 0.3 s after the release, straight ahead.
    hero->ReleaseSlingshot();
    f.StepSeconds(0.25f);
    EXPECT_TRUE(slingshot.LoadedRangedAmmo);
    // Only 0.25 s have passed, so the marble is still loaded and this call itself shoots it; its
    // velocity is then read with no step in between. At a wind-up of 1 the impulse is 2 along the
    // hero's forward. The 0.35 s stepped further on pass the moment the release was due before the
    // band is drawn again.
    hero->ClearSlingshot();
    EXPECT_FALSE(slingshot.LoadedRangedAmmo);
    EXPECT_NEAR(math::Distance(speedOf(*first), hero->GetTransform().Forward() * 2.0f), 0, 1e-3f);
    EXPECT_TRUE(slingshot.LooseBand);
    EXPECT_FALSE(a.GetBool(AnimParams::Slingshot));
    EXPECT_EQ(a.GetLayerWeight(AnimLayers::Slingshot), 0);
    EXPECT_EQ(hero->WindUp, 0);
    EXPECT_FALSE(hero->SlowMove);
    EXPECT_FALSE(hero->IsPullingBackSlingshot);

    // A long draw at a target shoots toward the middle of the target's collider.
    f.StepSeconds(0.35f);
    BaseCharacter* grunt = Character("Grunt");
    hero->CombatTarget = grunt->TargetableObject;
    // The two draws bring the wind-up to 2, which gives the impulse of 4 expected below.
    hero->PullBackSlingshot(1.5f, marbles);
    hero->PullBackSlingshot(1.0f, marbles);
    Ref<RangedAmmo> second = slingshot.LoadedRangedAmmo;
    ASSERT_TRUE(second);
    hero->ClearSlingshot();
    // The shot's direction runs from the muzzle, not from the hero's own position.
    Vec3 muzzle = f.Find("Vovo/Slingshot/Muzzle")->GetTransform().Position();
    Vec3 aim = grunt->GetComponent<Collider>()->Bounds().Center;
    EXPECT_NEAR(math::Distance(speedOf(*second), math::Normalized(aim - muzzle) * 4.0f), 0, 1e-3f);
}

TEST_F(Combat, TheGadgetFiresInTheChosenModeAndItsClearStopsTheBeamAndTheAim) {
    Duveru& gadget = *hero->Duveru;
    Animator& a = AnimatorOf(*hero);
    hero->PullBackDuveru(0.016f);
    EXPECT_TRUE(a.GetBool(AnimParams::Duveru));
    EXPECT_EQ(a.GetLayerWeight(AnimLayers::Duveru), 1);
    EXPECT_TRUE(hero->SlowMove);
    EXPECT_FLOAT_EQ(hero->WindUp, 1);
    hero->ReleaseDuveru(DuveruMode::PushPull);
    // No step follows the release, so the start is still pending when the clear step runs. The
    // clear has to cancel it, or a beam would start on a hero who has already stopped aiming.
    EXPECT_TRUE(gadget.IsScheduled(&Duveru::StartEnergyBeam));  // the beam starts shortly
    EXPECT_EQ(gadget.Mode, DuveruMode::PushPull);

    hero->ClearDuveru();
    EXPECT_FALSE(gadget.IsScheduled(&Duveru::StartEnergyBeam));
    EXPECT_FALSE(a.GetBool(AnimParams::Duveru));
    EXPECT_EQ(a.GetLayerWeight(AnimLayers::Duveru), 0);
    EXPECT_EQ(hero->WindUp, 0);
    EXPECT_FALSE(hero->SlowMove);
    EXPECT_FALSE(hero->IsPullingBackDuveru);
}

TEST_F(Combat, TheShieldGoesUpAndADeathLowersIt) {
    Animator& a = AnimatorOf(*armoury);
    armoury->ShieldUp();
    EXPECT_TRUE(armoury->IsShieldUp);
    EXPECT_TRUE(a.GetBool(AnimParams::ShieldUp));
    EXPECT_EQ(a.GetLayerWeight(AnimLayers::Shield), 1);
    // No step is taken afterwards: the death call itself resets the state, the animator flag and
    // the layer.
    armoury->Die();
    EXPECT_FALSE(armoury->IsShieldUp);
    EXPECT_FALSE(a.GetBool(AnimParams::ShieldUp));
    EXPECT_EQ(a.GetLayerWeight(AnimLayers::Shield), 0);
}

}  // namespace
