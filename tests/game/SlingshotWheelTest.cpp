// The hero's slingshot in the combat hall: every kind of ammunition through the ammunition wheel.
#include <gtest/gtest.h>

#include "characters/base/BaseCharacter.h"
#include "characters/weapons/RangedAmmo.h"
#include "characters/weapons/Slingshot.h"
#include "core/flow/GameManager.h"
#include "interface/controls/ButtonPad.h"
#include "interface/controls/CustomButton.h"
#include "interface/controls/GamePanel.h"
#include "interface/controls/UIManager.h"
#include "interface/hud/Recticle.h"
#include "interface/inventory/AmmoInventoryItem.h"
#include "interface/inventory/Inventory.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/support/SceneFixture.h"

using namespace platform;

namespace {

// Puts the hero in the hall with the slingshot in hand and the wheel at hand. The tests choose a
// kind through the wheel's own buttons and shoot through the hero, so the count, the picture and
// the shot are checked together.
class SlingshotWheel : public ::testing::Test {
protected:
    vovo::test::SceneFixture f;
    vovo::test::EventLog events;
    BaseCharacter* hero = nullptr;
    Recticle* wheel = nullptr;

    // A fatal failure here keeps the test body from running, so the tests can use the hero and the
    // wheel without checking them again.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(f.World().LoadScene("DaredevCombat", &error)) << error;
        f.StepSeconds(1);
        hero = GameManager::CurrentPlayerCharacter.Get();
        ASSERT_NE(hero, nullptr);
        ButtonPad& pad = *UIManager::Current()->GamePanel->ButtonPad;
        // The limit of five changes keeps a pad without a slingshot from looping forever; the
        // assertion after it then reports the weapon that was found.
        for (int i = 0; i < 5 && pad.ActiveButton->GetObject().Name() != "Slingshot"; ++i)
            pad.ChangeWeapon();
        ASSERT_EQ(pad.ActiveButton->GetObject().Name(), "Slingshot");
        wheel = UIManager::Current()->GamePanel->AmmoRecticle.Get();
        ASSERT_NE(wheel, nullptr);
    }
    // Returns the wheel's own entry and not a copy, so a test can set its count and see the wheel
    // follow.
    AmmoInventoryItem* Entry(RangedAmmoType type) {
        for (auto& e : wheel->LoadedItems)
            if (e->RangedAmmo->Type == type) return e.Get();
        return nullptr;
    }
    // The buttons carry no kind, so the right one is found by comparing the picture it shows with
    // the picture of the kind's ammunition.
    CustomButton* OptionShowing(RangedAmmoType type) {
        for (auto& o : wheel->AmmoOptions)
            if (o->GetComponent<Image>()->GetSprite() == Entry(type)->RangedAmmo->RecticleImage)
                return o.Get();
        return nullptr;
    }
    // A press on the centre opens the wheel, a press on the kind chooses it.
    void Choose(RangedAmmoType type) {
        // The same call does both jobs: with the centre button it opens the wheel, with one of the
        // options it selects. The assertion between them makes sure the second press meets an open
        // wheel.
        wheel->SetAmmo(wheel->CurrentButton.Get());
        ASSERT_TRUE(wheel->ShowingAll);
        wheel->SetAmmo(OptionShowing(type));
        f.StepSeconds(0.2f);
        ASSERT_FALSE(wheel->ShowingAll);
    }
    // A draw held over several frames, then the release's shot.
    RangedAmmo* DrawAndShoot() {
        // The first pull loads the shot, and the second, a frame later, must find the same one
        // still loaded. The reference is taken before the release because the slingshot holds
        // nothing afterwards.
        hero->PullBackSlingshot(0.5f, wheel->Current->RangedAmmo.Get());
        Ref<RangedAmmo> loaded = hero->Slingshot->LoadedRangedAmmo;
        f.Step();
        hero->PullBackSlingshot(0.5f, wheel->Current->RangedAmmo.Get());
        EXPECT_EQ(hero->Slingshot->LoadedRangedAmmo.Get(), loaded.Get()) << "one shot per draw";
        hero->ClearSlingshot();
        return loaded.Get();
    }
};

