/*
 * Checks what happens when a weapon or damage volume enters a character's trigger range: who is
 * hurt, who becomes whose target, what is logged, and which effects and events follow. The tests
 * start a strike on the holder, move the weapon's object onto a victim for a frame and read the
 * result from health, flags, the log and recorded events. Damage from held weapons depends on the
 * strike being under way at the moment of entry, so the order of strike and touch decides each
 * outcome. The last tests cover the released scepter and the free-standing damage volume.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "characters/targeting/TargetableObject.h"
#include "characters/weapons/Bat.h"
#include "characters/weapons/DamageInflicter.h"
#include "characters/weapons/Scepter.h"
#include "characters/weapons/Spear.h"
#include "characters/weapons/Sword.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "interface/items/ConsumableItem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "tests/characters/CombatFixture.h"
#include "world/levels/HighSchoolZone6Level.h"
#include "world/props/Vase.h"
#include "world/triggers/CameraPathTrigger.h"

using namespace platform;
using vovo::test::Combat;

namespace {

// Brings a weapon (or damage volume) onto a character, one fresh entry of its trigger, and takes it
// back out of reach at once.
void Touch(vovo::test::SceneFixture& f, Object& weapon, Object& target) {
    Transform& t = weapon.GetTransform();
    Vec3 rest = t.Position();
    t.SetPosition(target.GetTransform().Position() + Vec3(0, 1, 0));
    f.Step();
    t.SetPosition(rest);
    // Without this second frame out of reach the weapon might never count as having left, and the
    // next touch would not be a fresh entry.
    f.Step();
}

// One row holds what differs between the weapons, so a single test body can run them all. Strike
// is a pointer to the member function that starts the swing, and HitStop tells whether a hit
// briefly slows the holder's animator.
struct WeaponRow {
    const char* Name;
    const char* Path;
    void (BaseCharacter::*Strike)();
    int Damage;
    bool HitStop;
    const char* HitLine;  // empty: none
    bool LogsOutsideSwing;
};

const WeaponRow kWeapons[] = {
    {"sword", "Armoury/Sword", &BaseCharacter::SwordSwing, 5, true, "SWORD HIT ", false},
    {"bat", "Armoury/Bat", &BaseCharacter::BatSwing, 10, false, "BAT HIT ", true},
    {"spear", "Armoury/Spear", &BaseCharacter::SpearThrust, 10, true, "", false},
    {"scepter", "Armoury/Scepter", &BaseCharacter::ScepterSwing, 10, false, "SCEPTER HIT ", true},
};

TEST_F(Combat, HeldWeaponsHurtTheOtherSideOnlyInsideTheHoldersStrike) {
    for (const WeaponRow& w : kWeapons) {
        SCOPED_TRACE(w.Name);
        // A new scene for each weapon, so health, targets and log lines start afresh.
        vovo::test::SceneFixture fx;
        ASSERT_TRUE(fx.LoadFixture("char-combat"));
        fx.Step();
        BaseCharacter& holder = *vovo::test::Get<BaseCharacter>(fx, "Armoury");
        BaseCharacter& hero = *vovo::test::Get<BaseCharacter>(fx, "Vovo");
        BaseCharacter& ally = *vovo::test::Get<BaseCharacter>(fx, "Ally");
        BaseCharacter& grunt = *vovo::test::Get<BaseCharacter>(fx, "Grunt");
        Object& weapon = *fx.Find(w.Path);
        Animator& holderAnimator = *holder.GetComponent<Animator>();
        hero.CombatTarget = ally.TargetableObject;  // the hero keeps his own target when struck

        // Outside the strike: nobody is hurt; the bat and the scepter still write their line.
        Touch(fx, weapon, hero.GetObject());
        EXPECT_EQ(hero.Health, 90);
        // The spear has no line of its own, so the search is for "Vovo" alone and must find
        // nothing.
        EXPECT_EQ(fx.Log().Contains(std::string(w.HitLine) + "Vovo"), w.LogsOutsideSwing && *w.HitLine);

        (holder.*w.Strike)();
        holder.CombatTarget = hero.TargetableObject;
        Touch(fx, weapon, grunt.GetObject());
        EXPECT_EQ(grunt.Health, 20) << "his own side";
        EXPECT_FALSE(grunt.CombatTarget);

        // The bat and the scepter have already logged the hero's name outside the strike; clearing
        // the log makes sure the line found below comes from this blow.
        fx.Log().Clear();
        Transform& t = weapon.GetTransform();
        Vec3 rest = t.Position();
        t.SetPosition(hero.GetTransform().Position() + Vec3(0, 1, 0));
        // The steps of Touch are written out here because the animator's speed has to be read in
        // the very frame of the hit, while the weapon is still on the victim.
        fx.Step();
        EXPECT_EQ(hero.Health, 90 - w.Damage);
        EXPECT_TRUE(hero.Hit);
        EXPECT_EQ(hero.CombatTarget.Get(), ally.TargetableObject.Get());
        if (*w.HitLine) {
            EXPECT_TRUE(fx.Log().Contains(std::string(w.HitLine) + "Vovo", LogLevel::Debug));
        }
        EXPECT_FLOAT_EQ(holderAnimator.GetSpeed(), w.HitStop ? 0.1f : 1);
        // The slowed animator has to be back at full speed within 0.12 s. The weapon stays where
        // it is meanwhile, and is then withdrawn so that the next touch is a new entry.
        fx.StepSeconds(0.12f);
        EXPECT_FLOAT_EQ(holderAnimator.GetSpeed(), 1);
        t.SetPosition(rest);
        fx.Step();

        // Another victim turns on his attacker; a victim killed by the blow clears the attacker's target.
        ally.Health = w.Damage;
        holder.CombatTarget = ally.TargetableObject;
        Touch(fx, weapon, ally.GetObject());
        EXPECT_TRUE(ally.Dead);
        EXPECT_EQ(ally.CombatTarget.Get(), holder.TargetableObject.Get());
        EXPECT_FALSE(holder.CombatTarget);
    }
}

TEST_F(Combat, AHiddenSwordNeitherHurtsNorBreaksVasesAndAShownOneBreaksThemInItsSwing) {
    Object& sword = *f.Find("Armoury/Sword");
    Vase& vase = *vovo::test::Get<Vase>(f, "Vase");
    armoury->Sword->Hide();
    armoury->SwordSwing();
    Touch(f, sword, hero->GetObject());
    Touch(f, sword, vase.GetObject());
    EXPECT_EQ(hero->Health, 90);
    EXPECT_FALSE(vase.Broken);

    // The swing begun while the sword was hidden is still running and is not started again, so
    // visibility is the only thing that changes between the two touches of the vase.
    armoury->Sword->Show();
    Touch(f, sword, vase.GetObject());
    EXPECT_TRUE(vase.Broken);
}

TEST_F(Combat, AWeaponWithoutACharacterAboveItNeverHurts) {
    Object& bat = *f.Find("Loose Bat");
    EXPECT_FALSE(bat.GetComponent<Bat>()->Holder);
    Touch(f, bat, hero->GetObject());
    EXPECT_EQ(hero->Health, 90);
    EXPECT_TRUE(f.Log().Contains("BAT HIT Vovo")) << "the line is written all the same";
}

TEST_F(Combat, SwingEffectsPlayForAFifthOfASecondAndOnlyTheSwordRaisesItsEventWithoutOne) {
    ParticleEffect& trail = *f.Find("Armoury/Bat/Trail")->GetComponent<ParticleEffect>();
    armoury->BatSwing();
    EXPECT_TRUE(trail.IsEmitting());
    f.StepSeconds(0.25f);
    EXPECT_FALSE(trail.IsEmitting());
    EXPECT_EQ(events.Count(GameEvents::WeaponBatSwing), 1u);

    // The hero's sword and scepter have no swing effect.
    hero->SwordSwing();
    hero->ScepterSwing();
    EXPECT_EQ(events.Count(GameEvents::WeaponKatanaSlice), 1u);
    EXPECT_EQ(events.Count(GameEvents::DaredevDaredevSword), 0u);
    EXPECT_EQ(events.Count(GameEvents::WeaponScepterSlam), 0u);
}

TEST_F(Combat, AScepterSwingIntoTheForceFieldBeamStartsTheFinalPathASecondLater) {
    Object& scepter = *f.Find("Armoury/Scepter");
    Object& beam = *f.Find("Force Field Beam");
    auto& level = *vovo::test::Get<HighSchoolZone6Level>(f, "Zone 6");
    level.FinalPathTrigger = level.GetObject().AddComponent<CameraPathTrigger>();
    auto started = [&] { return level.FinalPathTrigger->triggered; };
    Touch(f, scepter, beam);
    // Longer than the one second delay, so a path wrongly started by this touch would have shown
    // itself by now.
    f.StepSeconds(1.1f);
    EXPECT_FALSE(started()) << "not swinging";

    armoury->ScepterSwing();
    Touch(f, scepter, beam);
    // Touch uses up a frame after the hit as well, so 0.9 s stays just short of the full second
    // and the further 0.15 s takes it past.
    f.StepSeconds(0.9f);
    EXPECT_FALSE(started());
    f.StepSeconds(0.15f);
    EXPECT_TRUE(started());
    EXPECT_TRUE(f.Log().Contains("Starting Final Path", LogLevel::Debug));
}

TEST_F(Combat, TheBossesScepterIsNoItemUntilReleasedAndThenFallsAsOne) {
    Scepter& scepter = *vovo::test::Get<Scepter>(f, "Agamemnon/Scepter");
    ConsumableItem& item = *scepter.ConsumableItem;
    EXPECT_FALSE(item.Enabled());
    EXPECT_FALSE(item.IsVisible);
    EXPECT_FALSE(hero->Scepter->ConsumableItem) << "the hero's has no item form";

    // The world position is kept to show that leaving the parent does not make the scepter jump.
    Vec3 held = scepter.GetTransform().Position();
    scepter.Release();
    EXPECT_EQ(scepter.GetTransform().Parent(), nullptr);
    EXPECT_NEAR(math::Distance(scepter.GetTransform().Position(), held), 0, 1e-4f);
    EXPECT_TRUE(item.Enabled());
    EXPECT_TRUE(item.IsVisible);
    Rigidbody& body = *scepter.GetComponent<Rigidbody>();
    EXPECT_FALSE(body.IsKinematic());
    EXPECT_TRUE(body.UseGravity());
    // At 9.8 units per second squared a free fall of 0.3 s covers about 0.44, comfortably more
    // than the 0.2 asked for.
    f.StepSeconds(0.3f);
    EXPECT_LT(scepter.GetTransform().Position().y, held.y - 0.2f) << "it falls";
}

TEST_F(Combat, ADamageVolumeHurtsOnEveryEntryTheHeroOnlyOrAnyoneAliveOrDead) {
    Object& spikes = *f.Find("Spikes");
    DamageInflicter& volume = *spikes.GetComponent<DamageInflicter>();
    BaseCharacter& grunt = *Character("Grunt");

    Touch(f, spikes, grunt.GetObject());
    EXPECT_EQ(grunt.Health, 20) << "only the hero by default";
    Touch(f, spikes, hero->GetObject());
    // Two entries take the hero from 90 to 80, so the volume's default damage is 5 and it applies
    // again on every entry.
    Touch(f, spikes, hero->GetObject());
    EXPECT_EQ(hero->Health, 80);
    EXPECT_TRUE(hero->Hit);

    volume.OnlyAffectsPlayer = false;
    volume.KnockDown = true;
    // The grunt's 20 health falls to exactly 0 at the first touch, which kills him, and to -20 at
    // the second.
    volume.DamageAmount = 20;
    Touch(f, spikes, grunt.GetObject());
    EXPECT_TRUE(grunt.Dead);
    EXPECT_EQ(events.Count(GameEvents::DaredevDaredevDeath), 1u);
    Touch(f, spikes, grunt.GetObject());  // within the tenth of a second before the body is finished
    EXPECT_EQ(grunt.Health, -20) << "the body is hurt";
    EXPECT_EQ(events.Count(GameEvents::DaredevDaredevDeath), 1u) << "but does not die twice";

    Touch(f, spikes, armoury->GetObject());
    EXPECT_EQ(armoury->Health, 10);
    // He survives with 10 health, yet the "Death" flag is set: a knock-down uses the same animator
    // flag as dying, so the flag alone does not prove a character dead.
    EXPECT_TRUE(AnimatorOf(*armoury).GetBool("Death")) << "knocked down";
    EXPECT_FALSE(armoury->CanMove);
}

}  // namespace
