/*
 * Checks breakable and usable props by loading small JSON scenes into a SceneFixture, acting on a
 * component found by object name, and stepping time until the effect is due. Delays are pinned
 * down by checking shortly before and shortly after the expected moment. The vase tests share one
 * scene text and the beaker tests another, but each load builds fresh objects, so one test's
 * breakage does not reach the next. The remaining tests carry their own scene inline. Pointers to
 * components hold only until the next load.
 */
#include <string>

#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "characters/targeting/TargetableObject.h"
#include "characters/weapons/Sword.h"
#include "core/events/GameEvents.h"
#include "core/flow/BlackOutScreen.h"
#include "core/flow/GameManager.h"
#include "core/save/GameSettings.h"
#include "core/save/SceneState.h"
#include "interface/items/ConsumableItem.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"
#include "world/cages/Crystal.h"
#include "world/props/Beaker.h"
#include "world/props/BossBook.h"
#include "world/props/Chair.h"
#include "world/props/Prop.h"
#include "world/props/Teleporter.h"
#include "world/props/Vase.h"

using namespace platform;
using vovo::test::EventLog;
using vovo::test::Get;

namespace {

// The hero with his sword, a vase with a coin inside, one with an apple, and an empty one.
constexpr const char* kVases = R"([
  {"name": "Floor", "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "Size": [40, 1, 40]}, {"type": "FloorSurface"}]},
  {"name": "Vovo", "position": [0, 0, -6],
   "components": [{"type": "CapsuleCollider", "Center": [0, 1, 0]}, {"type": "NavAgent"},
                  {"type": "BaseCharacter", "IsPlayerControlled": true}, {"type": "Vovo"}],
   "children": [{"name": "Sword", "position": [0, 1, 60],
                 "components": [{"type": "MeshRenderer"}, {"type": "BoxCollider", "IsTrigger": true, "Size": [0.3, 0.3, 1.2]},
                                {"type": "Sword"}]}]},
  {"name": "Coin Vase", "position": [5, 0, 0],
   "components": [{"type": "BoxCollider", "Center": [0, 0.5, 0], "Size": [0.6, 1, 0.6]}, {"type": "MeshRenderer"},
                  {"type": "NavObstacle", "Size": [0.6, 1, 0.6]}, {"type": "Vase"}],
   "children": [
     {"name": "Shard 1", "position": [0.1, 0.5, 0], "components": [{"type": "MeshRenderer"},
       {"type": "BoxCollider", "Size": [0.2, 0.2, 0.2]}, {"type": "Rigidbody"}, {"type": "VasePiece"}]},
     {"name": "Shard 2", "position": [-0.1, 0.5, 0], "components": [{"type": "MeshRenderer"},
       {"type": "BoxCollider", "Size": [0.2, 0.2, 0.2]}, {"type": "Rigidbody"}, {"type": "VasePiece"}]}]},
  {"name": "Coin", "position": [5, 0.3, 0],
   "components": [{"type": "SphereCollider", "IsTrigger": true, "Radius": 0.2}, {"type": "MeshRenderer"},
                  {"type": "ConsumableItem", "Type": "Money", "MoneyAmount": 1}]},
  {"name": "Apple Vase", "position": [-5, 0, 0],
   "components": [{"type": "BoxCollider", "Center": [0, 0.5, 0], "Size": [0.6, 1, 0.6]}, {"type": "MeshRenderer"},
                  {"type": "Vase"}]},
  {"name": "Apple", "position": [-5, 0.3, 0],
   "components": [{"type": "SphereCollider", "IsTrigger": true, "Radius": 0.2}, {"type": "MeshRenderer"},
                  {"type": "ConsumableItem", "Type": "Apple"}]},
  {"name": "Empty Vase", "position": [0, 0, 8],
   "components": [{"type": "BoxCollider", "Center": [0, 0.5, 0], "Size": [0.6, 1, 0.6]}, {"type": "MeshRenderer"},
                  {"type": "Vase"}]},
  {"name": "Targets", "components": [{"type": "TargetableObjectManager"}]},
  {"name": "Game", "components": [{"type": "GameManager"}]}
])";

