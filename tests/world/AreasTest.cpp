#include <gtest/gtest.h>

#include <map>

#include "characters/base/BaseCharacter.h"
#include "core/events/GameEvents.h"
#include "core/flow/GameManager.h"
#include "platform/core/Layers.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "tests/characters/CharacterTestSupport.h"
#include "world/areas/Area.h"
#include "world/areas/AreaLid.h"
#include "world/areas/AreaManager.h"

using namespace platform;
using vovo::test::Get;

namespace {

// Rooms in a row, 10 apart: C(-10) A(0) B(10) D(20), F(40) and F2(50) out of the door graph, the
// linked pair G(70) H(80), and the outdoor area E. A and D share layer "Area 1", B and C "Area 2".
class Areas : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(f.LoadFixture("areas-rooms"));
        manager = AreaManager::Current();
        ASSERT_NE(manager, nullptr);
        hero = Get<BaseCharacter>(f, "Vovo");
        // The alien's first test moves him onto B's layer, after which the hero's test relights A again.
        f.Step(4);
    }
    Area* area(const std::string& name) { return Get<Area>(f, name); }
    // Rooms with their lights on, by short name.
    std::string Lit() {
        std::string out;
        for (const char* n : {"A", "B", "C", "D", "E", "F", "F2", "G", "H"}) {
            Object* o = f.Find(std::string(n[0] == 'E' ? "outside: " : "area-room: ") + n);
            Light* lamp = o->GetTransform().Find("Lamp")->GetComponent<Light>();
            if (lamp->Enabled()) out += std::string(out.empty() ? "" : " ") + n;
        }
        return out;
    }
    void WalkTo(BaseCharacter* who, float x) {
        who->GetTransform().SetPosition({x, 0, 0});
        f.Step(4);
    }
    vovo::test::SceneFixture f;
    vovo::test::EventLog events;
    AreaManager* manager = nullptr;
    BaseCharacter* hero = nullptr;
};

TEST_F(Areas, RelightingLightsTheEnteredAreaAndTheNearestAreaByDoorsOfEveryOtherLayer) {
    // The hero starts in A: A, and B as the nearest "Area 2"; the unreachable "Area 4" gets its first
    // area in the scene (F, not F2), the linked pair's layer gets G; the outdoor area stays lit.
    EXPECT_EQ(Lit(), "A B E F G");
    EXPECT_EQ(manager->CurrentArea.Get(), area("area-room: A"));

    struct Case {
        float X;
        const char* Entered;
        const char* Lit;
    } cases[] = {
        {20, "area-room: D", "B D E F G"},   // A shares D's layer and stays dark
        {-10, "area-room: C", "A C E F G"},  // B shares C's layer; A is one door away
        {10, "area-room: B", "A B E F G"},
        {70, "area-room: G", "A B E F G H"},  // H lit as G's linked area; A and B first in the scene
    };
    for (const auto& c : cases) {
        WalkTo(hero, c.X);
        EXPECT_EQ(manager->CurrentArea.Get(), area(c.Entered)) << c.Entered;
        EXPECT_EQ(Lit(), c.Lit) << c.Entered;
        EXPECT_EQ(hero->GetObject().Layer(), area(c.Entered)->Layer()) << c.Entered;
    }
}

TEST_F(Areas, TheHeroAndEveryOtherCharacterCarryTheLayerOfTheFloorUnderThem) {
    auto* alien = Get<BaseCharacter>(f, "Alien");
    f.Step(4);
    EXPECT_EQ(hero->GetObject().Layer(), Layers::NameToLayer("Area 1"));
    EXPECT_EQ(alien->GetObject().Layer(), Layers::NameToLayer("Area 2"));
    // The whole tree of the character moves with it.
    for (Object* o : {&hero->GetObject(), &alien->GetObject()})
        o->ForEachInHierarchy([&](Object& part) { EXPECT_EQ(part.Layer(), o->Layer()); });

    // A non-hero character moving between areas changes layer; the hero's next test then finds his
    // floor changed again and relights with the same result.
    WalkTo(alien, 20);
    EXPECT_EQ(alien->GetObject().Layer(), Layers::NameToLayer("Area 1"));
    EXPECT_EQ(manager->PreviousArea.Get(), area("area-room: D"));
    EXPECT_EQ(manager->CurrentArea.Get(), area("area-room: A"));
    EXPECT_EQ(Lit(), "A B E F G");

    // Above the floor by more than 5 units, nobody is moved.
    alien->GetTransform().SetPosition({10, 6, 0});
    f.Step(6);
    EXPECT_EQ(alien->GetObject().Layer(), Layers::NameToLayer("Area 1"));
}