TEST_F(SlingshotWheel, EachKindLoadsShootsCountsDownAndCoolsDownByItsKind) {
    // What one shot of a kind should give: its event, its pause, and the number of projectiles in
    // the single piece of ammunition.
    struct Case {
        RangedAmmoType Type;
        const char* Event;
        float CoolDown;
        size_t Projectiles;
    };
    // The wheel starts on the marbles, so with them last every choice in the table is a real
    // change of kind. The BBs send out five projectiles for one piece of ammunition: a count of 10
    // would go to 9, not to 5.
    const Case cases[] = {{RangedAmmoType::BBs, "Weapon | Slingshot BB Shot", 0.5f, 5},
                          {RangedAmmoType::BouncyBalls, "Weapon | Slingshot Basic Shot", 0.3f, 1},
                          {RangedAmmoType::Pencils, "Weapon | Slingshot Pencil Shot", 0.5f, 1},
                          {RangedAmmoType::CherryBombs, "Weapon | Slingshot Basic Shot", 0.3f, 1},
                          {RangedAmmoType::Marbles, "Weapon | Slingshot Basic Shot", 0.3f, 1}};
    EXPECT_EQ(wheel->Current->RangedAmmo->Type, RangedAmmoType::Marbles);
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.Type));
        Choose(c.Type);
        AmmoInventoryItem* entry = Entry(c.Type);
        ASSERT_EQ(wheel->Current.Get(), entry);
        int before = entry->Count;
        // Three kinds share the basic shot's event; without clearing, the cherry bombs would
        // already find two of them.
        events.Clear();
        RangedAmmo* shot = DrawAndShoot();
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->Type, c.Type);
        EXPECT_EQ(shot->Projectiles.size(), c.Projectiles);
        EXPECT_EQ(shot->GetTransform().Parent(), nullptr);  // left the band
        EXPECT_FALSE(hero->Slingshot->LoadedRangedAmmo);
        EXPECT_EQ(events.Count(c.Event), 1u);
        // Read before any further step, while the pause still has its full length.
        EXPECT_FLOAT_EQ(hero->Slingshot->CoolDown, c.CoolDown);
        // Marbles never run out; every other kind loses one and its count shows in the centre.
        EXPECT_EQ(entry->Count, c.Type == RangedAmmoType::Marbles ? before : before - 1);
        if (c.Type != RangedAmmoType::Marbles) {
            EXPECT_EQ(wheel->CurrentButton->GetObject().GetComponentInChildren<Text>(true)->Value,
                      std::to_string(before - 1));
        }
        // Longer than the longest pause of 0.5 s, so the next kind meets a slingshot that is
        // ready.
        f.StepSeconds(0.6f);
    }
}

TEST_F(SlingshotWheel, TheLastPencilHandsTheCentreBackToTheMarblesAndThePencilsShowGreyWithNone) {
    // One piece left, so a single shot empties the kind.
    Entry(RangedAmmoType::Pencils)->Count = 1;
    Choose(RangedAmmoType::Pencils);
    DrawAndShoot();
    EXPECT_EQ(Entry(RangedAmmoType::Pencils)->Count, 0);
    EXPECT_EQ(wheel->Current->RangedAmmo->Type, RangedAmmoType::Marbles);
    // The button in the centre is swapped along with the current kind, so later presses on the
    // centre go to the marbles' button.
    EXPECT_EQ(wheel->CurrentButton.Get(), wheel->MarbleButton.Get());
    EXPECT_FALSE(wheel->ShowingAll);

    // The empty kind cannot be chosen; it keeps its picture, grey, with a 0.
    wheel->SetAmmo(wheel->CurrentButton.Get());
    CustomButton* pencils = OptionShowing(RangedAmmoType::Pencils);
    ASSERT_NE(pencils, nullptr);
    EXPECT_FLOAT_EQ(pencils->GetComponent<Image>()->GetColor().r, 0.5f);
    EXPECT_EQ(pencils->GetObject().GetComponentInChildren<Text>(true)->Value, "0");
    // The press is refused because the count is 0, and the marbles stay the current kind.
    wheel->SetAmmo(pencils);
    EXPECT_EQ(wheel->Current->RangedAmmo->Type, RangedAmmoType::Marbles);

    // Ammunition picked up for it refills it at the next opening; the refused press left the
    // wheel's closing timer running.
    hero->Inventory->AddAmmoInventoryItem(Entry(RangedAmmoType::Pencils)->RangedAmmo.Get(), 3);
    // Waits until the wheel has closed by itself, so that the next press on the centre opens it
    // and the numbers are refreshed.
    f.StepSeconds(4.1f);
    EXPECT_FALSE(wheel->ShowingAll);
    wheel->SetAmmo(wheel->CurrentButton.Get());
    // The three picked up on top of none; the same button that refused before now accepts the
    // press.
    EXPECT_EQ(pencils->GetObject().GetComponentInChildren<Text>(true)->Value, "3");
    wheel->SetAmmo(pencils);
    EXPECT_EQ(wheel->Current->RangedAmmo->Type, RangedAmmoType::Pencils);
}

// With no kind given nothing is loaded, and the release that follows must neither start the pause
// nor report a shot.
TEST_F(SlingshotWheel, ADrawWithoutAKindLoadsNothingAndAShotOfNothingDoesNothing) {
    hero->PullBackSlingshot(0.5f, nullptr);
    EXPECT_FALSE(hero->Slingshot->LoadedRangedAmmo);
    hero->ClearSlingshot();
    EXPECT_EQ(hero->Slingshot->CoolDown, 0);
    EXPECT_EQ(events.Count("Weapon | Slingshot Basic Shot"), 0u);
}

}  // namespace