// An item counts as shown only when its flag, its collider and its renderer all agree, so a false
// result means at least one is off, not that all are. The item must have a collider and a
// MeshRenderer, since neither is checked for null.
bool Shown(ConsumableItem& item) {
    return item.IsVisible && item.Collider->Enabled() && item.GetComponent<MeshRenderer>()->Enabled();
}

// Both ways of breaking a vase run through the same checks: a sword hit found by contact, and a
// direct call to Break. The shards are examined only after both rows, when the coin vase has been
// broken for about 4.5 s.
TEST(Vases, AVaseHidesItsItemAndBrokenBySwordOrShotShattersAndShowsItAQuarterSecondLater) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(kVases));
    // The scene text holds no link between a vase and its item, so the vase has to find what
    // stands at its place during this wait. The row checks below depend on that having happened.
    f.StepSeconds(0.6f);
    auto* hero = Get<BaseCharacter>(f, "Vovo");
    f.Find("Vovo/Sword")->GetTransform().SetLocalPosition({0, 1, 61});  // the blade has moved before
    f.Step();
    struct Row {
        const char* Vase;
        const char* Item;
        bool BySword;
    };
    // The coin vase must come first: it alone has shards and a NavObstacle, and the timing checks
    // after the loop count from its break.
    for (const Row& row : {Row{"Coin Vase", "Coin", true}, Row{"Apple Vase", "Apple", false}}) {
        SCOPED_TRACE(row.Vase);
        auto* vase = Get<Vase>(f, row.Vase);
        auto* item = Get<ConsumableItem>(f, row.Item);
        ASSERT_EQ(vase->Item.Get(), item);
        EXPECT_FALSE(Shown(*item));
        // The vase is made the hero's target so that the later check can show that breaking it
        // also clears the target.
        hero->CombatTarget = vase->GetComponent<TargetableObject>();
        // The log is made anew for each row, so the expected count of one covers this vase's break
        // alone.
        EventLog events;
        if (row.BySword) {
            hero->Sword->Show();
            hero->SwordSwing();
            Transform& sword = f.Find("Vovo/Sword")->GetTransform();
            // The blade is placed in world space at y 1, the top of the vase's collider (centre
            // 0.5, height 1), so its 0.3 box overlaps the vase for the one step that follows.
            sword.SetPosition(f.Find(row.Vase)->GetTransform().Position() + Vec3(0, 1, 0));
            f.Step();
            // The blade goes back to its far local position, so it takes no part in the next row,
            // which must break by the call alone.
            sword.SetLocalPosition({0, 1, 60});
        } else {
            vase->Break();  // as a shot's contact does
            f.Step();
        }
        EXPECT_EQ(events.Count(GameEvents::EnvironmentPotBreak), 1u);
        EXPECT_FALSE(f.Find(row.Vase)->GetComponent<MeshRenderer>()->Enabled());
        EXPECT_FALSE(f.Find(row.Vase)->GetComponent<Collider>()->Enabled());
        EXPECT_FALSE(vase->GetComponent<TargetableObject>()->IsTargetable);
        EXPECT_FALSE(hero->CombatTarget);
        EXPECT_FALSE(Shown(*item)) << "not at once";
        // One step has already passed since the break, so the item is checked at a quarter second
        // plus one frame.
        f.StepSeconds(0.25f);
        EXPECT_TRUE(Shown(*item));
        f.StepSeconds(2);
    }
    auto* shard = f.Find("Coin Vase/Shard 1");
    EXPECT_TRUE(shard->ActiveSelf());
    EXPECT_EQ(shard->GetComponent<MeshRenderer>()->ShadowMode, ShadowCastingMode::Off);
    EXPECT_FALSE(Get<NavObstacle>(f, "Coin Vase")->Enabled());
    // A shard starts at y 0.5 and the floor's top is at y 0, where a 0.2 cube rests with its
    // centre near 0.1. A height below 0.3 therefore means that it dropped.
    EXPECT_LT(shard->GetTransform().Position().y, 0.3f) << "the shards fell";
    EXPECT_FALSE(shard->GetComponent<Rigidbody>()->IsKinematic());
    // Each row took a little over 2.25 s, so the coin vase broke about 4.5 s ago and its shards
    // still move. Three more seconds make about 7.5 s, well past the 5 s at which they freeze.
    f.StepSeconds(3);
    EXPECT_TRUE(shard->GetComponent<Rigidbody>()->IsKinematic()) << "frozen 5 s after the break";

    // Breaking a vase that found no item must work with a null Item, both at the break and when
    // the delayed showing would be due.
    auto* empty = Get<Vase>(f, "Empty Vase");
    EXPECT_FALSE(empty->Item);
    empty->Break();
    f.StepSeconds(0.5f);
    EXPECT_FALSE(empty->Item);
}

