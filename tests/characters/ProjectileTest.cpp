/*
 * Fires marbles, BBs and bombs at characters and props and checks who is hurt, who becomes the
 * target and when each shot disappears. The scene is put together as JSON text: shot templates are
 * spliced into an arena, and a test copies a template, places it, names a shooter if there is one
 * and only then calls Shoot. From there the physics steps bring the contacts and the timers. Shots
 * destroy themselves, so tests that ask whether one still exists hold it in a Ref, which then
 * becomes false.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "characters/creatures/VovedeLarge.h"
#include "characters/hero/GameCam.h"
#include "characters/targeting/TargetableObject.h"
#include "characters/weapons/Projectile.h"
#include "characters/weapons/RangedAmmo.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/characters/EnemyArena.h"
#include "world/cages/Cage.h"
#include "world/props/Beaker.h"
#include "world/props/BossBook.h"
#include "world/props/Vase.h"

using namespace platform;
using vovo::test::ArenaCharacter;
using vovo::test::EventLog;
using vovo::test::Get;

namespace {

// One shot template: a root with the ammunition and `count` projectiles, far below the arena.
std::string ShotTemplate(const std::string& name, const std::string& kind, int count, bool trigger,
                         const std::string& projectileFields = "") {
    // Builds two lists in step: the children P0, P1 and so on, and the references to them by path,
    // such as "BB Shot/P0". The separator goes before each entry but the first, as JSON allows no
    // trailing comma. projectileFields lands right after the "type" entry, so any text given must
    // begin with its own comma.
    std::string refs, children;
    for (int i = 0; i < count; ++i) {
        std::string child = "P" + std::to_string(i);
        refs += std::string(i ? ", " : "") + R"({"ref": ")" + name + "/" + child +
                R"(", "component": "Projectile"})";
        children += std::string(i ? ", " : "") + R"({"name": ")" + child + R"(", "components": [
            {"type": "SphereCollider", "Radius": 0.1, "IsTrigger": )" +
                    (trigger ? "true" : "false") + R"(},
            {"type": "Rigidbody", "Mass": 0.1},
            {"type": "MeshRenderer", "Mesh": "Sphere", "Material": {"Color": [0, 0, 1, 1]}},
            {"type": "Projectile")" +
                    projectileFields + "}]}";
    }
    return R"({"name": ")" + name + R"(", "position": [0, -40, 0], "components": [
        {"type": "RangedAmmo", "Type": ")" +
           kind + R"(", "Projectiles": [)" + refs + R"(]}], "children": [)" + children + "]}";
}

// The marbles differ only in trigger or solid collider, and the Dud is a Bomb without flash colour
// or explosion effect. The text is a bare run of objects with no comma at either end, which Arena
// relies on when it joins them in.
std::string Props() {
    return ShotTemplate("Marble Trigger", "Marbles", 1, true) + ",\n" +
           ShotTemplate("Marble Solid", "Marbles", 1, false) + ",\n" +
           ShotTemplate("BB Shot", "BBs", 5, true) + ",\n" +
           ShotTemplate(
               "Bomb", "CherryBombs", 1, false,
               R"(, "TimerOnly": true, "FlashColor": [1, 0, 0, 1], "ExplosionEffect": {"ref": "Explosion", "component": "ParticleEffect"})") +
           ",\n" + ShotTemplate("Dud", "CherryBombs", 1, false, R"(, "TimerOnly": true)") + R"(,
      {"name": "Explosion", "position": [0, -30, 0], "components": [{"type": "ParticleEffect", "PlayOnStart": false, "Loop": false}]},
      {"name": "Main Camera", "position": [0, 10, -10], "components": [{"type": "Camera", "Main": true}, {"type": "GameCam"}]})";
}

// The last "]}" is taken to close the object list and the scene together, so the arena text must
// end with exactly that. The leading comma also needs the list to hold at least one object
// already.
std::string Arena(const std::vector<ArenaCharacter>& characters, const std::string& extra = "") {
    std::string scene = vovo::test::ArenaScene(characters);
    std::string objects = Props() + (extra.empty() ? "" : ",\n" + extra);
    scene.replace(scene.rfind("]}"), 2, ",\n" + objects + "]}");
    return scene;
}

// The default of 30 is what the tests count from: one marble leaves 25 and a bomb 10.
ArenaCharacter Enemy(const std::string& name, Vec3 at, int health = 30) {
    return {name, at, true, "", 8, health};
}
ArenaCharacter FriendlyKid(const std::string& name, Vec3 at) {
    return {name, at, false, R"({"type": "Kid"})", 8, 30};
}

class Shots : public ::testing::Test {
protected:
    vovo::test::SceneFixture f;
    EventLog events;
    BaseCharacter* hero = nullptr;

    // Must run before anything is fired for the hero, who is looked up only once the scene has
    // stepped.
    void Load(const std::vector<ArenaCharacter>& characters, const std::string& extra = "") {
        ASSERT_TRUE(f.LoadText(Arena(characters, extra))) << f.LastError();
        f.Step(2);
        hero = GameManager::CurrentPlayerCharacter.Get();
        ASSERT_NE(hero, nullptr);
    }
    BaseCharacter* Character(const std::string& name) { return Get<BaseCharacter>(f, name); }

    // A copy of the template, given its shooter (or none) and shot from `from`.
    RangedAmmo* Fire(const std::string& templateName, BaseCharacter* shooter, Vec3 from, Vec3 direction,
                     float force) {
        // The template stays in the scene and only a copy flies, so one template can be fired many
        // times. The place and the shooter are set before Shoot; without a shooter, SetShooter is
        // not called at all.
        Object* copy = Instantiate(*f.Find(templateName));
        copy->GetTransform().SetPosition(from);
        auto* ammo = copy->GetComponent<RangedAmmo>();
        if (shooter) ammo->SetShooter(shooter);
        ammo->Shoot(direction, force);
        return ammo;
    }
    static Projectile& First(RangedAmmo& shot) { return *shot.Projectiles[0]; }
    // For a body that was at rest, this equals the impulse it was given, so it can be compared
    // with the force directly. Read it before the next step, while gravity and contacts have not
    // yet changed it.
    static Vec3 Momentum(Projectile& p) {
        auto* body = p.GetComponent<Rigidbody>();
        return body->Velocity() * body->Mass();
    }
};

// A trigger shot takes 5 from friend and enemy alike, 30 to 25. A solid one takes it only from the
// enemy; a kid flinches but stays at 30. A struck enemy also takes the shooter as his combat
// target.
TEST_F(Shots, ATriggerShotHurtsAnyCharacterOnceAndASolidShotHurtsOnlyTheOtherSide) {
    struct Case {
        const char* Template;
        bool Kid;
        int HealthAfter;
    };
    for (const Case c : {Case{"Marble Trigger", false, 25}, Case{"Marble Trigger", true, 25},
                         Case{"Marble Solid", false, 25}, Case{"Marble Solid", true, 30}}) {
        SCOPED_TRACE(std::string(c.Template) + (c.Kid ? " at a kid" : " at an enemy"));
        vovo::test::SceneFixture g;
        ArenaCharacter target = c.Kid ? FriendlyKid("Target", {0, 0, 4}) : Enemy("Target", {0, 0, 4});
        target.Yaw = 90;  // side-on to the hero: a look at the hitter would turn it
        ASSERT_TRUE(g.LoadText(Arena({target})));
        g.Step(2);
        BaseCharacter* shooter = GameManager::CurrentPlayerCharacter.Get();
        BaseCharacter* victim = Get<BaseCharacter>(g, "Target");
        Object* copy = Instantiate(*g.Find(c.Template));
        copy->GetTransform().SetPosition({0, 1, 1.5f});
        auto* ammo = copy->GetComponent<RangedAmmo>();
        ammo->SetShooter(shooter);
        ammo->Shoot({0, 0, 1}, 2);
        bool flinched = false;
        // Hit clears itself again shortly after a flinch, so it is looked for after every frame
        // and the loop stops at the first sight of it.
        for (int i = 0; i < 30 && !flinched; ++i) {
            g.Step();
            flinched = victim->Hit;
        }
        EXPECT_TRUE(flinched);
        // Leaves time for a wrongly repeated hit to show in the health.
        g.StepSeconds(0.3f);
        EXPECT_EQ(victim->Health, c.HealthAfter);
        if (!c.Kid) {
            EXPECT_EQ(victim->CombatTarget.Get(), shooter->TargetableObject.Get());
        }
        // A friend struck by a solid shot only flinches: no turn toward the shooter.
        if (c.HealthAfter == 30) {
            EXPECT_NEAR(victim->GetTransform().EulerAngles().y, 90, 1);
        }
    }
}

// The limit is per projectile, not per shot: two contacts of one marble take 100 to 95, then five
// BBs take 25 more and leave 70.
TEST_F(Shots, OneProjectileHurtsACharacterOnceButEachOfFiveBBsHurtsIt) {
    Load({Enemy("Big", {0, 0, 3}, 100)});
    BaseCharacter* big = Character("Big");
    RangedAmmo* marble = Fire("Marble Trigger", hero, {0, 1, 1.5f}, {0, 0, 1}, 0.05f);
    Projectile& p = First(*marble);
    Collider* body = big->GetComponent<Collider>();
    // Called by hand before any step, so physics has not yet reported a contact of its own.
    p.OnTriggerEnter(*body);
    p.OnTriggerEnter(*body);
    EXPECT_EQ(big->Health, 95);

    Fire("BB Shot", hero, {0, 1, 2}, {0, 0, 1}, 0.2f);
    f.StepSeconds(0.5f);
    EXPECT_EQ(big->Health, 70);
}

// Second stands just behind Grunt and must keep his 30 health, as the marble is spent on the first
// body. The one shot at the floor is no longer live either but stays lying there: still present at
// 3.8 s and gone by 4.1 s.
TEST_F(Shots, ASolidShotDiesOnItsFirstCollisionGoesSoonAfterAHitAndLiesUntilFourSecondsAfterAWall) {
    Load({Enemy("Grunt", {0, 0, 4}), Enemy("Second", {0.6f, 0, 5})});
    Ref<RangedAmmo> hit = Fire("Marble Solid", hero, {0, 1, 1.5f}, {0, 0, 1}, 2);
    Ref<RangedAmmo> floor = Fire("Marble Solid", hero, {5, 1, 0}, {0, -1, 0}, 0.5f);
    f.StepSeconds(0.4f);
    EXPECT_FALSE(hit);
    EXPECT_EQ(Character("Grunt")->Health, 25);
    EXPECT_EQ(Character("Second")->Health, 30);
    ASSERT_TRUE(floor);
    EXPECT_FALSE(First(*floor).IsLive());
    f.StepSeconds(3.4f);
    EXPECT_TRUE(floor);
    f.StepSeconds(0.3f);
    EXPECT_FALSE(floor);
}

// Weak has 5 health, so a single marble kills him. Only a shooter who had a target gets a new one
// or is told that he lost it; one without a target stays without, even with an enemy near.
TEST_F(Shots, AKillRetargetsTheShooterToTheNearestEnemyAroundOrLeavesHimWithout) {
    struct Case {
        const char* Name;
        bool Other;
        bool HadTarget;
        const char* Event;
    };
    for (const Case c : {Case{"another enemy near", true, true, "Player | Target Switch"},
                         Case{"no one left", false, true, "Player | Target Disengaged"},
                         Case{"no target before", true, false, nullptr}}) {
        SCOPED_TRACE(c.Name);
        vovo::test::SceneFixture g;
        EventLog log;
        std::vector<ArenaCharacter> cast{Enemy("Weak", {0, 0, 4}, 5)};
        if (c.Other) cast.push_back(Enemy("Next", {3, 0, 6}));
        ASSERT_TRUE(g.LoadText(Arena(cast)));
        g.Step(2);
        BaseCharacter* shooter = GameManager::CurrentPlayerCharacter.Get();
        BaseCharacter* weak = Get<BaseCharacter>(g, "Weak");
        if (c.HadTarget) shooter->CombatTarget = weak->TargetableObject;
        Object* copy = Instantiate(*g.Find("Marble Solid"));
        copy->GetTransform().SetPosition({0, 1, 1.5f});
        copy->GetComponent<RangedAmmo>()->SetShooter(shooter);
        copy->GetComponent<RangedAmmo>()->Shoot({0, 0, 1}, 2);
        g.StepSeconds(0.3f);
        ASSERT_TRUE(weak->Dead);
        TargetableObject* expected =
            c.Other && c.HadTarget ? Get<BaseCharacter>(g, "Next")->TargetableObject.Get() : nullptr;
        EXPECT_EQ(shooter->CombatTarget.Get(), expected);
        // Adding the two counts catches a kill that raises both events.
        EXPECT_EQ(log.Count("Player | Target Switch") + log.Count("Player | Target Disengaged"),
                  c.Event ? 1u : 0u);
        if (c.Event) {
            EXPECT_EQ(log.Count(c.Event), 1u);
        }
    }
}

// With a null shooter there is no side to compare and nobody to retarget, yet the props must still
// react. The solid marble that broke the vase is gone soon after, as it would be after hitting a
// character.
TEST_F(Shots, ShotsOpenCagesAndBreakVasesAndBeakersEvenWithoutAShooter) {
    Load(
        {},
        R"({"name": "Vase", "position": [3, 0.5, 3], "components": [{"type": "BoxCollider", "Size": [1, 1, 1]}, {"type": "Vase"}]},
      {"name": "Beaker", "position": [-3, 0.5, 3], "components": [{"type": "BoxCollider", "Size": [1, 1, 1]}, {"type": "Beaker"}]},
      {"name": "Cage", "position": [0, 0.5, 6], "components": [{"type": "BoxCollider", "Size": [1, 1, 1]}, {"type": "Cage"}]})");
    Ref<RangedAmmo> toVase = Fire("Marble Solid", nullptr, {3, 0.6f, 1}, {0, 0, 1}, 2);
    Fire("Marble Solid", nullptr, {-3, 0.6f, 1}, {0, 0, 1}, 2);
    Fire("Marble Trigger", nullptr, {0, 0.6f, 4}, {0, 0, 1}, 2);
    f.StepSeconds(0.5f);
    EXPECT_TRUE(Get<Vase>(f, "Vase")->Broken);
    EXPECT_TRUE(Get<Beaker>(f, "Beaker")->Broken);
    EXPECT_TRUE(Get<Cage>(f, "Cage")->IsOpening());
    EXPECT_FALSE(toVase);
}

// Projectile 2 flies along the aim, with 1 and 3 mirrored around it and 0 and 4 mirrored further
// out. Each push may vary by a tenth, so a force of 1 gives 0.9 to 1.1. Aimed straight up, the
// five do not fan out.
TEST_F(Shots, FiveBBsFanSymmetricallyAcrossTheAimAndAShotStraightUpFliesStraight) {
    Load({});
    RangedAmmo* level = Fire("BB Shot", hero, {0, 1, 0}, {0, 0, 1}, 1);
    std::vector<Vec3> d;
    for (auto& p : level->Projectiles)
        d.push_back(math::Normalized(Momentum(*p)));
    EXPECT_NEAR(d[2].x, 0, 1e-4f);
    EXPECT_NEAR(d[0].x, -d[4].x, 1e-4f);
    EXPECT_NEAR(d[1].x, -d[3].x, 1e-4f);
    EXPECT_GT(std::abs(d[0].x), std::abs(d[1].x));
    for (auto& p : level->Projectiles) {
        float speed = math::Magnitude(Momentum(*p));
        EXPECT_GE(speed, 0.9f - 1e-4f);
        EXPECT_LE(speed, 1.1f + 1e-4f);
    }
    RangedAmmo* up = Fire("BB Shot", hero, {0, 1, 0}, {0, 1, 0}, 1);
    for (auto& p : up->Projectiles)
        EXPECT_NEAR(math::Normalized(Momentum(*p)).y, 1, 1e-4f);
}

// The impulse jumps instead of growing with the force: 2 gives only 0.25, while 2.5 is passed on
// whole. At a mass of 0.1 those are speeds of 2.5 and 25.
TEST_F(Shots, AWeakBombThrowOnlyDropsTheBomb) {
    Load({});
    for (auto [force, impulse] : {std::pair{2.0f, 0.25f}, std::pair{2.5f, 2.5f}}) {
        RangedAmmo* bomb = Fire("Bomb", hero, {0, 1, 0}, {0, 0, 1}, force);
        EXPECT_NEAR(Momentum(First(*bomb)).z, impulse, 1e-4f) << force;
    }
}

TEST_F(Shots, ABombFlashesFasterAndFasterAndBlastsEveryoneWithinFiveAtThreeAndAHalfSeconds) {
    Load(
        {Enemy("Near", {2, 0, 2}), Enemy("Far", {0, 0, 9})},
        R"({"name": "Worm", "position": [-2, 0.5, 2], "components": [{"type": "BoxCollider", "Size": [1, 1, 1]}, {"type": "VovedeLarge"}]},
      {"name": "Book A", "position": [1, 0.5, -2], "components": [{"type": "BoxCollider", "Size": [0.3, 0.3, 0.3]}, {"type": "Rigidbody", "IsKinematic": true}, {"type": "BossBook"}]},
      {"name": "Book B", "position": [-1, 0.5, -2], "components": [{"type": "BoxCollider", "Size": [0.3, 0.3, 0.3]}, {"type": "Rigidbody", "IsKinematic": true}, {"type": "BossBook"}]})");
    Ref<RangedAmmo> bomb = Fire("Bomb", hero, {0.5f, 0.3f, 0.5f}, {0, -1, 0}, 0);
    EXPECT_EQ(events.Count("Weapon | Bomb Fuse"), 1u);
    auto* renderer = First(*bomb).GetComponent<MeshRenderer>();
    std::vector<float> flashes;  // times at which a flash began
    bool wasFlashing = false;
    float t = 0;
    while (t < 3.45f) {
        f.Step();
        t += f.Dt();
        // The projectile's own colour is blue and the flash red, so strong red with little green
        // means a flash. Only the change into it is recorded, or a flash lasting several frames
        // would count more than once.
        bool flashing = renderer->GetColor().g < 0.5f && renderer->GetColor().r > 0.5f;
        if (flashing && !wasFlashing) flashes.push_back(t);
        wasFlashing = flashing;
        // Burnt down: the next flash is always due at the next pass, never in this one.
        if (t > 3.1f) {
            EXPECT_TRUE(First(*bomb).IsScheduled(&Projectile::SetBrightColor)) << t;
        }
    }
    // Four flashes give three gaps to compare. Each may exceed the one before by 0.02 s at most,
    // since times are only known to the frame.
    ASSERT_GE(flashes.size(), 4u);
    EXPECT_NEAR(flashes[0], 0.25f, 0.02f);
    for (size_t i = 2; i < flashes.size(); ++i)
        EXPECT_LE(flashes[i] - flashes[i - 1], flashes[i - 1] - flashes[i - 2] + 0.02f) << i;
    EXPECT_EQ(Character("Near")->Health, 30);

    f.StepSeconds(0.1f);
    EXPECT_EQ(events.Count("Weapon | Bomb Explosion"), 1u);
    EXPECT_EQ(events.Count("Weapon | Bomb Fuse Stop"), 1u);
    EXPECT_EQ(Character("Near")->Health, 10);
    EXPECT_EQ(Character("Near")->CombatTarget.Get(), hero->TargetableObject.Get());
    EXPECT_EQ(hero->Health, 70);  // the thrower stood in his own blast
    EXPECT_EQ(Character("Far")->Health, 30);
    EXPECT_TRUE(Get<VovedeLarge>(f, "Worm")->dying);
    for (const char* book : {"Book A", "Book B"}) {
        EXPECT_FALSE(Get<Rigidbody>(f, book)->IsKinematic()) << book;  // thrown aside
        EXPECT_TRUE(Get<BossBook>(f, book)->IsScheduled(&BossBook::Disable)) << book;
    }
    // Two books fall, but the event comes once for the blast.
    EXPECT_EQ(events.Count("Odysseus | Books Falling"), 1u);
    EXPECT_TRUE(Get<ParticleEffect>(f, "Explosion")->IsPlaying());
    EXPECT_TRUE(Get<GameCam>(f, "Main Camera")->IsScheduled(&GameCam::ShakeReverse));
    f.StepSeconds(0.3f);
    EXPECT_FALSE(bomb);
}

// The dud lies about 3.2 from Near, well inside the blast radius, so his 10 health shows that only
// the real bomb hurt him. The dud raises no explosion event, is still there at 3.6 s and has gone
// by 4.1 s.
TEST_F(Shots, ABombWithoutAThrowerStillBlastsAndOneWithoutAnExplosionVanishesAtFourSeconds) {
    Load({Enemy("Near", {2, 0, 2})});
    Fire("Bomb", nullptr, {1, 0.3f, 1}, {0, -1, 0}, 0);
    Ref<RangedAmmo> dud = Fire("Dud", hero, {-1, 0.3f, 1}, {0, -1, 0}, 0);
    f.StepSeconds(3.6f);
    EXPECT_EQ(Character("Near")->Health, 10);
    EXPECT_EQ(events.Count("Weapon | Bomb Explosion"), 1u);
    EXPECT_TRUE(dud);
    f.StepSeconds(0.5f);
    EXPECT_FALSE(dud);
}

}  // namespace