TEST_F(Areas, AnAreasLightsLightOnlyItsOwnLayerSoACharacterIsLitOnlyInHisArea) {
    Light* lampA = f.Find("area-room: A/Lamp")->GetComponent<Light>();
    Light* lampB = f.Find("area-room: B/Lamp")->GetComponent<Light>();
    f.Step(4);
    EXPECT_EQ(lampA->CullingMask.Value, Layers::Mask("Area 1"));
    EXPECT_TRUE(lampA->Lights(hero->GetObject().Layer()));
    EXPECT_FALSE(lampB->Lights(hero->GetObject().Layer()));
    auto* alien = Get<BaseCharacter>(f, "Alien");
    EXPECT_TRUE(lampB->Lights(alien->GetObject().Layer()));
    EXPECT_FALSE(lampA->Lights(alien->GetObject().Layer()));
}

TEST_F(Areas, EnteringAnAreaFadesItsFirstLidAndHidesItsCeilingTheLidOnlyWhenTheZonesAgree) {
    AreaLid* lidA = f.Find("area-room: A/Lid")->GetComponent<AreaLid>();
    EXPECT_FALSE(lidA->Enabled);
    // Twice: the alien's first test took the last floor name, so the hero entered A again while its
    // lid was still fading, and the fading lid counts as found.
    EXPECT_EQ(events.Count(GameEvents::EnvironmentNewAreaUnlocked), 2u);
    EXPECT_FALSE(f.Find("area-room: A/Ceiling"));
    // Half a second of fading, then the lid switches itself off.
    f.StepSeconds(0.3f);
    ASSERT_TRUE(lidA->GetObject().ActiveSelf());
    float alpha = lidA->GetComponent<MeshRenderer>()->GetColor().a;
    EXPECT_GT(alpha, 0.2f);
    EXPECT_LT(alpha, 0.4f);
    f.StepSeconds(0.3f);
    EXPECT_FALSE(lidA->GetObject().ActiveSelf());

    // C belongs to another zone: the lid stays, the ceiling still goes.
    WalkTo(hero, -10);
    EXPECT_TRUE(f.Find("area-room: C/Lid")->GetComponent<AreaLid>()->Enabled);
    EXPECT_FALSE(f.Find("area-room: C/Ceiling"));
    WalkTo(hero, 20);  // D names the level's own zone
    EXPECT_FALSE(f.Find("area-room: D/Lid")->GetComponent<AreaLid>()->Enabled);

    // B has two lids: each entry takes the first one still there.
    WalkTo(hero, 10);
    EXPECT_FALSE(f.Find("area-room: B/Lid")->GetComponent<AreaLid>()->Enabled);
    EXPECT_TRUE(f.Find("area-room: B/Lid 2")->GetComponent<AreaLid>()->Enabled);
    f.StepSeconds(0.6f);
    WalkTo(hero, 0);
    WalkTo(hero, 10);
    EXPECT_FALSE(f.Find("area-room: B/Lid 2")->GetComponent<AreaLid>()->Enabled);
}

TEST_F(Areas, TheLinkedAreaLosesLidAndCeilingWithItsPartnerAndTheHeroChangesBetweenThemOnFloorNames) {
    events.Clear();
    WalkTo(hero, 70);
    EXPECT_FALSE(f.Find("area-room: G/Lid")->GetComponent<AreaLid>()->Enabled);
    EXPECT_FALSE(f.Find("area-room: H/Lid")->GetComponent<AreaLid>()->Enabled);
    EXPECT_FALSE(f.Find("area-room: H/Ceiling"));
    EXPECT_EQ(events.Count(GameEvents::EnvironmentNewAreaUnlocked), 1u);

    // Same layer, another floor: the hero still changes area, another character does not.
    auto* alien = Get<BaseCharacter>(f, "Alien");
    WalkTo(alien, 70);
    WalkTo(alien, 80);
    EXPECT_EQ(manager->CurrentArea.Get(), area("area-room: G"));
    WalkTo(hero, 80);
    EXPECT_EQ(manager->CurrentArea.Get(), area("area-room: H"));
    EXPECT_EQ(manager->PreviousArea.Get(), area("area-room: G"));
}

TEST_F(Areas, ACharacterInactiveAtLevelStartTakesTheLayerOfItsAreaOnceActivated) {
    Object* sleeper = nullptr;
    for (const auto& root : f.World().Roots())
        if (root->Name() == "Sleeper") sleeper = root.get();
    ASSERT_NE(sleeper, nullptr);
    f.Step(6);
    EXPECT_EQ(sleeper->Layer(), Layers::NameToLayer("Characters"));
    sleeper->SetActive(true);
    f.Step(6);
    EXPECT_EQ(sleeper->Layer(), Layers::NameToLayer("Area 2"));
    EXPECT_EQ(manager->AllCharacters.size(), 3u);
}
}  // namespace