// A coin hidden in a vase and an apple already taken both have IsVisible false, yet only the apple
// may be gone after a reload. The scene is loaded three times, so the hidden coin goes through two
// saves.
TEST(Vases, AnItemHiddenInAWholeVaseIsStillThereAfterASaveAndAReload) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(kVases, "HighSchool_Zone4"));
    f.StepSeconds(0.6f);
    Get<Vase>(f, "Apple Vase")->Break();
    // The wait outlasts the quarter-second delay, so the vase has finished showing the apple
    // before the test marks it as taken. Otherwise the late showing could set the flag again.
    f.StepSeconds(0.5f);
    Get<ConsumableItem>(f, "Apple")->IsVisible = false;  // taken by the hero
    SceneState::SaveCurrentSceneState();

    ASSERT_TRUE(f.LoadText(kVases, "HighSchool_Zone4"));
    // This runs before the first step after the load, so used items are removed before the vases
    // have had time to look for theirs.
    GameManager::Current()->HideUsedItems();  // as the inventory's restore asks
    EXPECT_FALSE(f.Find("Apple")) << "taken before the save";
    ASSERT_TRUE(f.Find("Coin")) << "still in its vase";
    f.StepSeconds(0.6f);
    auto* vase = Get<Vase>(f, "Coin Vase");
    auto* coin = Get<ConsumableItem>(f, "Coin");
    ASSERT_EQ(vase->Item.Get(), coin);
    EXPECT_FALSE(Shown(*coin));
    SceneState::SaveCurrentSceneState();  // saved again while it is hidden
    ASSERT_TRUE(f.LoadText(kVases, "HighSchool_Zone4"));
    GameManager::Current()->HideUsedItems();
    f.StepSeconds(0.6f);
    // The reload built new objects, so both pointers have to be fetched again before they are
    // used.
    vase = Get<Vase>(f, "Coin Vase");
    coin = Get<ConsumableItem>(f, "Coin");
    vase->Break();
    f.StepSeconds(0.3f);
    EXPECT_TRUE(Shown(*coin));
}

// The chain's cast finds every collider within its reach at its start, in the order they were made.
constexpr const char* kLab = R"([
  {"name": "Bench", "position": [0, 0.4, 0], "components": [{"type": "BoxCollider", "Size": [20, 0.2, 2]}]},
  {"name": "Beaker 0", "position": [0, 1, 0],
   "components": [{"type": "BoxCollider", "Size": [0.3, 0.5, 0.3]}, {"type": "MeshRenderer"},
                  {"type": "Beaker", "Color": "Red", "Effect": {"ref": "Burst", "component": "ParticleEffect"}}]},
  {"name": "Beaker 1", "position": [6, 1, 0],
   "components": [{"type": "BoxCollider", "Size": [0.3, 0.5, 0.3]}, {"type": "MeshRenderer"}, {"type": "Beaker"}]},
  {"name": "Crystal", "position": [3, 0, 2],
   "components": [{"type": "BoxCollider", "Center": [0, 1, 0], "Size": [1.5, 2, 1.5]}, {"type": "MeshRenderer"},
                  {"type": "Crystal"}]},
  {"name": "Beaker 2", "position": [2, 1, 0],
   "components": [{"type": "BoxCollider", "Size": [0.3, 0.5, 0.3]}, {"type": "MeshRenderer"}, {"type": "Beaker"}]},
  {"name": "Beaker 3", "position": [-4, 1, 0],
   "components": [{"type": "BoxCollider", "Size": [0.3, 0.5, 0.3]}, {"type": "MeshRenderer"}, {"type": "Beaker"}]},
  {"name": "Far Beaker", "position": [30, 1, 0],
   "components": [{"type": "BoxCollider", "Size": [0.3, 0.5, 0.3]}, {"type": "MeshRenderer"}, {"type": "Beaker"}]},
  {"name": "Burst", "active": false, "components": [{"type": "ParticleEffect", "PlayOnStart": false}]}
])";

// The order of breaking follows the scene text, not the distance: beaker 1, 6 m away, goes before
// beaker 2, only 2 m away. The crystal shares the 0.2 s of the beaker listed after it, so it takes
// up no tenth of its own.
TEST(Beakers, ABeakerBrokenDirectlyBurstsTheOthersATenthApartInCastOrderAndShattersTheCrystal) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(kLab));
    f.Step();
    auto* first = Get<Beaker>(f, "Beaker 0");
    first->Break();
    // A second call on a broken beaker must change nothing, which the single log line confirms.
    first->Break();
    EXPECT_EQ(f.Log().Count("Breaking Beaker: Beaker 0"), 1u);
    EXPECT_FALSE(Get<MeshRenderer>(f, "Beaker 0")->Enabled());
    EXPECT_FALSE(Get<Collider>(f, "Beaker 0")->Enabled());
    // The Burst object in the scene is inactive and serves as a template. The beaker plays a copy
    // of it, tinted by the beaker's own colour.
    Object* burst = f.Find("Burst(Clone)");
    ASSERT_TRUE(burst);
    EXPECT_EQ(burst->GetComponent<ParticleEffect>()->StartColor, Color(1, 0.5f, 0.5f, 1));
    EXPECT_TRUE(burst->GetComponent<ParticleEffect>()->IsPlaying());

    // Beaker 1 at 0.1 s, the crystal and beaker 2 at 0.2 s, beaker 3 at 0.3 s.
    const std::vector<std::pair<float, std::vector<bool>>> steps = {
        {0.05f, {false, false, false, false}},
        {0.1f, {true, false, false, false}},
        {0.2f, {true, true, true, false}},
        {0.3f, {true, true, true, true}},
    };
    float elapsed = 0;
    for (const auto& [at, broken] : steps) {
        // Each pass steps only the time still missing, plus 5 ms so that a break due exactly then
        // has happened. The checks thus fall at 0.055, 0.105, 0.205 and 0.305 s after the first
        // break.
        f.StepSeconds(at - elapsed + 0.005f);
        elapsed = at + 0.005f;
        SCOPED_TRACE(at);
        EXPECT_EQ(Get<Beaker>(f, "Beaker 1")->Broken, broken[0]);
        EXPECT_EQ(Get<Crystal>(f, "Crystal")->Broken, broken[1]);
        EXPECT_EQ(Get<Beaker>(f, "Beaker 2")->Broken, broken[2]);
        EXPECT_EQ(Get<Beaker>(f, "Beaker 3")->Broken, broken[3]);
    }
    f.StepSeconds(1);
    // The extra second lets the chain run out, so the beaker at x 30 is whole because it is out of
    // reach and not because its turn is still to come.
    EXPECT_FALSE(Get<Beaker>(f, "Far Beaker")->Broken);
}

TEST(Beakers, ABeakerReachedByTheChainStartsNoChainOfItsOwn) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(kLab));
    f.Step();
    // Passing a delay is how a beaker is broken as a link of a chain; only Break without one
    // starts a chain.
    Get<Beaker>(f, "Beaker 2")->Break(0.1f);
    f.StepSeconds(1);
    EXPECT_TRUE(Get<Beaker>(f, "Beaker 2")->Broken);
    // These stand 2, 4 and 6 m from beaker 2, no farther than the 6 m that the chain from beaker 0
    // spans in the test above, so distance is not what spares them.
    for (const char* other : {"Beaker 0", "Beaker 1", "Beaker 3"})
        EXPECT_FALSE(Get<Beaker>(f, other)->Broken) << other;
    EXPECT_FALSE(Get<Crystal>(f, "Crystal")->Broken);
    EXPECT_FALSE(f.Find("Burst(Clone)")) << "no effect set on it";
}

TEST(Chairs, TheSeatPointLiesBesideTheChairsSeatAndTheSitterKeepsFacingTheChairsSide) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(R"([
      {"name": "Chair", "position": [2, 0, 0], "rotation": [0, 90, 0],
       "components": [{"type": "BoxCollider", "Center": [0, 0.25, 0], "Size": [1, 0.5, 1]}, {"type": "Chair"}]},
      {"name": "Stool", "position": [-4, 0, 0], "components": [{"type": "Chair"}]},
      {"name": "Kid", "position": [0, 0, 5], "components": [{"type": "CapsuleCollider", "Center": [0, 1, 0]},
                                                            {"type": "BaseCharacter"}]}
    ])"));
    f.Step();
    auto* chair = Get<Chair>(f, "Chair");
    // The point is 1.2 m from the chair's centre, which is 0.7 m beyond the edge of its 1 m wide
    // box, and at the chair's own height instead of the seat's.
    Vec3 seat = chair->GetSittingPosition();
    EXPECT_NEAR(math::Distance(seat, Vec3(2, 0, -1.2f)), 0, 1e-3);  // its right is world -z
    // Moving the chair after the first call shows that the point is stored and not worked out
    // again, so a chair moved later keeps its old seat point.
    f.Find("Chair")->GetTransform().SetPosition({9, 0, 9});
    EXPECT_EQ(chair->GetSittingPosition(), seat) << "kept once found";
    EXPECT_EQ(Get<Chair>(f, "Stool")->GetSittingPosition(), Vec3(-4, 0, 0)) << "no seat: the chair itself";

    chair->Sitter = Get<BaseCharacter>(f, "Kid");
    f.Step();
    // The chair was moved but not turned, so its right is still world -z, and one step is enough
    // to turn the sitter that way.
    EXPECT_NEAR(math::Distance(f.Find("Kid")->GetTransform().Forward(), Vec3(0, 0, -1)), 0, 1e-3);
}

TEST(Props, APropCastsAShadowOnlyWhileBothItsFlagAndTheShadowsSettingAreOn) {
    struct Row {
        bool CastShadow, ShadowsEnabled;
        ShadowCastingMode Expected;
    };
    for (const Row& row :
         {Row{true, true, ShadowCastingMode::On}, Row{true, false, ShadowCastingMode::Off},
          Row{false, true, ShadowCastingMode::Off}, Row{false, false, ShadowCastingMode::Off}}) {
        SCOPED_TRACE(std::to_string(row.CastShadow) + " " + std::to_string(row.ShadowsEnabled));
        vovo::test::SceneFixture f;
        GameSettings settings;
        settings.ShadowsEnabled = row.ShadowsEnabled;
        // The setting is in place before the load because the first check expects the prop to have
        // applied it by itself within one step.
        GameSettings::Current = settings;
        ASSERT_TRUE(f.LoadText(std::string(R"([{"name": "Lamp Shade", "components": [{"type": "MeshRenderer"},
            {"type": "Prop", "CastShadow": )") +
                               (row.CastShadow ? "true" : "false") + "}]}]"));
        f.Step();
        EXPECT_EQ(Get<MeshRenderer>(f, "Lamp Shade")->ShadowMode, row.Expected);
        GameSettings::Current->ShadowsEnabled = !row.ShadowsEnabled;
        Get<Prop>(f, "Lamp Shade")->ApplyShadowSetting();
        // Flipping the setting turns row (true, true) from On to Off and row (true, false) from
        // Off to On, while the rows without the prop's own flag stay Off either way.
        bool castsNow = row.CastShadow && !row.ShadowsEnabled;
        EXPECT_EQ(Get<MeshRenderer>(f, "Lamp Shade")->ShadowMode,
                  castsNow ? ShadowCastingMode::On : ShadowCastingMode::Off);
    }
}

TEST(BossBooks, ABlastBookStopsBlockingAtOnceAndSettlesFiveSecondsLater) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(
        R"([{"name": "Book", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "UseGravity": false},
        {"type": "NavObstacle"}, {"type": "BossBook"}]}])"));
    f.Step();
    Get<BossBook>(f, "Book")->BreakDown();
    EXPECT_FALSE(Get<NavObstacle>(f, "Book")->Enabled());
    // The two waits add up to 4.9 s and 5.1 s, one on each side of the five seconds after which
    // the book turns kinematic.
    f.StepSeconds(4.9f);
    EXPECT_FALSE(Get<Rigidbody>(f, "Book")->IsKinematic());
    f.StepSeconds(0.2f);
    EXPECT_TRUE(Get<Rigidbody>(f, "Book")->IsKinematic());
}

// The pad names a scene that does not exist, so a finished request leaves an error line that can
// be counted while the test scene stays loaded for the later entries.
TEST(Teleporters, OnlyTheHerosFirstEntryFadesToTheSceneToLoadAndEveryEntryIsLogged) {
    vovo::test::SceneFixture f;
    ASSERT_TRUE(f.LoadText(R"([
      {"name": "Vovo", "position": [0, 0, -10],
       "components": [{"type": "CapsuleCollider", "Center": [0, 1, 0]}, {"type": "BaseCharacter", "IsPlayerControlled": true},
                      {"type": "Vovo"}]},
      {"name": "Kid", "position": [10, 0, 0],
       "components": [{"type": "CapsuleCollider", "Center": [0, 1, 0]}, {"type": "BaseCharacter"}]},
      {"name": "Pad", "position": [0, 1, 0],
       "components": [{"type": "BoxCollider", "IsTrigger": true, "Size": [2, 2, 2]}, {"type": "Teleporter", "SceneToLoad": "Nowhere"}]},
      {"name": "Black Out", "components": [{"type": "BlackOutScreen"}]}
    ])"));
    f.Step();
    // The fade is under way at once (the scene opened black), and asks for the scene it names.
    auto fades = [&] { return f.Log().Count("cannot load scene \"Nowhere\": no such scene"); };
    // The pad's trigger reaches 1 m to each side of the origin, so this puts the kid inside it.
    // His entry is logged but must not ask for the scene.
    f.Find("Kid")->GetTransform().SetPosition({0, 0, 0});
    f.Step(2);
    EXPECT_EQ(f.Log().Count("COLLIDED"), 1u);
    EXPECT_EQ(fades(), 0u);
    Transform& hero = f.Find("Vovo")->GetTransform();
    hero.SetPosition({0, 0, 0});
    f.Step(3);
    EXPECT_EQ(fades(), 1u);
    // Ten metres is well outside the trigger, so the hero really leaves and his return counts as a
    // new entry.
    hero.SetPosition({0, 0, -10});
    f.Step(2);
    hero.SetPosition({0, 0, 0});
    f.Step(3);
    // One entry by the kid and two by the hero make three. The kid has stood on the pad all along,
    // so staying inside adds no lines.
    EXPECT_EQ(f.Log().Count("COLLIDED"), 3u);
    EXPECT_EQ(fades(), 1u) << "no second fade";
}

}  // namespace
